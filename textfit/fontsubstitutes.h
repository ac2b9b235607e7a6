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

class QFont;

// A design face at a pixel size, asked for by its installed face.
QFont designFont(const QString &designFace, int pixelSize, bool bold = false);

// The window's design face, with other faces for what it lacks: for the
// window's font and for bank text in it (the report).
QFont centuryGothic(int pixelSize, bool bold = false);

// The design face for the window's own texts only (captions, buttons,
// counters): it holds every character they use, so no other face is looked
// for, which spares start-up the search for fallbacks.
QFont ownTextFont(int pixelSize, bool bold = false);
