#pragma once

#include <QString>

#include <exception>

// The journal could not be read or written. The message is for the
// candidate: complete, in Russian, ready to be shown.
class JournalError : public std::exception
{
public:
    enum class Fault {
        BadFile, // the file is damaged or of a newer schema: set it aside and start afresh
        Unusable, // the folder, the disk or the lock is at fault: go on without the journal
    };

    JournalError(Fault fault, QString message)
        : m_fault(fault)
        , m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    { }

    Fault fault() const noexcept { return m_fault; }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Fault m_fault;
    QString m_message;
    QByteArray m_utf8;
};
