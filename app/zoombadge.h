#pragma once

#include <QLabel>

class QTimer;
struct Theme;

// The zoom's level over the middle of the window for a moment after it
// changes, painted as the column's pills are; the mouse goes through it.
class ZoomBadge : public QLabel
{
    Q_OBJECT

public:
    ZoomBadge(QWidget &window, const Theme &theme);

    // Shown now, and hidden again in a moment.
    void flash(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Theme &m_theme; // read as it paints
    QTimer *m_hide = nullptr;
};
