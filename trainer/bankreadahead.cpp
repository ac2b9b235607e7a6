#include "bankreadahead.h"

void BankReadAhead::start(const QString &path)
{
    m_path = path;
    m_read = std::async(std::launch::async, [path] { return LoadBank(path); });
}

LoadedBank BankReadAhead::take(const QString &path)
{
    if (!m_read.valid() || path != m_path)
        return LoadBank(path);
    // Taken once: a later load of the same path reads the file again.
    return m_read.get();
}
