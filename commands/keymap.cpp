#include "keymap.h"

#include <QKeyEvent>

#include <QList>

namespace {

enum class On { Exam, Marathon, Statistics, Review, Drill, Anywhere };

struct KeyBinding
{
    On on;
    int key;
    Command command;
    bool repeats = false; // a held key gives the command again
};

// A screen's own rows come before the rows for anywhere: under the review or
// the drill they also take the exam's keys (Command::None), so no ticket is
// chosen, no test starts and no window closes behind them.
constexpr KeyBinding Bindings[] = {
    {On::Exam, Qt::Key_Left, Command::PreviousTicket, true},
    {On::Exam, Qt::Key_Right, Command::NextTicket, true},
    {On::Exam, Qt::Key_Return, Command::StartOrAnswer},
    {On::Exam, Qt::Key_Enter, Command::StartOrAnswer},
    {On::Exam, Qt::Key_Escape, Command::CloseWindow, true},
    {On::Exam, Qt::Key_1, Command::Tick1},
    {On::Exam, Qt::Key_2, Command::Tick2},
    {On::Exam, Qt::Key_3, Command::Tick3},
    {On::Exam, Qt::Key_4, Command::Tick4},
    {On::Exam, Qt::Key_5, Command::Tick5},
    {On::Exam, Qt::Key_6, Command::Tick6},
    {On::Exam, Qt::Key_F3, Command::ToggleReview, true},
    {On::Exam, Qt::Key_F4, Command::ToggleDrill, true},
    {On::Exam, Qt::Key_F6, Command::RandomTicket, true},
    {On::Exam, Qt::Key_F7, Command::StartMarathon},
    {On::Exam, Qt::Key_F5, Command::ToggleStatistics},
    {On::Exam, Qt::Key_F8, Command::StartHardest},

    {On::Marathon, Qt::Key_Escape, Command::StopMarathon},

    {On::Statistics, Qt::Key_Escape, Command::CloseStatistics},

    {On::Review, Qt::Key_Left, Command::PreviousMistake, true},
    {On::Review, Qt::Key_PageUp, Command::PreviousMistake, true},
    {On::Review, Qt::Key_Right, Command::NextMistake, true},
    {On::Review, Qt::Key_PageDown, Command::NextMistake, true},
    {On::Review, Qt::Key_Home, Command::FirstMistake, true},
    {On::Review, Qt::Key_End, Command::LastMistake, true},
    {On::Review, Qt::Key_Escape, Command::CloseReview, true},
    {On::Review, Qt::Key_F3, Command::CloseReview, true},
    {On::Review, Qt::Key_F4, Command::ToggleDrill, true},
    {On::Review, Qt::Key_Return, Command::None, true},
    {On::Review, Qt::Key_Enter, Command::None, true},
    {On::Review, Qt::Key_1, Command::None, true},
    {On::Review, Qt::Key_2, Command::None, true},
    {On::Review, Qt::Key_3, Command::None, true},
    {On::Review, Qt::Key_4, Command::None, true},
    {On::Review, Qt::Key_5, Command::None, true},
    {On::Review, Qt::Key_6, Command::None, true},

    {On::Drill, Qt::Key_Return, Command::StartOrAnswer},
    {On::Drill, Qt::Key_Enter, Command::StartOrAnswer},
    {On::Drill, Qt::Key_Escape, Command::LeaveDrill},
    {On::Drill, Qt::Key_F4, Command::LeaveDrill, true},
    {On::Drill, Qt::Key_1, Command::Tick1},
    {On::Drill, Qt::Key_2, Command::Tick2},
    {On::Drill, Qt::Key_3, Command::Tick3},
    {On::Drill, Qt::Key_4, Command::Tick4},
    {On::Drill, Qt::Key_5, Command::Tick5},
    {On::Drill, Qt::Key_6, Command::Tick6},
    {On::Drill, Qt::Key_Left, Command::None},
    {On::Drill, Qt::Key_Right, Command::None},

    {On::Anywhere, Qt::Key_F1, Command::OpenTheory},
    {On::Anywhere, Qt::Key_F2, Command::OpenForum},
    {On::Anywhere, Qt::Key_F9, Command::OpenSettings},
    // Screen readers say the time on their own key with F12; desktops leave F12 alone.
    {On::Anywhere, Qt::Key_F12, Command::TellTime},
    {On::Anywhere, Qt::Key_Up, Command::ScrollLineUp, true},
    {On::Anywhere, Qt::Key_Down, Command::ScrollLineDown, true},
    {On::Anywhere, Qt::Key_PageUp, Command::ScrollPageUp, true},
    {On::Anywhere, Qt::Key_PageDown, Command::ScrollPageDown, true},
    {On::Anywhere, Qt::Key_Home, Command::ScrollToTop, true},
    {On::Anywhere, Qt::Key_End, Command::ScrollToBottom, true},
};

// The rows a screen looks in, in order.
QList<On> layersOf(KeyScreen screen)
{
    switch (screen) {
    case KeyScreen::Exam: return {On::Exam, On::Anywhere};
    case KeyScreen::Marathon: return {On::Marathon, On::Exam, On::Anywhere};
    case KeyScreen::Statistics: return {On::Statistics, On::Exam, On::Anywhere};
    case KeyScreen::Review: return {On::Review, On::Anywhere};
    case KeyScreen::Drill: return {On::Drill, On::Anywhere};
    }
    return {On::Anywhere};
}

const KeyBinding *bindingFor(int key, On on)
{
    for (const KeyBinding &binding : Bindings)
        if (binding.on == on && binding.key == key)
            return &binding;
    return nullptr;
}

} // namespace

std::optional<Command> commandForKey(const QKeyEvent &event, KeyScreen screen)
{
    // The report's menu offers these two keys.
    if (event.matches(QKeySequence::Copy))
        return Command::CopyReport;
    if (event.matches(QKeySequence::SelectAll))
        return Command::SelectWholeReport;
    // A held key would open one dialog after another.
    if (event.matches(QKeySequence::Print))
        return event.isAutoRepeat() ? Command::None : Command::PrintReport;
    if (event.matches(QKeySequence::Save))
        return event.isAutoRepeat() ? Command::None : Command::SaveReport;
    const int key = event.key();
    // The keypad's digits are no answer numbers.
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && event.modifiers().testFlag(Qt::KeypadModifier))
        return std::nullopt;
    const KeyBinding *binding = nullptr;
    for (On on : layersOf(screen)) {
        if ((binding = bindingFor(key, on)))
            break;
    }
    if (!binding)
        return std::nullopt;
    // A held key repeats: it would answer questions nobody read, tick and
    // untick a box many times, or open the same page again and again.
    if (event.isAutoRepeat() && !binding->repeats)
        return Command::None;
    return binding->command;
}
