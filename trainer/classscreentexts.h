#pragma once

// The texts of a class on a server that the trainer shows and says: the
// password's dialog, «Класс» and its table's cells.

#include "classmodule.h"

#include <QList>
#include <QString>

QString passwordPromptText(const QString &conninfo);
// «Настройки»' field of the connection line.
inline const QString ServerFieldLabel = QStringLiteral("Сервер класса (&строка подключения):");
inline const QString ServerFieldExample = QStringLiteral("host=class.local dbname=taigus user=anna");
inline const QString ServerFieldDescription = QStringLiteral(
    "Строка подключения к серверу класса, её даёт учитель; пусто — без сервера. Пароль сюда не пишется: "
    "тренажёр спросит его, если сервер попросит");
// «Класс» asked for by someone the server does not know as a teacher.
QString classNotTeacherText(bool connected);
inline const QString ClassReadingText = QStringLiteral("Класс: отчёт читается с сервера…");
// Said when the report is in: how many candidates, or why it could not be read.
QString classReportSaid(const ClassLink::Reading &reading);

// «Класс»'s table: a row per candidate, a column per ticket taken by any.
struct ClassColumn
{
    QString bankName;
    int ticket = 0;
};
QList<ClassColumn> classColumns(const ClassReport &report);
QString classColumnHeading(const ClassColumn &column, bool oneBank);
inline const QString ClassCandidateHeading = QStringLiteral("Кандидат");
inline const QString ClassTestsHeading = QStringLiteral("Сдано тестов");
// «3 из 5»: tests passed of taken.
QString classTestsCell(const CandidateReport &candidate);
// «10 из 12» of the last test of the ticket; empty when the candidate never took it.
QString classTicketCell(const CandidateReport &candidate, const ClassColumn &column);
// What a screen reader says of a cell: its row, its column and its value.
QString classCellSaid(const QString &row, const QString &column, const QString &value);
QString classHardestLine(const MissedQuestion &question);
inline const QString ClassHardestHeading = QStringLiteral("Трудные вопросы класса:");
inline const QString ClassEmptyText
    = QStringLiteral("На сервере пока нет результатов ваших групп: они появятся, когда кандидаты пройдут тесты.");

// «Сохранить CSV»'s dialog and its failure.
inline const QString ClassCsvFileName = QStringLiteral("класс.csv");
inline const QString ClassCsvDialogTitle = QStringLiteral("Сохранить отчёт класса в CSV");
inline const QString ClassCsvFilter = QStringLiteral("Таблицы CSV (*.csv)");
QString classCsvNotSaved(const QString &path, const QString &why);
inline const QString ClassTitle = QStringLiteral("Класс");
