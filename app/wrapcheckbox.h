#pragma once

#include "fitcache.h"

#include <QAbstractButton>

// An answer's check box: its caption wraps within its width and is fitted
// into its box (textfit.h). The caption is plain text: no mnemonics, and the
// line break that ends it draws nothing. Screen readers know it as
// "Ответ <number>: <caption>".
class WrapCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    WrapCheckBox(int number, QWidget *parent);

    int number() const { return m_number; }

    // The caption without the line break that ends it.
    QString caption() const;

    // Where the caption is drawn, the box it is fitted into, and how it is
    // shown now.
    QRect textRect() const;
    TextBox textBox() const;
    const FittedText &fitted() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect indicatorRect() const;

    int m_number;
    mutable FitCache m_fitted;
};
