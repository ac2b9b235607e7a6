#pragma once

struct Theme;

#include "examrules.h"
#include "journalstatistics.h"
#include "screen.h"

#include <QObject>

#include <array>

class Pill;
class QLabel;
class QWidget;
class ResultsChart;
class TicketCell;
struct QuestionBank;
class TrainerController;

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

    // Shown on its screen: the journal's statistics of the bank as the
    // controller read them (the bank's wordings name the hardest questions),
    // or a text in their place; the chosen ticket outlined and described.
    // The pill that opens it shows between tests.
    void draw(const TrainerController &controller, Screen screen, const QuestionBank *bank);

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

    void setStatistics(const JournalStatistics &statistics, const QString &bankFileName, const QuestionBank *bank);
    void setMessage(const QString &text);
    bool m_hasStatistics = false;
    JournalStatistics m_statistics;
};
