#pragma once

#include <QString>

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

    // The settings file, whether or not it exists yet.
    static QString path();
};
