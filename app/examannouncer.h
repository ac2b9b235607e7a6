#pragma once

#include "narration.h"

#include <QObject>

class ExamSession;
class QLabel;
class QWidget;
struct Theme;

// Tells a screen reader, unasked, what the narration says as the exam goes
// on. It says it as the window's accessible description: the window keeps
// the keyboard focus, and screen readers read out a new description of the
// focused object. From the last minute on the clock is also drawn in red.
class ExamAnnouncer : public QObject
{
    Q_OBJECT

public:
    // The clock's colours are the theme's at each refresh.
    ExamAnnouncer(QWidget &window, QLabel &clock, const Theme &theme, QObject *parent);

    // Looks at the session; call after anything that may change it.
    void refresh(const ExamSession &session);
    // Says the time left and the question's place, as the candidate asked.
    void tellTime(const ExamSession &session);
    // Says what the session does not know of, such as a screen opened.
    void announce(const QString &text);

signals:
    void announced(const QString &text);

private:
    QWidget &m_window;
    QLabel &m_clock;
    const Theme &m_theme;
    Narration m_narration;
};
