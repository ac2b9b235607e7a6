/*
 * Brings a bank's path from the dialog, a chooser or a drop to open, which passes it to the
 * controller and, on success, prints the author's warnings. The object is the window's child and
 * its event filter, so drags are handled here without subclassing the window. Whether a bank may
 * be opened is asked of the controller at each step, since the answer can change in between.
 */
#include "bankopener.h"

#include "authornotes.h"
#include "bankopening.h"
#include "theme.h"
#include "trainercontroller.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>

BankOpener::BankOpener(QWidget &window, TrainerController &controller, const Theme &theme)
    : QObject(&window)
    , m_window(window)
    , m_controller(controller)
    , m_theme(theme)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

void BankOpener::choose()
{
    if (!m_controller.canOpenBank())
        return;
    const QString folder = m_controller.bankFolder();
    // A chooser that is set replaces the dialog entirely and answers at once.
    if (m_choosePath) {
        if (const QString path = m_choosePath(folder); !path.isEmpty())
            open(path);
        return;
    }
    // Qt's own dialog, in Russian like the rest, wherever the trainer runs.
    auto *dialog = new QFileDialog(&m_window, QString::fromUtf8(OpenBankTitle), folder, QString::fromUtf8(BankFileFilter));
    dialog->setObjectName(QStringLiteral("dlgOpenBank"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setPalette(m_theme.dialogPalette(dialog->palette()));
    // fileSelected comes only when a file is accepted, so cancelling opens nothing.
    connect(dialog, &QFileDialog::fileSelected, this, &BankOpener::open);
    // The keys come back to the window, even where no window manager hands the focus back.
    connect(dialog, &QDialog::finished, &m_window, &QWidget::activateWindow);
    // Returns at once; the dialog lives on by itself and is deleted when closed.
    dialog->open();
}

void BankOpener::open(const QString &path)
{
    // A refused bank leaves nothing to warn about. The warnings below are taken from the session,
    // so they must come after a successful opening.
    if (!m_controller.openBank(path))
        return;
    if (const QuestionBank *bank = m_controller.session().bank())
        printAuthorWarnings(m_controller.bankPath(), m_controller.session().bankText(), *bank);
}

bool BankOpener::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves the two
        // cases.
        auto *drag = static_cast<QDropEvent *>(event);
        const bool takes = m_controller.canOpenBank() && !droppedBankPath(drag->mimeData()->urls()).isEmpty();
        if (takes)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedBankPath(drop->mimeData()->urls());
        // Asked again, because a test may have started since the drag was accepted.
        if (path.isEmpty() || !m_controller.canOpenBank()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // After the drop is over, so the source is not kept waiting on a message box.
        QMetaObject::invokeMethod(this, [this, path] { open(path); }, Qt::QueuedConnection);
        return true;
    }
    default: return false;
    }
}
