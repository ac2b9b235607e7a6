#pragma once

struct Theme;

#include "examrules.h"
#include "journalstatistics.h"

#include <QObject>

#include <array>

class Pill;
class QLabel;
class QWidget;
class ResultsChart;
class TicketCell;
struct QuestionBank;

// «Статистика» on the window: a panel over the report's place with the
// bank's summary, a cell per ticket, the chosen ticket's line, the chart of
// results by day and the hardest questions; or, with no journal, a text that
// says why and how to keep one. Its label-buttons are pills of the right
// column. Built in design pixels; the zoom scales them as it meets them.
class StatisticsScreen : public QObject
{
    Q_OBJECT

public:
    StatisticsScreen(QWidget &window, const Theme &theme);

    // What the screen shows when open: the journal's statistics of the bank
    // (whose questions' wordings name the hardest), or a text in their place.
    void setStatistics(const JournalStatistics &statistics, const QString &bankFileName, const QuestionBank *bank);
    void setMessage(const QString &text);

    // Shown or hidden; when shown, the chosen ticket is outlined and described.
    // The pill that opens it shows between tests.
    void draw(bool shown, bool betweenTests, int ticket);

    // What a screen reader is told as the screen opens.
    QString said() const;

signals:
    void toggleClicked();
    void hardestClicked();
    void forgetClicked();

private:
    QWidget *m_panel = nullptr;
    QLabel *m_message = nullptr; // in place of everything else
    QLabel *m_summary = nullptr;
    std::array<TicketCell *, TicketCount> m_cells {};
    QLabel *m_detail = nullptr;
    ResultsChart *m_chart = nullptr;
    QLabel *m_hardestHeading = nullptr;
    std::array<QLabel *, HardestQuestionCount> m_hardest {};
    QList<QWidget *> m_statisticsParts;

    Pill *m_toggle = nullptr;
    Pill *m_hardestTest = nullptr;
    Pill *m_forget = nullptr;

    bool m_hasStatistics = false;
    JournalStatistics m_statistics;
};
