#pragma once

// How a test's kind and an answer's ticks are written down, in the journal's
// file and on a class's server alike.

#include "testoutcome.h"

#include <QList>
#include <QString>

// "ticket", "marathon" or "hardest".
QString kindName(TestKind kind);

// "1" or "0" per answer.
QString flagsText(const QList<bool> &flags);
