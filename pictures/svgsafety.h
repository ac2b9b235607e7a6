#pragma once

// What an SVG picture may hold before Qt SVG draws it: references only to
// its own elements (any other makes the renderer open files, a FIFO or a
// device among them), none of them in a loop, and elements few and shallow
// enough, counting each <use> as the copy it draws, to be drawn at once.

#include <QByteArray>
#include <QString>

// XML whose first element is <svg>.
bool looksLikeSvg(const QByteArray &bytes);

// Why the SVG must not be drawn, in Russian, or empty when it may.
QString svgHazard(const QByteArray &bytes);
