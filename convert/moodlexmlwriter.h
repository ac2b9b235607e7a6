#pragma once

#include "sourcequestion.h"

#include <QByteArray>

// Moodle XML: every question as "multichoice", single when it has one right
// answer; the explanation as general feedback; the picture embedded in the
// question's text as a base64 <file>.
QByteArray writeMoodleXml(const QList<SourceQuestion> &questions);
