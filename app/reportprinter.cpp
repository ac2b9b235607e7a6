/*
 * Sends the report's plain text to a printer or into a PDF, both laid out by lay(), so the two
 * copies match. print() hands that layout and a failure callback to a dialog printer, taken from a
 * module on first need and kept. Saving takes two steps: askSavePath() gives a path, empty when
 * cancelled, and writePdf() writes there. Failures leave as ready messages through failed(), the
 * reason worked out from the target folder's state.
 */
#include "reportprinter.h"

#include "designfonts.h"
#include "examtexts.h"
#include "moduleloader.h"
#include "printingmodule.h"
#include "trainertexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextDocument>

#include <cerrno>

#include <unistd.h>

namespace {

// The copy in the report's face, on pages of the device, numbered.
void lay(const QString &text, QPagedPaintDevice &device)
{
    QFont font = Design::reportFont();
    font.setPointSize(11);
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(text);
    // No page size is set on the document, so print() breaks the text to the device's own pages
    // and adds the margins and page numbers itself.
    document.print(&device);
}

// Why a file could not be written into this folder, as far as it can be told.
QString writeFailureReason(const QString &path, const QString &systemReason)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // The order matters: a missing folder would also fail access() below and be told as lacking
    // rights. For /a/b/report.pdf the folder tested is /a/b.
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("«%1» — не папка").arg(folder.filePath());
    if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK) != 0)
        return errno == EROFS ? QStringLiteral("папка «%1» доступна только для чтения").arg(folder.filePath())
                              : QStringLiteral("нет прав на запись в папку «%1»").arg(folder.filePath());
    // An invalid volume gives -1, so only one known to be full matches 0.
    if (QStorageInfo(folder.filePath()).bytesAvailable() == 0)
        return QStringLiteral("на диске нет места");
    return QStringLiteral("ошибка записи (%1)").arg(systemReason);
}

QString saveFailure(const QString &path, const QString &reason)
{
    // One arg() call fills both places, so a path that itself holds %2 is not filled with the
    // reason.
    return QStringLiteral("Не удалось сохранить отчёт в файл «%1»: %2.\n\n"
                          "Отчёт на экране не изменился; сохраните его в другую папку.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

ReportPrinter::ReportPrinter(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("reportPrinter"));
}

// Defined here because deleting m_printer needs DialogPrinter's full type, which the header only
// declares.
ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::print(const QString &text, const QString &title)
{
    if (!m_printer) {
        QString why;
        // After a failed load m_printer stays null, so the next print tries the module again.
        auto *module = loadModule<PrintingModule>(QStringLiteral("taigus-printing"), &why);
        if (!module) {
            emit failed(QStringLiteral("Не удалось открыть окно печати: %1.\n\n"
                                       "Отчёт на экране не изменился; в PDF его можно сохранить и без печати.")
                            .arg(why));
            return;
        }
        m_printer = module->dialogPrinter();
    }
    // The text is captured by value, so the layout does not depend on the caller's string still
    // existing when it runs.
    const auto layOut = [text](QPagedPaintDevice &printer) { lay(text, printer); };
    const auto printFailed = [this](const QString &printerName, const QString &file) {
        // An empty file name means a printer failed; otherwise the output was going to a file and
        // is told as a failed save.
        emit failed(file.isEmpty() ? QStringLiteral("Не удалось напечатать отчёт: принтер «%1» сообщил об ошибке.\n\n"
                                                    "Отчёт на экране не изменился.")
                                         .arg(printerName)
                                   : saveFailure(file, writeFailureReason(file, QString())));
    };
    m_printer->print(m_window, {title, ProductName, layOut, printFailed});
}

QString ReportPrinter::askSavePath(const QString &folder, const QString &fileName, QString *name)
{
    QString offeredFolder = folder;
    if (!QFileInfo(offeredFolder).isDir())
        offeredFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(offeredFolder).isDir())
        offeredFolder = QDir::homePath();
    return askPath(QDir(offeredFolder).filePath(fileName), name);
}

bool ReportPrinter::writePdf(const QString &path, const QString &text, const QString &title)
{
    // Written whole or not at all: a failed write leaves any older file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        emit failed(saveFailure(path, writeFailureReason(path, file.errorString())));
        return false;
    }
    {
        // The inner block ends the writer before commit(), so it has let go of the file when the
        // temporary one replaces path.
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(ProductName);
        // The document keeps 2 cm margins of its own.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        lay(text, pdf);
    }
    // QSaveFile remembers a failed write, so an error during layout also surfaces here: commit()
    // returns false and drops the temporary file.
    if (!file.commit()) {
        emit failed(saveFailure(path, writeFailureReason(path, file.errorString())));
        return false;
    }
    return true;
}

QString ReportPrinter::askPath(const QString &offered, QString *name)
{
    if (m_choosePath)
        return m_choosePath(offered);
    // Qt's own dialog, so that the name can be asked in it.
    QFileDialog dialog(
        &m_window, QStringLiteral("Сохранить отчёт в PDF"), offered, QStringLiteral("Документы PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SaveReport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(offered);
    QLineEdit *edit = nullptr;
    // Without a grid layout or a name to ask, edit stays null and the name is left alone, as it is
    // on cancelling.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()); grid && name) {
        auto *label = new QLabel(ReportNameLabel, &dialog);
        edit = new QLineEdit(*name, &dialog);
        edit->setObjectName(QStringLiteral("edReportName"));
        edit->setAccessibleName(ReportNameCaption);
        edit->setAccessibleDescription(ReportNameHint);
        edit->setPlaceholderText(ReportNameHint);
        label->setBuddy(edit);
        // rowCount() is the first free row. In a grid of three columns the label takes column 0
        // and the field spans the other two.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, grid->columnCount() - 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (edit)
        *name = edit->text();
    return dialog.selectedFiles().constFirst();
}
