#pragma once

#include <QObject>

#include <array>

class QFont;
class QKeyEvent;
class QRect;
class QSize;
class QWidget;

// Scales a fixed-size window and every child widget in steps: Ctrl+Plus (or
// Ctrl+=), Ctrl+Minus, Ctrl+0. Each child's design geometry and font are
// recorded once, the first time the zoom meets it, so children added later
// scale too. A step that would make the window, with its frame, larger than
// its screen's available area is skipped; the window keeps its centre where
// it was. Nothing is kept between runs.
class Zoom : public QObject
{
    Q_OBJECT

public:
    static constexpr std::array<int, 5> Steps {100, 125, 150, 175, 200};

    // Records the window's design and opens at openingPercent() of its screen.
    explicit Zoom(QWidget &window);

    int percent() const { return m_percent; }
    void setPercent(int percent);

    // Gives a control another design font, shown at the current zoom.
    void setDesignFont(QWidget &control, const QFont &font);

    // The largest step at which the window takes at most 80 % of the screen's
    // logical size, on screens at least 2.5 times the window's width; else 100.
    static int openingPercent(QSize designSize, QSize screenSize);
    // The largest step at which the window, its frame (the size a window
    // manager adds) included, fits in the area; 100 when none does.
    static int largestFitting(QSize designSize, QSize frame, QSize area);

signals:
    // The level changed by a key.
    void zoomed(int percent);
    // A key asked for a step that does not fit on the screen.
    void refused(int refusedPercent, int percent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool zoomKey(const QKeyEvent &event);
    void apply();
    int largestFittingNow() const;
    void scale(QWidget &child) const;

    QWidget &m_window;
    int m_percent = 100;
};

// The window's zoom as a factor (1 when it has none).
qreal zoomFactor(const QWidget &widget);

// The geometry and font the control was designed with: as the zoom recorded
// them, or its current ones where the zoom has not met it yet.
QRect designGeometry(const QWidget &control);
QFont designFontOf(const QWidget &control);

// Gives a control another place in design pixels, shown at the window's zoom.
void setDesignGeometry(QWidget &control, const QRect &design);

// The font the widget was designed with, scaled to the window's zoom: the
// size that fitting a long text into the widget starts from.
QFont zoomedDesignFont(const QWidget &widget);
