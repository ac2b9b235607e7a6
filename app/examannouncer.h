#pragma once

#include "narration.h"

#include <QColor>
#include <QObject>

class ExamSession;
class QLabel;
class QWidget;

// Tells a screen reader, unasked, what the narration says as the exam goes
// on. It says it as the window's accessible description: the window keeps
// the keyboard focus, and screen readers read out a new description of the
// focused object. From the last minute on the clock is also drawn in red.
class ExamAnnouncer : public QObject
{
    Q_OBJECT

public:
    ExamAnnouncer(QWidget &window, QLabel &clock, QObject *parent);

    // Looks at the session; call after anything that may change it.
    void refresh(const ExamSession &session);
    // Says what the session does not know of, such as a screen opened.
    void announce(const QString &text);

signals:
    void announced(const QString &text);

private:
    QWidget &m_window;
    QLabel &m_clock;
    QColor m_clockColor;
    Narration m_narration;
};
