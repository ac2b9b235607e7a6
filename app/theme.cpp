#include "theme.h"

#include "textcolor.h"

#include <QWidget>

namespace {

const char *const InkProperty = "taigusInk";

QColor inkColor(Ink ink, const Theme &theme)
{
    switch (ink) {
    case Ink::OnShape: return theme.onShape;
    case Ink::OnBand: return theme.onBand;
    case Ink::Plain: return theme.text;
    case Ink::Muted: return theme.muted;
    }
    return theme.text;
}

void paintInk(QWidget &control, Ink ink, const Theme &theme)
{
    setTextColor(control, inkColor(ink, theme));
    // A label-button on the shapes that does nothing here is drawn paler.
    if (ink != Ink::OnShape)
        return;
    QPalette palette = control.palette();
    if (palette.color(QPalette::Disabled, QPalette::WindowText) == theme.inactiveOnShape)
        return;
    palette.setColor(QPalette::Disabled, QPalette::WindowText, theme.inactiveOnShape);
    control.setPalette(palette);
}

} // namespace

Theme Theme::standard()
{
    Theme theme;
    theme.ground = QColor(255, 251, 240);
    theme.shape = QColor(255, 150, 0);
    theme.field = Qt::white;
    theme.onShape = Qt::white;
    theme.inactiveOnShape = QColor(255, 210, 150);
    theme.onBand = Qt::black;
    theme.text = Qt::black;
    theme.muted = QColor(105, 105, 105);
    theme.rightTicked = QColor(0, 120, 0);
    theme.rightMissed = QColor(0, 70, 180);
    theme.wrongTicked = QColor(190, 0, 0);
    theme.clockWarning = QColor(210, 0, 0);
    theme.passed = theme.rightTicked;
    theme.failed = theme.wrongTicked;
    theme.faint = QColor(200, 190, 170);
    theme.guide = QColor(110, 70, 20);
    return theme;
}

Theme Theme::highContrast()
{
    // The design's orange darkened until white on it reads at 7 : 1; the
    // wording on the band turns white with it. The marks and the clock's red
    // already reach 5 : 1 on the cream and the white, and stay.
    Theme theme = standard();
    theme.shape = QColor(150, 60, 0);
    theme.onBand = Qt::white;
    theme.inactiveOnShape = QColor(200, 150, 115);
    // Rims and empty bars stand out from the cream at 3 : 1, as a control's edge should.
    theme.faint = QColor(140, 125, 100);
    theme.colorsDialogs = true;
    return theme;
}

QPalette Theme::dialogPalette(QPalette desktop) const
{
    if (!colorsDialogs)
        return desktop;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        desktop.setColor(group, QPalette::Window, ground);
        desktop.setColor(group, QPalette::WindowText, text);
        desktop.setColor(group, QPalette::Base, field);
        desktop.setColor(group, QPalette::Text, text);
        desktop.setColor(group, QPalette::Button, field);
        desktop.setColor(group, QPalette::ButtonText, text);
        desktop.setColor(group, QPalette::Highlight, shape);
        desktop.setColor(group, QPalette::HighlightedText, onShape);
    }
    return desktop;
}

void setInk(QWidget &control, Ink ink, const Theme &theme)
{
    control.setProperty(InkProperty, int(ink));
    paintInk(control, ink, theme);
}

void recolor(QWidget &root, const Theme &theme)
{
    for (QWidget *control : root.findChildren<QWidget *>()) {
        if (const QVariant ink = control->property(InkProperty); ink.isValid())
            paintInk(*control, Ink(ink.toInt()), theme);
    }
}
