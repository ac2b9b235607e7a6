#pragma once

// The window asks for the faces it was designed with; where they are missing
// (as on Linux) close relatives that cover Cyrillic take their place.
void InstallFontSubstitutes();
