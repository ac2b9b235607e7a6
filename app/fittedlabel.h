#pragma once

#include "fitcache.h"

#include <QLabel>

// A word-wrapped plain-text label that fits its text into its box (textfit.h):
// the whole text is its accessible name, and a cut text is whole in the
// tooltip too.
class FittedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FittedLabel(QWidget *parent);

    // The box the text is fitted into, and how it is shown now.
    TextBox textBox() const;
    const FittedText &fitted() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    mutable FitCache m_fitted;
};
