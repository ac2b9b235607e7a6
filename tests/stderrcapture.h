#pragma once

// Test support: what the process writes to standard error while one lives,
// caught at the file descriptor, so C stdio and Qt's messages alike count.

#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            qFatal("cannot make a file for standard error");
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (m_saved < 0 || ::dup2(m_file.handle(), STDERR_FILENO) < 0)
            qFatal("cannot redirect standard error");
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    // Ends the capture and returns what was written.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
