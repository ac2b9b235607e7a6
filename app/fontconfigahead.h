#pragma once

#include <thread>

// Fontconfig's configuration and list of fonts (the better part of the time
// to the first frame, in the bare window too) loaded on a thread of its own
// while QApplication starts and connects to the display, instead of when the
// window asks for its first font. Wait before the window is made: Qt's own
// first call meanwhile would load them a second time beside this one.
class FontconfigAhead
{
public:
    FontconfigAhead();
    ~FontconfigAhead();
    FontconfigAhead(const FontconfigAhead &) = delete;
    FontconfigAhead &operator=(const FontconfigAhead &) = delete;

    void wait();

private:
    std::thread m_loading;
};
