#pragma once

#include <QAbstractButton>

// A label that serves as a button: it paints only its text, like the label of
// the design, and is a push button to the keyboard-free mouse and to screen
// readers. A click is a press and release inside it; the second click of a
// double click is not a click, so a double click counts once. It never takes
// the keyboard focus, which stays with the window.
class ClickableLabel : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent);

    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Qt::Alignment m_alignment = Qt::AlignHCenter | Qt::AlignTop;
};
