/*
 * Builds the password prompt on Qt's stock input dialog and returns it to the caller without
 * showing it. When it finishes, the handler passes the typed text to the callback, or an empty
 * string on refusal, so an empty password that was accepted looks the same as a refusal.
 */
#include "passworddialog.h"

#include "examtexts.h"
#include "theme.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

QDialog *makePasswordDialog(QWidget &window, const Prompt &prompt, const Theme &theme,
    std::function<void(const QString &)> typed)
{
    auto *dialog = new QInputDialog(&window);
    dialog->setObjectName(QStringLiteral("dlgPassword"));
    dialog->setWindowTitle(ProductName);
    dialog->setLabelText(prompt.text);
    // The prompt's text is long: wrapped, as in the window's message boxes.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setWordWrap(true);
    dialog->setMinimumWidth(440);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setOkButtonText(prompt.yes);
    dialog->setCancelButtonText(prompt.no);
    dialog->setAccessibleName(prompt.text);
    dialog->setPalette(theme.dialogPalette(dialog->palette()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is also the connection's context, so the captured pointer is used only while the
    // dialog lives.
    QObject::connect(dialog, &QInputDialog::finished, dialog, [dialog, typed = std::move(typed)](int result) {
        typed(result == QDialog::Accepted ? dialog->textValue() : QString());
        // Cleared only after typed has returned, since typed reads the text first.
        dialog->setTextValue(QString());
    });
    return dialog;
}
