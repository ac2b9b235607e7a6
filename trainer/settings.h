#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The candidate's settings, in the desktop's standard place for settings.
// Nothing is written until the candidate changes one; a setting never
// changed reads as its default.
class Settings
{
public:
    bool shuffleAnswers() const;
    void setShuffleAnswers(bool shuffle);
    bool highContrast() const;
    void setHighContrast(bool on);
    // Whether answers and tests are kept in the journal, across runs.
    bool keepJournal() const;
    void setKeepJournal(bool keep);
    // The class's server as a libpq connection line; empty: none. Never a password.
    QString server() const;
    void setServer(const QString &conninfo);
    // The banks opened from the window, most recent first.
    QStringList recentBanks() const;
    void setRecentBanks(const QStringList &paths);
    // The name heading a copy of the report; empty when none was given.
    QString candidateName() const;
    void setCandidateName(const QString &name);
    // The folder the last copy of the report was saved in; empty before any.
    QString saveFolder() const;
    void setSaveFolder(const QString &folder);

    // How many new questions «Повторение» takes a day.
    int newPerDay() const;
    void setNewPerDay(int count);
    // When the candidate's exam is, for «Шанс сдать»; none until set.
    std::optional<QDateTime> examAt() const;
    void setExamAt(const QDateTime &at);

    // The settings file, whether or not it exists yet.
    static QString path();
};
