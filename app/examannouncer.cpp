#include "examannouncer.h"

#include "textcolor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

const QColor ClockWarning(210, 0, 0);
constexpr qsizetype AnnouncedWording = 1000;
constexpr int ReportLinesAnnounced = 3; // ticket, time spent, right answers

// Read from the clock's text, whose format is fixed: "MM : SS" while time is
// left, a message once it has run out, empty between tests.
int secondsLeft(const QString &clock, bool &over)
{
    static const QRegularExpression shown(QStringLiteral("^(\\d+) : (\\d+)$"));
    const QRegularExpressionMatch match = shown.match(clock);
    over = !clock.isEmpty() && !match.hasMatch();
    return match.hasMatch() ? match.captured(1).toInt() * 60 + match.captured(2).toInt() : 0;
}

// A text as a sentence of its own: ending in a full stop unless it ends in
// another mark.
QString sentence(const QString &text)
{
    return text.isEmpty() || text.back().isPunct() ? text : text + u'.';
}

} // namespace

ExamAnnouncer::ExamAnnouncer(QWidget &window, const ExamControls &controls, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_ui(controls)
    , m_clockColor(controls.lbTime->palette().color(QPalette::WindowText))
{ }

QString ExamAnnouncer::lastAnnouncement() const
{
    return m_window.accessibleDescription();
}

void ExamAnnouncer::refresh()
{
    refreshQuestion();
    refreshClock();
}

void ExamAnnouncer::announce(const QString &text)
{
    // Only a change is an event: the same words again are said again.
    if (m_window.accessibleDescription() == text)
        m_window.setAccessibleDescription(QString());
    m_window.setAccessibleDescription(text);
    emit announced(text);
}

void ExamAnnouncer::refreshQuestion()
{
    const QString number = m_ui.lbNumber->text();
    if (number == m_number)
        return;
    const bool ended = number.isEmpty();
    m_number = number;
    if (ended) {
        // The verdict and the report's head; the mistakes that follow may be
        // long, and stay in the report for reading.
        QStringList said {sentence(m_ui.lbLogo->text())};
        for (QTextBlock block = m_ui.Memo1->document()->firstBlock();
             block.isValid() && said.size() <= ReportLinesAnnounced; block = block.next()) {
            if (!block.text().isEmpty())
                said << sentence(block.text());
        }
        announce(said.join(u' '));
        return;
    }
    int answers = 0;
    for (const QAbstractButton *box : m_ui.cb)
        answers += box->isHidden() ? 0 : 1;
    QString wording = m_ui.lbQuestion->text();
    if (wording.size() > AnnouncedWording)
        wording = wording.first(AnnouncedWording) + QStringLiteral("…");
    announce(QStringLiteral("Вопрос %1. %2 Ответов: %3.").arg(number, sentence(wording), QString::number(answers)));
}

void ExamAnnouncer::refreshClock()
{
    bool over = false;
    const int left = secondsLeft(m_ui.lbTime->text(), over);
    ClockLevel level = ClockLevel::Plenty;
    if (over)
        level = ClockLevel::Over;
    else if (m_ui.lbTime->text().isEmpty())
        level = ClockLevel::Plenty;
    else if (left <= 60)
        level = ClockLevel::OneMinute;
    else if (left <= 5 * 60)
        level = ClockLevel::FiveMinutes;

    setTextColor(*m_ui.lbTime, level >= ClockLevel::OneMinute ? ClockWarning : m_clockColor);
    // Said once as the clock passes each mark; a clock that jumps past two
    // marks at once says only the later.
    if (level > m_clock) {
        switch (level) {
        case ClockLevel::FiveMinutes: announce(QStringLiteral("Осталось 5 минут.")); break;
        case ClockLevel::OneMinute: announce(QStringLiteral("Осталась 1 минута.")); break;
        case ClockLevel::Over: announce(QStringLiteral("Время истекло.")); break;
        case ClockLevel::Plenty: break;
        }
    }
    m_clock = level;
}
