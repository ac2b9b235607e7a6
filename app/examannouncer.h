#pragma once

#include <QObject>

class QLabel;
class QWidget;
struct Theme;

// Tells a screen reader, unasked, what the controller says as the exam goes
// on. It says it as the window's accessible description: the window keeps
// the keyboard focus, and screen readers read out a new description of the
// focused object. From the last minute on the clock is also drawn in red.
class ExamAnnouncer : public QObject
{
    Q_OBJECT

public:
    // The clock's colours are the theme's at each change.
    ExamAnnouncer(QWidget &window, QLabel &clock, const Theme &theme, QObject *parent);

    void announce(const QString &text);
    void setClockWarning(bool warning);

signals:
    void announced(const QString &text);

private:
    QWidget &m_window;
    QLabel &m_clock;
    const Theme &m_theme;
};
