#pragma once

// The Theory and Forum buttons' opener: the target goes to the desktop's
// opener as a process of its own, so that the window never waits for it and
// still learns when it failed.

#include <QObject>

struct OutsideTarget;

class OutsideLinkOpener : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~OutsideLinkOpener() override;

    void openTheory(const QString &bankFolder);
    void openForum();
    void open(const OutsideTarget &target);

signals:
    // What was tried and why it failed, in Russian, for a message box: once
    // the opener has ended, or, when there is nothing to open or no opener
    // to start, before open() returns.
    void failed(const QString &message);
};
