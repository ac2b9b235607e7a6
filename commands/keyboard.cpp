#include "keyboard.h"

#include "exam.h"
#include "practicekeys.h"
#include "ticketchoice.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// The report never takes the keyboard focus (the window must keep the keys
// above), so the window scrolls it for the reader.
void scrollReport(QPlainTextEdit &memo, int key)
{
    QScrollBar *bar = memo.verticalScrollBar();
    switch (key) {
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: break;
    }
}

// The report's selected part, or all of it; the memo never has the focus, so
// its own Copy shortcut never fires.
void copyReport(const QPlainTextEdit &memo)
{
    const QTextCursor selection = memo.textCursor();
    QGuiApplication::clipboard()->setText(
        selection.hasSelection() ? selection.selection().toPlainText() : memo.toPlainText());
}

} // namespace

void FormKeyDown(Exam &exam, QWidget &window, const LinkButtons &links, const QKeyEvent &event)
{
    if (practiceKeyDown(exam.practice(), event))
        return;
    // The report's menu offers these two keys.
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll)) {
        if (QPlainTextEdit *memo = exam.controls().Memo1; memo->isVisible()) {
            if (event.matches(QKeySequence::Copy))
                copyReport(*memo);
            else
                memo->selectAll();
        }
        return;
    }
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // A held key repeats: it would answer questions nobody read, tick and
    // untick a box many times, or open the same page again and again.
    const bool repeat = event.isAutoRepeat();
    switch (key) {
    case Qt::Key_Left: lbLeftClick(exam); return;
    case Qt::Key_Right: lbRightClick(exam); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!repeat)
            exam.lbStartClick();
        return;
    case Qt::Key_Escape: window.close(); return;
    case Qt::Key_F1:
        if (!repeat)
            links.lbTheory->click();
        return;
    case Qt::Key_F2:
        if (!repeat)
            links.lbForum->click();
        return;
    default: break;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && !keypad) {
        if (repeat)
            return;
        // Always the box's real tick, whatever the mouse did to it before.
        QAbstractButton *box = exam.controls().cb[key - Qt::Key_1];
        box->setChecked(!box->isChecked());
        return;
    }
    if (QPlainTextEdit *memo = exam.controls().Memo1; memo->isVisible())
        scrollReport(*memo, key);
}
