#pragma once

// What the class's module (libtaigus-classroom.so, linking Qt SQL) offers the
// trainer, which loads it when a server is set, after the first frame. Qt
// Core alone: the trainer never links Qt SQL.

#include "classreportdata.h"
#include "examlistener.h"

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

// One run's link to the class's server: the local queue, its sender and the
// session's recorder into it.
class ClassLink
{
public:
    // As ClassSender::State.
    enum class State { Connecting, Online, Unreachable, PasswordRefused, Refused };

    virtual ~ClassLink() = default;

    // Hears the session; writes each answer to the local queue before it returns.
    virtual ExamListener &recorder() = 0;
    virtual State state() const = 0;
    virtual int waiting() const = 0;
    // senderStatusLine(): empty when nothing waits or it is on its way.
    virtual QString statusLine() const = 0;
    // A password typed by the person, kept in memory only, tried at once.
    virtual void setPassword(const QString &password) = 0;

    // Whether the login is a teacher (a member of taigus_teacher), asked of
    // the server in a thread of its own; told through the opening's changed.
    virtual void askRole() = 0;
    virtual bool teacher() const = 0;
    // The server has answered askRole().
    virtual bool roleKnown() const = 0;

    // The report of every group the login may read, and its CSV, read in a
    // thread of its own; done is called in the caller's thread, never after
    // the link is gone.
    struct Reading
    {
        ClassReport report;
        QString csv;
        QString problem; // why it could not be read, in Russian; empty when it was
    };
    virtual void readReport(std::function<void(const Reading &)> done) = 0;
};

struct ClassOpening
{
    QString queuePath; // empty: the queue's standard place
    QString conninfo;
    QString password; // empty: libpq's own ways
    QString bankHash; // bankidentity.h
    QString bankName;
    std::function<QString(int number)> questionIdentity; // questionidentity.h of the bank's question
    std::function<void()> changed; // the state, the waiting count or the role changed
    std::function<void(const QString &)> failed; // the local queue cannot be written: said once
};

class ClassModule
{
public:
    virtual ~ClassModule() = default;

    // Opens the local queue and starts its sender; null, and why in *why,
    // when the queue cannot be opened.
    virtual std::unique_ptr<ClassLink> open(const ClassOpening &opening, QString *why) = 0;
};

#define ClassModule_iid "org.example.taigus.ClassModule/1.0"
Q_DECLARE_INTERFACE(ClassModule, ClassModule_iid)
