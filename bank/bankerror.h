#pragma once

#include <QString>

#include <exception>

// An error meant for the candidate: the message is complete, in Russian, and
// ready to be shown as it stands.
class BankError : public std::exception
{
public:
    explicit BankError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    { }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
