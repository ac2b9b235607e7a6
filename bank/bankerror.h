#pragma once

#include <QString>

#include <exception>

// An error meant for the candidate: the message is complete, in Russian, and
// ready to be shown as it stands.
class BankError : public std::exception
{
public:
    // firstFinding: where the message lists several findings, the first one
    // alone, located, in a sentence of its own.
    explicit BankError(QString message, QString firstFinding = {})
        : m_message(std::move(message))
        , m_firstFinding(std::move(firstFinding))
        , m_utf8(m_message.toUtf8())
    { }

    const QString &message() const noexcept { return m_message; }
    const QString &firstFinding() const noexcept { return m_firstFinding.isEmpty() ? m_message : m_firstFinding; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_firstFinding;
    QByteArray m_utf8;
};
