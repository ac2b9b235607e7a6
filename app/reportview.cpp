/*
 * Turns scroll commands into actions of the memo's vertical scroll bar and puts the report's text
 * on the clipboard, keeping no state of its own.
 */
#include "reportview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocumentFragment>

void scrollReport(QPlainTextEdit &memo, Command command)
{
    // The bar's own actions use its steps and stop at its ends, so no range check is needed; other
    // commands do nothing.
    QScrollBar *bar = memo.verticalScrollBar();
    switch (command) {
    case Command::ScrollLineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Command::ScrollLineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Command::ScrollPageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Command::ScrollPageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Command::ScrollToTop: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Command::ScrollToBottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: break;
    }
}

void copyReport(const QPlainTextEdit &memo)
{
    // Taken as a fragment because selectedText() would separate paragraphs with U+2029 instead of
    // line breaks.
    const QTextCursor selection = memo.textCursor();
    QGuiApplication::clipboard()->setText(
        selection.hasSelection() ? selection.selection().toPlainText() : memo.toPlainText());
}
