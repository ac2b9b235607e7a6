#pragma once

#include <QPalette>
#include <QWidget>

// The colour a control draws its text in: labels take it from WindowText,
// boxes from Text. Setting the colour it already has changes nothing.
inline void setTextColor(QWidget &widget, const QColor &color)
{
    QPalette palette = widget.palette();
    if (palette.color(QPalette::WindowText) == color && palette.color(QPalette::Text) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}
