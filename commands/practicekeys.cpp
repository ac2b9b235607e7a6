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

void reviewKey(Practice &practice, int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_PageUp: practice.stepReview(-1); break;
    case Qt::Key_Right:
    case Qt::Key_PageDown: practice.stepReview(+1); break;
    case Qt::Key_Home: practice.stepReview(-practice.mistakeCount()); break;
    case Qt::Key_End: practice.stepReview(+practice.mistakeCount()); break;
    case Qt::Key_Escape:
    case Qt::Key_F3: practice.closeReview(); break;
    case Qt::Key_F4: practice.startDrill(); break;
    default: break;
    }
}

void drillKey(Practice &practice, const QKeyEvent &event)
{
    // A held key never answers or ticks.
    if (event.isAutoRepeat())
        return;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: practice.drillAnswer(); return;
    case Qt::Key_Escape:
    case Qt::Key_F4: practice.leaveDrill(); return;
    default: break;
    }
    if (const int k = answerNumber(event))
        practice.toggleBox(k);
}

} // namespace

bool PracticeKeyDown(Practice &practice, const QKeyEvent &event)
{
    if (practice.reviewOpen()) {
        reviewKey(practice, event.key());
        return true;
    }
    if (practice.drillRunning()) {
        drillKey(practice, event);
        return true;
    }
    switch (event.key()) {
    case Qt::Key_F3: practice.openReview(); return true;
    case Qt::Key_F4: practice.startDrill(); return true;
    default: return false;
    }
}
