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
    // Asks where to save, offering fileName in the documents folder, then
    // writes the PDF there; cancelled, it writes nothing.
    void saveAsPdf(const QString &text, const QString &title, const QString &fileName);

    // Chooses the path in place of the save dialog, given the path offered;
    // an empty answer cancels. For tests.
    using PathChooser = std::function<QString(const QString &offered)>;
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

signals:
    void failed(const QString &message);

private:
    QString askPath(const QString &offered);

    QWidget &m_window;
    std::unique_ptr<DialogPrinter> m_printer; // made when first asked; keeps the candidate's choices
    PathChooser m_choosePath;
};
