#pragma once

// A trainer of the class: the controller (or the window) on a bank of two
// tickets, with the server's line of one person and that person's password
// where libpq's own tools look for it (PGPASSWORD).

#include "bankbuilder.h"
#include "command.h"
#include "serverfixture.h"
#include "trainercontroller.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace server {

constexpr int Patience = 60000; // ms the sender may take, its retries included

inline QString writeBank(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("questions.tgq"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the bank");
    file.write(bankBytes(makeBank(standardQuestions(24)), BankEncoding::Utf8WithMark));
    return path;
}

// A ticket's test, every question answered with its first answer ticked.
inline void answerTicket(TrainerController &controller, int ticket)
{
    while (controller.session().ticket() != ticket)
        controller.perform(controller.session().ticket() < ticket ? Command::NextTicket : Command::PreviousTicket);
    controller.perform(Command::StartOrAnswer);
    while (controller.screen() == Screen::Test) {
        controller.perform(Command::Tick1);
        controller.perform(Command::StartOrAnswer);
    }
}

// How many answers of the person the server holds, and how many distinct ids.
inline QPair<int, int> serverAnswers(const QString &person)
{
    const Run run = psql(adminConninfo(), adminPassword(),
                         QStringLiteral("SELECT count(*) || '|' || count(DISTINCT id) FROM taigus.answers"
                                        " WHERE candidate = '%1'")
                             .arg(person));
    const QStringList counts = run.out.trimmed().split(QLatin1Char('|'));
    return {counts.value(0).toInt(), counts.value(1).toInt()};
}

} // namespace server
