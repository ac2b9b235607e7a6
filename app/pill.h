#pragma once

#include "clickablelabel.h"

struct ButtonFace;

// A label-button of the right column: an orange pill with a white rim, so it
// stands out on the orange column as the window's bars do on the cream ground.
class Pill : public ClickableLabel
{
    Q_OBJECT

public:
    Pill(QWidget &window, const QString &name, const QRect &geometry);

    // Its caption, and what it does with its key, for the pointer and the screen reader.
    void setFace(const ButtonFace &face);

protected:
    void paintEvent(QPaintEvent *event) override;
};
