#pragma once

// Making the window's labels, and setting their texts, one way everywhere.

#include "theme.h"

#include <QLabel>

struct Theme;

// The label named, placed in design pixels, in its font and ink; its text
// shown as it stands, never as markup.
template <typename Label>
Label *placeLabel(Label *label, const QString &name, QRect geometry, const QFont &font, Ink ink, const Theme &theme,
    const QString &text = {}, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    setInk(*label, ink, theme);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

// Bank texts may be megabytes: the same text again is not set again.
template <typename Control> void setShownText(Control &control, const QString &text)
{
    if (!control.text().isSharedWith(text) && control.text() != text)
        control.setText(text);
}
