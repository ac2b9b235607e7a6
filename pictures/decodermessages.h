#pragma once

// What an image library writes on standard error while a picture is decoded.
// libpng prints its errors there itself, past Qt's messages; caught, they
// tell the loader why a picture failed, and standard error keeps only the
// program's own lines.

#include <QMutexLocker>
#include <QStringList>

class DecoderMessages
{
public:
    DecoderMessages(); // starts catching
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages &) = delete;
    DecoderMessages &operator=(const DecoderMessages &) = delete;

    // Stops catching; the lines written meanwhile, without their ends.
    QStringList lines();

private:
    void restore();

    QMutexLocker<QMutex> m_lock;
    int m_saved = -1; // standard error as it was
    int m_pipe = -1; // the end the lines are read from
    bool m_done = false;
    QStringList m_lines;
};

// A decoder's lines as the reason a picture is damaged, in Russian: what the
// loader adds to "файл PNG повреждён". Empty when none of them says why.
QString damageReason(const QStringList &lines);

// Whether the lines say the file ends before its picture does.
bool cutShort(const QStringList &lines);
