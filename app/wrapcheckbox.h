#pragma once

#include <QAbstractButton>

// A check box whose caption wraps within its width. The caption is plain
// text: no mnemonics, and the line break that ends it draws nothing.
class WrapCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit WrapCheckBox(QWidget *parent);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect indicatorRect() const;
    QRect textRect() const;
};
