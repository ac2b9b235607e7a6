/*
 * Stores the caption apart from the label's text, which starts empty.
 */
#include "captionedlabel.h"

CaptionedLabel::CaptionedLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
    , m_caption(caption)
{ }
