#pragma once

#include "clickablelabel.h"

struct ButtonFace;
struct Theme;

// A label-button of the right column: a pill of the shapes' colour with a rim
// of the fields', so it stands out on the column as the window's bars do on
// the ground. Painted in the theme of the moment.
class Pill : public ClickableLabel
{
    Q_OBJECT

public:
    Pill(QWidget &window, const QString &name, const QRect &geometry, const Theme &theme);

    // Its caption, and what it does with its key, for the pointer and the screen reader.
    void setFace(const ButtonFace &face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Theme &m_theme;
};
