#pragma once

#include <QObject>

#include <functional>
#include <memory>

class DialogPrinter;
class QWidget;

// Prints the report's copy through Qt's print dialog, or saves it as a PDF
// where the candidate chooses. Nothing is written unless asked; a failure is
// told in Russian through failed() and leaves the window as it was. The
// dialog is in the printing module, loaded at the first print.
class ReportPrinter : public QObject
{
    Q_OBJECT

public:
    explicit ReportPrinter(QWidget &window);
    ~ReportPrinter() override;

    // Opens the print dialog over the window; prints once it is accepted.
    void print(const QString &text, const QString &title);
    // Asks where to save, offering fileName in folder (the documents folder
    // when that is no folder); empty when cancelled. With name, the dialog also
    // asks the candidate's name for the copy, starting from it.
    QString askSavePath(const QString &folder, const QString &fileName, QString *name = nullptr);
    // Writes the PDF at path, whole or not at all; a failure is told through failed().
    bool writePdf(const QString &path, const QString &text, const QString &title);

    // Chooses the path in place of the save dialog, given the path offered;
    // an empty answer cancels, and no name is asked. For tests.
    using PathChooser = std::function<QString(const QString &offered)>;
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

signals:
    void failed(const QString &message);

private:
    QString askPath(const QString &offered, QString *name);

    QWidget &m_window;
    std::unique_ptr<DialogPrinter> m_printer; // made when first asked; keeps the candidate's choices
    PathChooser m_choosePath;
};
