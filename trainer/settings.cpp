/*
 * Reads and writes each setting through a QSettings object made for that one call over the INI
 * file at path(). The class holds no values of its own, so a change made through one Settings
 * object is seen by the next read through another. The temporary object is destroyed at the end of
 * the statement, which writes the change out.
 */
#include "settings.h"

#include "reviewplan.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
// These are the names in the candidate's file, shared by each getter and its setter. Changing one
// would leave the saved value unread, and the setting would fall back to its default.
const QString ShuffleAnswers = QStringLiteral("test/shuffleAnswers");
const QString HighContrast = QStringLiteral("window/highContrast");
const QString KeepJournal = QStringLiteral("journal/keep");
const QString Server = QStringLiteral("class/server");
const QString RecentBanks = QStringLiteral("banks/recent");
const QString CandidateName = QStringLiteral("report/candidateName");
const QString SaveFolder = QStringLiteral("report/saveFolder");
const QString NewPerDay = QStringLiteral("learning/newPerDay");
const QString ExamAt = QStringLiteral("learning/examAt");
} // namespace

// The folder depends on the application's name, which must be set before the first setting is
// read, or another file would be used.
QString Settings::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/taigus.conf");
}

bool Settings::shuffleAnswers() const
{
    return QSettings(path(), QSettings::IniFormat).value(ShuffleAnswers, false).toBool();
}

void Settings::setShuffleAnswers(bool shuffle)
{
    QSettings(path(), QSettings::IniFormat).setValue(ShuffleAnswers, shuffle);
}

bool Settings::highContrast() const
{
    return QSettings(path(), QSettings::IniFormat).value(HighContrast, false).toBool();
}

void Settings::setHighContrast(bool on)
{
    QSettings(path(), QSettings::IniFormat).setValue(HighContrast, on);
}

bool Settings::keepJournal() const
{
    return QSettings(path(), QSettings::IniFormat).value(KeepJournal, false).toBool();
}

void Settings::setKeepJournal(bool keep)
{
    QSettings(path(), QSettings::IniFormat).setValue(KeepJournal, keep);
}

QString Settings::server() const
{
    return QSettings(path(), QSettings::IniFormat).value(Server).toString();
}

void Settings::setServer(const QString &conninfo)
{
    QSettings(path(), QSettings::IniFormat).setValue(Server, conninfo);
}

QStringList Settings::recentBanks() const
{
    // A list of one path comes back from an INI file as a plain string; toStringList() makes it a
    // list again.
    return QSettings(path(), QSettings::IniFormat).value(RecentBanks).toStringList();
}

void Settings::setRecentBanks(const QStringList &paths)
{
    QSettings(path(), QSettings::IniFormat).setValue(RecentBanks, paths);
}

QString Settings::candidateName() const
{
    return QSettings(path(), QSettings::IniFormat).value(CandidateName).toString();
}

void Settings::setCandidateName(const QString &name)
{
    QSettings(path(), QSettings::IniFormat).setValue(CandidateName, name);
}

QString Settings::saveFolder() const
{
    return QSettings(path(), QSettings::IniFormat).value(SaveFolder).toString();
}

void Settings::setSaveFolder(const QString &folder)
{
    QSettings(path(), QSettings::IniFormat).setValue(SaveFolder, folder);
}

int Settings::newPerDay() const
{
    // The lower bound is applied on reading, so a negative number in the file counts as 0. Text
    // that is not a number also gives 0; only an absent value gives the default.
    return qMax(0, QSettings(path(), QSettings::IniFormat).value(NewPerDay, DefaultNewPerDay).toInt());
}

void Settings::setNewPerDay(int count)
{
    QSettings(path(), QSettings::IniFormat).setValue(NewPerDay, count);
}

std::optional<QDateTime> Settings::examAt() const
{
    // An absent or unreadable value becomes an invalid QDateTime, which is turned into none here
    // so that callers need not check validity.
    const QDateTime at = QSettings(path(), QSettings::IniFormat).value(ExamAt).toDateTime();
    return at.isValid() ? std::optional(at) : std::nullopt;
}

// An invalid date stored here is read back by examAt() as none.
void Settings::setExamAt(const QDateTime &at)
{
    QSettings(path(), QSettings::IniFormat).setValue(ExamAt, at);
}
