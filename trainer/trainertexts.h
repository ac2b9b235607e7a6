#pragma once

// The texts the controller and the window's own parts tell the candidate:
// the ticket chooser's marks, the keys that do nothing where they are
// pressed, and the zoom.

#include "command.h"
#include "testoutcome.h"

#include <QString>

// In the chooser's place while a marathon or the hardest questions are under
// way, under this caption.
QString underwayText(TestKind kind);
inline const QString UnderwayCaption = QStringLiteral("Вид теста");

// Under a ticket's number: how its last test went, or that it cannot start.
QString ticketPassedMark(bool passed);
QString ticketPassedSaid(int ticket, bool passed);
inline const QString TicketCannotStartMark = QStringLiteral("⊘ недоступен");
// The reason is ticketProblem()'s, told on one line.
QString ticketCannotStartSaid(int ticket, const QString &reason);

// What a screen reader hears when F6 or F7 is pressed during a test.
QString notDuringTestText(Command command);
// How the label-buttons of F6 and F7 are described while they are inactive.
inline const QString NotDuringTestHint = QStringLiteral("Недоступно во время теста");
// F6 with no other ticket that can start; whether the one shown can.
QString noOtherTicketText(bool shownCanStart);

// The zoom's level, shown briefly over the window and said.
QString zoomLevelText(int percent);
// A step that would make the window larger than the screen is skipped.
QString zoomTooLargeText(int refusedPercent, int percent);

// The candidate's name for a copy of the report, asked in the save dialog and in «Настройки».
inline const QString ReportNameCaption = QStringLiteral("Имя в отчёте");
// Its label, with the letter Alt takes to it.
inline const QString ReportNameLabel = QStringLiteral("&Имя в отчёте:");
inline const QString ReportNameHint = QStringLiteral("необязательно; сохраняется, только если его ввести");
