#pragma once

struct Theme;

#include "journalstatistics.h"

#include <QWidget>

// The chart of «Статистика»: for each of the last days with tests, the share
// of right answers as an orange bar, against the share a ticket passes with.
// Painted in the window's style; its accessible name says what it shows.
class ResultsChart : public QWidget
{
    Q_OBJECT

public:
    ResultsChart(const Theme &theme, QWidget *parent);

    void setDays(const QList<DayResult> &days, const QString &summary);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DayResult> m_days;
    const Theme &m_theme; // read as it paints, so a switch of theme shows at once
};
