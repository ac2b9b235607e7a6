/*
 * Runs the bytes through a small state machine kept in the members, so a sequence or a CR LF pair
 * may be split between two calls of feed. It counts lines and columns on the way and places each
 * broken sequence at the byte that began it. finish must follow the last chunk, or a sequence cut
 * off there goes unreported.
 */
#include "utf8scanner.h"

void Utf8Scanner::feed(QByteArrayView bytes)
{
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        if (m_need > 0) {
            if (b >= m_low && b <= m_high) {
                // The narrowed range holds for the first continuation byte alone.
                m_low = 0x80;
                m_high = 0xBF;
                --m_need;
                continue;
            }
            // The lead byte is broken; this byte starts afresh.
            broken();
        }
        if (b < 0x80) {
            // CR LF is one break: the LF after a CR adds no line.
            if (b == '\r' || (b == '\n' && !m_afterCr)) {
                lineBreak(b == '\r');
                continue;
            }
            m_afterCr = false;
            if (b != '\n')
                ++m_column;
            continue;
        }
        m_afterCr = false;
        ++m_column;
        m_sequenceStart = {m_line, m_column};
        if (m_firstNonAscii.line == 0)
            m_firstNonAscii = m_sequenceStart;
        // Shortest forms only, no surrogates, nothing past U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            m_low = b == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would be the surrogate U+D800.
            m_high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            m_low = b == 0xF0 ? 0x90 : 0x80;
            m_high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            broken();
        }
    }
}

void Utf8Scanner::finish()
{
    if (m_need > 0)
        broken();
}

void Utf8Scanner::broken()
{
    if (m_invalid.size() < PlaceLimit)
        m_invalid.append(m_sequenceStart);
    ++m_invalidCount;
    m_need = 0;
    m_low = 0x80;
    m_high = 0xBF;
}

void Utf8Scanner::lineBreak(bool cr)
{
    ++m_line;
    m_column = 0;
    m_afterCr = cr;
}
