#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Every colour the window paints with, in one place. The standard theme is
// the design's; the high-contrast one keeps every shape and gives every text
// at least 4.5 : 1 against what it stands on.
struct Theme
{
    QColor ground; // the window's own, under the answers and the report
    QColor shape; // the band, the column, the bars and the pills
    QColor field; // the counters' fields, and the pills' rim
    QColor onShape; // the captions, the headline and the ticket on the shapes
    QColor inactiveOnShape; // a label-button's caption on the shapes where it does nothing
    QColor onBand; // the question's wording on the band
    QColor text; // on the ground and on the fields
    QColor muted; // an answer neither right nor ticked; a picture not shown
    QColor rightTicked;
    QColor rightMissed;
    QColor wrongTicked;
    QColor clockWarning; // the clock in the last minute
    // «Статистика»: verdicts, rims and empty bars, the chart's pass mark.
    QColor passed;
    QColor failed;
    QColor faint;
    QColor guide;
    // The standard theme leaves the message boxes, the settings' texts and
    // the report's selection in the desktop's colours.
    bool colorsDialogs = false;

    static Theme standard();
    static Theme highContrast();

    // The palette of a dialog over the window, from the desktop's.
    QPalette dialogPalette(QPalette desktop) const;
};

// What a control's text stands on, and so which of a theme's colours it takes.
enum class Ink { OnShape, OnBand, Plain, Muted };

// Gives the control its ink's colour and remembers the ink, so recolor()
// gives it the colour of another theme.
void setInk(QWidget &control, Ink ink, const Theme &theme);
// Every control under root that has an ink takes it from the theme.
void recolor(QWidget &root, const Theme &theme);
