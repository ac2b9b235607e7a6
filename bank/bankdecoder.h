#pragma once

// Turning a bank's bytes into its text, as bankloader.h describes: the
// encoding, every line break made LineBreak, and what is not text replaced
// and listed as faults.

#include "bankloader.h"

#include <QByteArrayView>

namespace Loading {

// Reading in chunks keeps the peak memory near the size of the decoded text,
// whatever the size of the file. Chunks this small keep the read and decode
// buffers in the cache and on the heap: fresh pages from the kernel cost more
// than decoding them, and a small bank would otherwise pay for buffers bigger
// than itself.
inline constexpr qsizetype ChunkSize = 16 << 10;

// Where the bytes come from: a file or memory, read once more when a file
// without a mark turns out to be UTF-8.
class ChunkSource
{
public:
    virtual ~ChunkSource() = default;
    // An empty view at the end.
    virtual QByteArrayView next() = 0;
    // Reads on from byte offset, as from the start.
    virtual void rewind(qsizetype offset) = 0;
    virtual qint64 size() const = 0;
};

LoadedBank decode(ChunkSource &source);

} // namespace Loading
