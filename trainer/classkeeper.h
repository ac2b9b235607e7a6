#pragma once

#include "classmodule.h"

#include <QObject>
#include <QString>

#include <memory>

class ExamSession;
class ListenerFanOut;

// A class on a server as the window keeps it. When a connection line is set
// (--server, or «Настройки»), it loads the class's module after the first
// frame, and every answer goes to the local queue first, then to the server
// in the background. It says in one line what waits, asks for a password
// once a run when the server refuses the one it has, and learns from the
// server whether the login is a teacher's.
class ClassKeeper : public QObject
{
    Q_OBJECT

public:
    ClassKeeper(ExamSession &session, ListenerFanOut &listeners, QObject *parent);
    ~ClassKeeper() override;

    // The bank the window loaded, and its file name as shown; hashed only
    // when the link is opened.
    void setBank(const QString &text, const QString &fileName);
    // The connection line; empty: no server. A link open on another line is
    // closed (what waits stays in the queue) and, once started, opened anew.
    void setServer(const QString &conninfo);
    QString server() const { return m_conninfo; }
    // After the first frame: the link is opened if a line is set.
    void start();
    // The local queue's file; empty: its standard place. For the tests.
    void setQueuePath(const QString &path) { m_queuePath = path; }

    bool connected() const { return m_link != nullptr; }
    // The window's one line: how many answers wait, and why; empty when none waits.
    QString statusLine() const { return m_statusLine; }
    // The server says the login is a teacher's.
    bool teacher() const { return m_link && m_link->teacher(); }
    bool roleKnown() const { return m_link && m_link->roleKnown(); }
    // A password the person typed, tried at once; kept in memory for the run.
    void setPassword(const QString &password);
    int waiting() const { return m_link ? m_link->waiting() : 0; }

    // The report, read in the background; reportRead() when it is in.
    void readReport();
    bool reading() const { return m_reading; }
    const ClassLink::Reading &lastReading() const { return m_lastReading; }

signals:
    void changed();
    // What the candidate is told: the module or the queue failed.
    void notice(const QString &text);
    // The server refused the password: asked of the person once a run.
    void passwordWanted();
    // The status line came, or went: said to a screen reader.
    void announced(const QString &text);
    void reportRead();

private:
    void open();
    void close();
    void linkChanged();

    ExamSession &m_session;
    ListenerFanOut &m_listeners;
    QString m_bankText;
    QString m_fileName;
    QString m_conninfo;
    QString m_password;
    QString m_queuePath;
    bool m_started = false;
    bool m_passwordAsked = false;
    bool m_reading = false;
    ClassLink::State m_lastState = ClassLink::State::Connecting;
    QString m_statusLine;
    ClassLink::Reading m_lastReading;
    std::unique_ptr<ClassLink> m_link;
};
