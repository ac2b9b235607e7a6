#include "practicekeys.h"

#include "practice.h"

#include <QKeyEvent>

namespace {

// Main-keyboard 1-6 as an answer number, else 0.
int answerNumber(const QKeyEvent &event)
{
    const int key = event.key();
    if (key < Qt::Key_1 || key > Qt::Key_6 || event.modifiers().testFlag(Qt::KeypadModifier))
        return 0;
    return key - Qt::Key_0;
}

// The keys that choose a ticket, start a test, tick or close the window:
// under the review or a drill they must not reach the exam.
bool examKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return answerNumber(event) != 0;
    }
}

bool reviewKey(Practice &practice, const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp: practice.stepReview(-1); return true;
    case Qt::Key_Right:
    case Qt::Key_PageDown: practice.stepReview(+1); return true;
    case Qt::Key_Home: practice.stepReview(-practice.mistakeCount()); return true;
    case Qt::Key_End: practice.stepReview(+practice.mistakeCount()); return true;
    case Qt::Key_Escape:
    case Qt::Key_F3: practice.closeReview(); return true;
    case Qt::Key_F4: practice.startDrill(); return true;
    default: return examKey(event);
    }
}

bool drillKey(Practice &practice, const QKeyEvent &event)
{
    // A held key never answers or ticks.
    if (event.isAutoRepeat() && examKey(event))
        return true;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: practice.drillAnswer(); return true;
    case Qt::Key_Escape:
    case Qt::Key_F4: practice.leaveDrill(); return true;
    default: break;
    }
    if (const int k = answerNumber(event))
        practice.toggleBox(k);
    return examKey(event);
}

} // namespace

bool practiceKeyDown(Practice &practice, const QKeyEvent &event)
{
    if (practice.reviewOpen())
        return reviewKey(practice, event);
    if (practice.drillRunning())
        return drillKey(practice, event);
    switch (event.key()) {
    case Qt::Key_F3: practice.openReview(); return true;
    case Qt::Key_F4: practice.startDrill(); return true;
    default: return false;
    }
}
