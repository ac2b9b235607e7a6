#pragma once

// The texts of learning, each written once: «Повторение», the favourites,
// «Шанс сдать», the search and what an updated bank carried over.

#include "journalstatistics.h"
#include "learningsession.h"
#include "reviewplan.h"

#include <QDateTime>
#include <QString>

// «Повторение» begins: what it asks, and the keys.
QString learningStartedSaid(const ReviewPlan &plan);
QString favouritesStartedSaid(int count);
// Nothing to ask: when the next question falls due, or that none will.
QString nothingDueText(const std::optional<qint64> &nextDueMs);
// With no favourites yet: how to mark one.
extern const QString NoFavouritesText;
// The note beside the question: where in the session, or how the answer went.
QString learningNote(const LearningSession &session);
// What a screen reader hears after each answer: right or not, and the explanation.
QString learningAnswerSaid(const LearningSession &session);
// The line the session ends with.
QString learningSummary(const LearningSession &session);
// The headline over a learning session.
QString learningTitle(LearningSession::Kind kind);

// Ctrl+D: said, and the first time without a journal, where favourites live.
QString favouriteSaid(int question, bool favourite);
extern const QString FavouritesWithoutJournalText;
// The mark beside a favourite question's wording, and its name.
extern const QString FavouriteMark;
extern const QString FavouriteMarkSaid;

// «Шанс сдать»: a share as a whole percentage.
QString chanceText(double chance);
// A ticket cell's name: «Билет N: …, шанс сдать M %».
QString ticketCellSaid(const JournalStatistics &statistics, int ticket, double chance);
// The chosen ticket's chance and the exam's, in a line, with what they mean
// or, where the line is wanted for more, without. The longer words, for the
// screen reader and the pointer, also say how it was reckoned for the
// questions not yet answered.
QString examChanceText(int ticket, double ticketChance, double examChance, const QDateTime &examAt, bool meaning);
QString examChanceSaid(int ticket, double ticketChance, double examChance, const QDateTime &examAt, int firstTries,
    int firstTriesRight, double prior);
// How many questions kept their records from an earlier edition of the bank; empty for none.
QString carriedOverText(int questions);

// The search: its field's name and hint, a question found as listed, and what is said.
extern const QString SearchFieldName;
extern const QString SearchHint;
QString foundLabel(int number, const QString &wording);
QString foundSaid(int count, int chosen, int number, const QString &wording);
extern const QString SearchTitle;
