#pragma once

// Checks bytes for well-formed UTF-8 as they are read, chunk by chunk, and
// says where the first non-ASCII character and every broken sequence are.

#include <QByteArrayView>
#include <QList>

class Utf8Scanner
{
public:
    struct Place
    {
        int line = 0; // 1-based, counted as the loader counts lines
        int column = 0; // 1-based, in characters
    };

    // Past this many broken sequences only the count goes on.
    static constexpr qsizetype PlaceLimit = 100;

    void feed(QByteArrayView bytes);
    // A sequence cut off by the end is broken too.
    void finish();

    bool isValid() const { return m_invalidCount == 0; }
    qsizetype invalidCount() const { return m_invalidCount; }
    const QList<Place> &invalid() const { return m_invalid; } // the first PlaceLimit
    Place firstNonAscii() const { return m_firstNonAscii; } // line 0 if all is ASCII

private:
    void broken();
    void lineBreak(bool cr);

    int m_line = 1;
    int m_column = 0;
    bool m_afterCr = false;
    int m_need = 0; // continuation bytes still due
    uchar m_low = 0x80; // the range of the next continuation byte
    uchar m_high = 0xBF;
    Place m_sequenceStart;
    Place m_firstNonAscii;
    QList<Place> m_invalid;
    qsizetype m_invalidCount = 0;
};
