#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
const QString ShuffleAnswers = QStringLiteral("test/shuffleAnswers");
const QString HighContrast = QStringLiteral("window/highContrast");
const QString KeepJournal = QStringLiteral("journal/keep");
const QString Server = QStringLiteral("class/server");
} // namespace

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
