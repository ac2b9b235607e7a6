#pragma once

class QWidget;

// Opens the face and size of every control of the window, so the first use
// of a hidden control (the answer boxes, the report) finds its font ready.
// Meant for after the first frame, which should wait only for what it shows.
void loadFontsOf(const QWidget &window);
