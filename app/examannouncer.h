#pragma once

#include "examcontrols.h"

#include <QColor>
#include <QObject>

class QWidget;

// Tells a screen reader, unasked, what changed in the test: a new question,
// the verdict, and the clock at five minutes, one minute and time out, never
// every second. It says it as the window's accessible description: the window
// keeps the keyboard focus, and screen readers read out a new description of
// the focused object. From the last minute on the clock is also drawn in red.
// It learns everything from what the controls show, so it does not depend on
// how the exam keeps its state or its time.
class ExamAnnouncer : public QObject
{
    Q_OBJECT

public:
    ExamAnnouncer(QWidget &window, const ExamControls &controls, QObject *parent);

    // Looks at the controls; call after anything that may change them.
    void refresh();

    // The latest announcement, as the window's accessible description holds it.
    QString lastAnnouncement() const;

signals:
    void announced(const QString &text);

private:
    enum class ClockLevel { Plenty, FiveMinutes, OneMinute, Over };

    void announce(const QString &text);
    void refreshQuestion();
    void refreshClock();

    QWidget &m_window;
    ExamControls m_ui;
    QColor m_clockColor;
    QString m_number; // the question counter as last seen
    ClockLevel m_clock = ClockLevel::Plenty;
};
