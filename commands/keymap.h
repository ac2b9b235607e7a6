#pragma once

// The window's keys, in one table: which command each key gives on which
// screen. Arrows choose the ticket, Enter starts and answers, main-keyboard
// digits 1-6 tick, Escape closes the window, F1 and F2 open the theory and
// the forum, F3 and F4 the review and the drill, F5 the statistics, F6
// shows a random ticket, F7 starts a marathon, F8 a test of the hardest
// questions, F9 opens the settings, F12 tells the time left; in the review
// the arrows, PgUp PgDn Home End step through the mistakes; the report
// scrolls, copies, prints (Ctrl+P) and is saved as a PDF (Ctrl+S).
// A held key's repeats never answer, tick or open anything.

#include "command.h"

#include <optional>

class QKeyEvent;

// The marathon takes the exam's keys but Escape, which asks to stop it; so
// does the statistics screen, where Escape goes back.
enum class KeyScreen { Exam, Marathon, Statistics, Review, Drill };

// The command for the key on that screen; none when the key is not the window's.
std::optional<Command> commandForKey(const QKeyEvent &event, KeyScreen screen);
