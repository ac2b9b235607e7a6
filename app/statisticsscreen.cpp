/*
 * Builds the statistics panel once, hidden, and afterwards only fills, shows and hides its parts.
 * The controller's state comes in through draw(), which chooses between the journal's statistics
 * and a text in their place and hands them to setStatistics() or setMessage(). Either one sets
 * m_hasStatistics, and the rest of draw() decides by that flag which widgets are seen. Clicks go
 * the other way: those of the pills leave as the screen's own signals, and nothing here acts on
 * them.
 */
#include "statisticsscreen.h"

#include "buttonfaces.h"
#include "learningtexts.h"
#include "designfonts.h"
#include "designlayout.h"
#include "fittedlabel.h"
#include "pill.h"
#include "questionbank.h"
#include "resultschart.h"
#include "shownlabel.h"
#include "theme.h"
#include "statisticstexts.h"
#include "textcolor.h"
#include "ticketcell.h"
#include "trainercontroller.h"

#include <QLabel>
#include <QPainter>

namespace {

// Fitted into its box: a text too long for it ends in «…», whole in its
// tooltip and to a screen reader.
QLabel *addLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, const Theme &theme,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return placeLabel(new FittedLabel(parent), name, geometry, font, Ink::Plain, theme, {}, alignment);
}

// A hard question's row: which question and the start of its wording on the
// left, its misses in red on the right. The words for all of it are its name.
class HardestRow : public QLabel
{
public:
    HardestRow(const Theme &theme, QWidget *parent)
        : QLabel(parent)
        , m_theme(theme)
    { }

    // Its text is the number and the whole wording; what does not fit is cut with «…» as it paints.
    void setQuestion(const QString &label, const QString &wording, const QString &misses)
    {
        // Line breaks and runs of spaces become single spaces, so a wording of several lines fits
        // one row. A blank wording ends up empty, and the label then stands without a trailing
        // space.
        const QString start = wording.simplified();
        setText(start.isEmpty() ? label : label + u' ' + start);
        m_misses = misses;
        // The misses are painted by hand, so QLabel does not know when they alone have changed.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // QLabel's own painting is not called: it would draw the whole text under the misses
        // instead of cutting it short.
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int gap = metrics.horizontalAdvance(u' ');
        // The misses are measured first and drawn whole; the wording gets the rest. In a row 300
        // wide with misses of 40 and a gap of 5, it is cut to 255.
        const int missesWidth = metrics.horizontalAdvance(m_misses);
        painter.setPen(m_theme.failed);
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, m_misses);
        // The wording's start in what the number and the misses leave.
        const int room = qMax(0, width() - missesWidth - gap);
        painter.setPen(m_theme.text);
        painter.drawText(QRect(0, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(text(), Qt::ElideRight, room));
    }

private:
    // A reference, so the theme must outlive the row.
    const Theme &m_theme; // read as it paints, so a switch of theme shows at once
    QString m_misses;
};

} // namespace

// The window owns the screen as its QObject parent. Everything is made here once and draw() only
// updates it, so the pointers stay valid from then on.
StatisticsScreen::StatisticsScreen(QWidget &window, const Theme &theme)
    : QObject(&window)
{
    // Transparent, so the cream ground shows through.
    m_panel = new QWidget(&window);
    m_panel->setObjectName(QStringLiteral("Statistics"));
    m_panel->setGeometry(Design::StatisticsArea);
    m_panel->hide();

    const QFont font = Design::statisticsFont();
    m_message = addLabel(m_panel, QStringLiteral("lbStatsMessage"), QRect(QPoint(), Design::StatisticsArea.size()),
        Design::reportFont(), theme, Qt::AlignLeft | Qt::AlignTop);
    m_message->setWordWrap(true);

    m_summary = addLabel(m_panel, QStringLiteral("lbStatsSummary"), Design::StatisticsSummary, font, theme);
    for (int ticket = 1; ticket <= TicketCount; ++ticket)
        m_cells[ticket - 1] = new TicketCell(ticket, theme, m_panel);
    m_detail = addLabel(m_panel, QStringLiteral("lbStatsTicket"), Design::TicketDetail, font, theme);
    m_chart = new ResultsChart(theme, m_panel);
    m_hardestHeading = addLabel(m_panel, QStringLiteral("lbStatsHardest"), Design::HardestHeading, font, theme);
    // The misses' cross is not in the window's face: the rows may take it from another.
    for (int i = 0; i < HardestQuestionCount; ++i) {
        auto *row = new HardestRow(theme, m_panel);
        row->setObjectName(QStringLiteral("lbHard%1").arg(i + 1));
        row->setGeometry(Design::hardestRow(i));
        row->setFont(Design::hardestRowFont());
        m_hardest[i] = row;
    }
    // These are shown and hidden together. The hardest rows are left out, because their showing
    // also depends on how many questions the list holds.
    m_statisticsParts = {m_summary, m_detail, m_chart, m_hardestHeading};
    for (TicketCell *cell : m_cells)
        m_statisticsParts << cell;

    // The pills are made on the window, not on the panel, so hiding the panel does not hide them:
    // draw() must set each one's visibility itself.
    m_toggle = new Pill(window, QStringLiteral("lbStatistics"), Design::StatisticsButton, theme);
    m_hardestTest = new Pill(window, QStringLiteral("lbHardest"), Design::HardestButton, theme);
    m_forget = new Pill(window, QStringLiteral("lbForgetJournal"), Design::ForgetButton, theme);
    m_hardestTest->setFace(ButtonFaces::Hardest);
    m_forget->setFace(ButtonFaces::ForgetJournal);
    m_toggle->setFace(ButtonFaces::Statistics);
    connect(m_toggle, &Pill::clicked, this, &StatisticsScreen::toggleClicked);
    connect(m_hardestTest, &Pill::clicked, this, &StatisticsScreen::hardestClicked);
    connect(m_forget, &Pill::clicked, this, &StatisticsScreen::forgetClicked);
    m_toggle->hide();
    m_hardestTest->hide();
    m_forget->hide();
}

// The old m_statistics stays in place; the cleared flag is what keeps draw() from using it.
void StatisticsScreen::setMessage(const QString &text)
{
    m_hasStatistics = false;
    m_message->setText(text);
}

// The bank may be null; the rows then show the question's label and misses without a wording.
void StatisticsScreen::setStatistics(
    const JournalStatistics &statistics, const QString &bankFileName, const QuestionBank *bank)
{
    m_hasStatistics = true;
    m_statistics = statistics;
    m_message->clear();
    m_summary->setText(statisticsSummary(statistics, bankFileName));
    for (int ticket = 1; ticket <= TicketCount; ++ticket)
        m_cells[ticket - 1]->setRecord(statistics.tickets[ticket - 1], ticketDescription(statistics, ticket));
    m_chart->setDays(statistics.days, chartSummary(statistics));
    m_hardestHeading->setText(hardestHeading(statistics));
    for (int i = 0; i < HardestQuestionCount; ++i) {
        // Rows past the end of the list keep their old texts, and draw() hides them. With three
        // hard questions, rows 0 to 2 are filled.
        if (i >= statistics.hardest.size())
            continue;
        const HardQuestion &question = statistics.hardest[i];
        const Question *asked = bank ? bank->find(question.question) : nullptr;
        const QString said = hardestSaid(question, asked ? asked->wording : QString());
        // The cast holds because the constructor puts nothing but HardestRow objects into
        // m_hardest.
        auto *row = static_cast<HardestRow *>(m_hardest[i]);
        row->setQuestion(hardestLabel(question), asked ? asked->wording : QString(), hardestMisses(question));
        row->setAccessibleName(said);
        row->setToolTip(said);
    }
}

// Statistics are read anew only while their screen is shown; on other screens m_hasStatistics and
// m_statistics keep what they last held.
void StatisticsScreen::draw(const TrainerController &controller, Screen screen, const QuestionBank *bank)
{
    const bool shown = screen == Screen::Statistics;
    const bool betweenTests = shown || screen == Screen::Start || screen == Screen::Report;
    const int ticket = controller.session().ticket();
    if (shown && controller.hasStatistics()) {
        // This must come before the loop below: it gives the cells a text without the chance, and
        // the loop replaces that with the one that has it.
        setStatistics(controller.statistics(), controller.bankFileName(), bank);
        // «Шанс сдать» is the memory model's, not the journal's statistics.
        for (int t = 1; t <= TicketCount; ++t)
            m_cells[t - 1]->setRecord(m_statistics.tickets[t - 1],
                ticketCellSaid(m_statistics, t, controller.ticketChance(t)));
    } else if (shown)
        setMessage(controller.statisticsMessage());
    m_panel->setVisible(shown);
    m_message->setVisible(!m_hasStatistics);
    for (QWidget *part : std::as_const(m_statisticsParts))
        part->setVisible(m_hasStatistics);
    // With a message in place of statistics no row shows, even if m_statistics still holds hard
    // questions from before.
    for (int i = 0; i < HardestQuestionCount; ++i)
        m_hardest[i]->setVisible(m_hasStatistics && i < m_statistics.hardest.size());
    m_toggle->setVisible(betweenTests);
    m_toggle->setFace(shown ? ButtonFaces::CloseStatistics : ButtonFaces::Statistics);
    m_hardestTest->setVisible(shown && m_hasStatistics);
    m_forget->setVisible(shown && m_hasStatistics);
    // The outline and the ticket's line matter only beside visible statistics. They are set on
    // each such draw, so a newly chosen ticket moves the outline.
    if (!shown || !m_hasStatistics)
        return;
    for (int t = 1; t <= TicketCount; ++t)
        m_cells[t - 1]->setChosen(t == ticket);
    m_detail->setText(ticketDescription(m_statistics, ticket));
}
