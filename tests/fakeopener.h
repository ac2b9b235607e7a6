#pragma once

// Test support: the desktop's opener as the trainer meets it, a program
// named xdg-open first on the PATH. This one writes down what it was given
// and ends with the exit code asked for; the PATH is restored afterwards.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FakeOpener
{
public:
    explicit FakeOpener(int exitCode = 0)
        : m_path(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        const QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log()) + "'\nexit "
            + QByteArray::number(exitCode) + "\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the fake opener");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }

    // What the opener was given, a call a line, in order.
    QStringList opened() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString log() const { return m_dir.filePath(QStringLiteral("opened.log")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
