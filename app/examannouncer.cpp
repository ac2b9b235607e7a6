#include "examannouncer.h"

#include "textcolor.h"
#include "theme.h"

#include <QLabel>

ExamAnnouncer::ExamAnnouncer(QWidget &window, QLabel &clock, const Theme &theme, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_clock(clock)
    , m_theme(theme)
{ }

void ExamAnnouncer::announce(const QString &text)
{
    // Only a change is an event: the same words again are said again.
    if (m_window.accessibleDescription() == text)
        m_window.setAccessibleDescription(QString());
    m_window.setAccessibleDescription(text);
    emit announced(text);
}

void ExamAnnouncer::setClockWarning(bool warning)
{
    setTextColor(m_clock, warning ? m_theme.clockWarning : m_theme.text);
}
