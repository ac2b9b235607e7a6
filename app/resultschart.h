#pragma once

#include "journalstatistics.h"

#include <QWidget>

// The chart of «Статистика»: for each of the last days with tests, the share
// of right answers as an orange bar, against the share a ticket passes with.
// Painted in the window's style; its accessible name says what it shows.
class ResultsChart : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsChart(QWidget *parent);

    void setDays(const QList<DayResult> &days, const QString &summary);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DayResult> m_days;
};
