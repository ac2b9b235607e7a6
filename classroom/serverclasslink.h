#pragma once

#include "classmodule.h"
#include "classrecorder.h"
#include "classsender.h"

#include <QObject>
#include <QThread>

#include <memory>

// The module's link: a ClassSender and its recorder, plus a thread of its own
// for what a window asks of the server (the role, the report), so that no
// read ever holds the window.
class ServerClassLink : public QObject, public ClassLink
{
    Q_OBJECT

public:
    ServerClassLink(const ClassOpening &opening, const QString &queuePath);
    ~ServerClassLink() override;

    ExamListener &recorder() override { return m_recorder; }
    State state() const override;
    int waiting() const override { return m_sender.waiting(); }
    QString statusLine() const override;
    void setPassword(const QString &password) override;
    void askRole() override;
    bool teacher() const override { return m_teacher; }
    bool roleKnown() const override { return m_roleKnown; }
    void readReport(std::function<void(const Reading &)> done) override;

private:
    // Runs work in the reader's thread, with a connection of its own.
    void inReader(std::function<void()> work);
    ServerLogin login() const { return {m_conninfo, m_password}; }

    QString m_conninfo;
    QString m_password;
    std::function<void()> m_changed;
    ClassSender m_sender;
    ClassRecorder m_recorder;
    QThread m_reader;
    QObject *m_inReader = nullptr; // lives in m_reader, deleted when it ends
    bool m_teacher = false;
    bool m_roleKnown = false;
};
