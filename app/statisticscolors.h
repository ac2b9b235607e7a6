#pragma once

#include <QColor>

// The colours «Статистика» draws verdicts in, beside the window's orange.
namespace StatisticsColors {
inline const QColor Passed(0, 120, 0);
inline const QColor Failed(190, 0, 0);
inline const QColor Faint(200, 190, 170); // rims, empty bars, the chart's base
inline const QColor Guide(110, 70, 20); // the pass mark over the chart's bars
} // namespace StatisticsColors
