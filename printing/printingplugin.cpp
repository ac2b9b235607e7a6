// The printing module: Qt's print dialog and its printer.

#include "printingmodule.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogPrinter : public DialogPrinter
{
public:
    void print(QWidget &window, const PrintJob &job) override
    {
        // Set before the dialog is built, on each call, because the printer outlives the job.
        m_printer.setDocName(job.title);
        m_printer.setCreator(job.creator);
        auto *dialog = new QPrintDialog(&m_printer, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The job is captured by copy because print returns before the user answers. With m_alive
        // as context, Qt drops the connection when m_alive is destroyed, so the captured this is
        // not used afterwards.
        QObject::connect(dialog, &QDialog::accepted, &m_alive, [this, job] {
            job.lay(m_printer);
            if (m_printer.printerState() == QPrinter::Error)
                job.failed(m_printer.printerName(), m_printer.outputFileName());
        });
        dialog->open();
    }

private:
    QPrinter m_printer {QPrinter::HighResolution};
    // Declared after m_printer, so it is destroyed first and the connection ends while the printer
    // still exists.
    QObject m_alive; // the dialog's answer is heard while this printer lives
};

} // namespace

class PrintingPlugin : public QObject, public PrintingModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrintingModule_iid)
    Q_INTERFACES(PrintingModule)

public:
    std::unique_ptr<DialogPrinter> dialogPrinter() override { return std::make_unique<QtDialogPrinter>(); }
};

#include "printingplugin.moc"
