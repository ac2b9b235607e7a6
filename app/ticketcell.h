#pragma once

struct Theme;

#include <QLabel>

struct TicketRecord;

// A ticket's cell in «Статистика»: its number, its last result coloured by
// its verdict, and its readiness as a bar of its questions. The words for it
// are its accessible name and tooltip.
class TicketCell : public QLabel
{
    Q_OBJECT

public:
    TicketCell(int ticket, const Theme &theme, QWidget *parent);

    void setRecord(const TicketRecord &record, const QString &description);
    // The ticket chosen with the arrows is outlined.
    void setChosen(bool chosen);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_ticket;
    int m_tests = 0;
    int m_lastRight = 0;
    bool m_lastPassed = false;
    int m_ready = 0;
    bool m_chosen = false;
    const Theme &m_theme; // read as it paints, so a switch of theme shows at once
};
