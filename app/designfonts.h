#pragma once

// The design's fonts, each named once for every control that wears it.

#include "designboxes.h"
#include "fontsubstitutes.h"

namespace Design {

inline QFont labelButtonFont()
{
    return ownTextFont(20);
}
// The right column's pills.
inline QFont pillFont()
{
    return centuryGothic(12);
}
// «Статистика»: its texts, the hardest questions' rows, the numbers in the
// ticket cells and the chart.
inline QFont statisticsFont()
{
    return centuryGothic(12);
}
inline QFont hardestRowFont()
{
    return centuryGothic(11);
}
inline QFont ticketCellFont(bool bold)
{
    return ownTextFont(12, bold);
}
inline QFont chartFont()
{
    return ownTextFont(10);
}
// The captions' size, so the row opens no face of its own before the first frame.
inline QFont commandRowFont()
{
    return ownTextFont(13);
}
inline QFont arrowFont()
{
    return ownTextFont(27);
}
inline QFont ticketFont()
{
    return ownTextFont(27, true);
}
inline QFont counterFont()
{
    return ownTextFont(15);
} // the question's number and the clock
inline QFont scoreFont()
{
    return ownTextFont(16);
}
inline QFont answerNumberFont()
{
    return ownTextFont(13, true);
}
inline QFont headlineFont()
{
    return ownTextFont(37);
}
inline QFont questionFont()
{
    return designQuestionBox().font;
}
inline QFont answerFont()
{
    return designAnswerBox().font;
}
// The report shows bank text: other faces may stand in for what the design face lacks.
inline QFont reportFont()
{
    return centuryGothic(13);
}
// The window's own font, for whatever names none of its own.
inline QFont windowFont()
{
    return centuryGothic(11);
}

// The font at another size, free to take a symbol (✔ ✘ ★) from another face
// when its own lacks it: for the marks and notes beside the design's texts.
inline QFont withMarks(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace Design
