#pragma once

// A home folder of the test's own, set before anything reads it: nothing a
// test writes can reach the real home, and what the trainer leaves in it can
// be listed. Made as a static of the test, so it is in place before main.

#include <QDirIterator>
#include <QStringList>
#include <QTemporaryDir>

class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (!m_dir.isValid())
            qFatal("no temporary home");
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            qunsetenv(variable);
    }

    QString path() const { return m_dir.path(); }

    // Empties it, for the next test to start as on a new machine.
    void clear() const
    {
        QDir home(m_dir.path());
        for (const QFileInfo &entry : home.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }

    // Every file under it, by its path from it.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next().mid(m_dir.path().size() + 1);
        found.sort();
        return found;
    }

private:
    QTemporaryDir m_dir;
};
