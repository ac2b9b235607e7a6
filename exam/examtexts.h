#pragma once

// The exam's own texts, each written once: the window's counters and
// headline and the report all take them from here.

#include <QString>

// The program's name, as its window, its report and its help give it.
inline const QString ProductName = QStringLiteral("Тайгус 2012");

// "3 из 12": a place among a count, or right answers among those given.
QString outOfText(int part, int whole);

// The clock's "MM : SS", for the countdown and the time spent alike.
QString clockText(int seconds);
inline const QString TimeOverText = QStringLiteral("Время истекло");

// "Номер билета: 7", the headline's and the report's first line alike, and
// how a screen reader reads the ticket chooser.
inline const QString TicketCaption = QStringLiteral("Номер билета");
QString ticketLine(int ticket);

QString verdictText(bool passed);

// A marathon's headline and the report's first line: "Марафон: отвечено вопросов — 57 из 360".
inline const QString MarathonOverText = QStringLiteral("Марафон завершён");
QString marathonLine(int answered, int length);

// The hardest questions' report line: "Трудные вопросы из журнала: 12".
inline const QString HardestCaption = QStringLiteral("Трудные вопросы");
QString hardestLine(int length);

// What heads a question's explanation, in the review and in a copy of the report.
inline const QString ExplanationCaption = QStringLiteral("Пояснение");

inline const QString NoRightAnswerText = QStringLiteral("Верных ответов нет");

// The drill's note once an answer is given: the verdict, and what follows
// from it ("✘ Неверно, вопрос вернётся"), one line of the note a line.
QString drillAnswerNote(bool right, bool hasRightAnswer);

// The line the window shows once a copy of the report is saved.
QString reportSavedText(const QString &path);

class ExamSession;

inline const QString WelcomeText = QStringLiteral("Добро пожаловать!");

// The headline between tests: a welcome, the ticket chosen, or the verdict.
QString headlineText(const ExamSession &session);
