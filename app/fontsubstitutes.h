#pragma once

// The window asks for the faces it was designed with; where they are missing
// (as on Linux) close relatives that cover Cyrillic take their place.
void installFontSubstitutes();

class QString;

// The face to ask for in place of a design face: the face itself where it is
// installed, else the first of its stand-ins that is. Asked for a missing
// face, Qt first has fontconfig sort every font on the system as fallbacks,
// a good part of start-up, before it tries the stand-ins.
QString installedFace(const QString &designFace);

class QWidget;

// Opens the face and size of every control of the window, so the first use
// of a hidden control (the answer boxes, the report) finds its font ready.
// Meant for after the first frame, which should wait only for what it shows.
void loadFontsOf(const QWidget &window);
