#pragma once

// What the printing module (libtaigus-printing.so, linking Qt PrintSupport)
// offers the window, which loads it at the first print.

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

struct PrintJob
{
    QString title; // the document's name in the print queue, and a PDF's title
    QString creator;
    std::function<void(QPagedPaintDevice &printer)> lay; // draws the pages
    // The printer reported an error; file is the PDF file printed to, if any.
    std::function<void(const QString &printerName, const QString &file)> failed;
};

// Qt's print dialog and the printer it sets up, kept so that the candidate's
// choices stay from one print to the next.
class DialogPrinter
{
public:
    virtual ~DialogPrinter() = default;

    // Opens the dialog over the window, modal to it, and returns; once the
    // dialog is accepted, lays the job out on the printer. Nothing happens
    // once the DialogPrinter is gone.
    virtual void print(QWidget &window, const PrintJob &job) = 0;
};

class PrintingModule
{
public:
    virtual ~PrintingModule() = default;

    virtual std::unique_ptr<DialogPrinter> dialogPrinter() = 0;
};

#define PrintingModule_iid "org.example.taigus.PrintingModule/1.0"
Q_DECLARE_INTERFACE(PrintingModule, PrintingModule_iid)
