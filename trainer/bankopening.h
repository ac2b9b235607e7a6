#pragma once

// Which file the candidate may open as a bank from the window, and when a
// bank read is not worth opening.

#include <QList>
#include <QString>
#include <QUrl>

struct QuestionBank;

// What the open dialog offers.
inline constexpr auto BankFileFilter = "Банки вопросов (*.tgq)";
inline constexpr auto OpenBankTitle = "Открыть банк вопросов";

// The one local .tgq file among what was dropped on the window; empty when
// there is none, or more than one thing was dropped.
QString droppedBankPath(const QList<QUrl> &urls);

// Why the bank read from path cannot take the place of the bank on screen:
// not one of its tickets can be started, as taigus-check counts them. The
// first error is located as the checker prints it. Empty when it can.
QString unopenableBank(const QString &path, const QuestionBank &bank);
