#pragma once

#include <functional>

class QWidget;

// Runs work once the window's first frame is out: start-up work that frame
// does not show waits for it, so the window appears sooner.
void afterFirstFrame(QWidget &window, std::function<void()> work);
