#pragma once

// The window asks for the faces it was designed with; where they are missing
// (as on Linux) close relatives that cover Cyrillic take their place.
void InstallFontSubstitutes();

class QWidget;

// Loads the fonts of the window's controls that its first frame does not show
// (hidden controls, empty counters) once that frame is out, so the first
// frame waits only for the faces and sizes it draws and the first press
// finds the rest ready.
void LoadRemainingFontsAfterFirstFrame(QWidget &window);
