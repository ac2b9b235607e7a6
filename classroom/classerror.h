#pragma once

#include <QString>

#include <exception>

// The class's server refused or could not be reached. The message is for the
// person at the keyboard: complete, in Russian, ready to be shown.
class ClassError : public std::exception
{
public:
    enum class Fault {
        Unreachable, // no server, no answer in time, a refused certificate: try again later
        Password, // the server wants a password, or another one
        Refused, // the server answered no: a right, a name
        LocalQueue, // the queue's file on this computer cannot be written
    };

    ClassError(Fault fault, QString message)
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
