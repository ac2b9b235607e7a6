#pragma once

#include "bankloader.h"

#include <QString>

#include <future>

// The bank read and decoded on a thread of its own while the window is
// built: a large bank's decoding then overlaps the fonts' loading instead of
// delaying the first frame.
class BankReadAhead
{
public:
    // Starts reading the bank at path.
    void start(const QString &path);
    // What LoadBank(path) gives, BankError thrown as it throws it: the read
    // started for path, waited for, or else a read here and now.
    LoadedBank take(const QString &path);

private:
    QString m_path;
    std::future<LoadedBank> m_read;
};
