#pragma once

#include "sourcequestion.h"

// The trainer's own bank, read by the trainer's own library: every problem
// the checker would report is an error, and each sound question comes with
// its picture read from bankFolder.
ReadResult readTgq(QStringView bankText, const QString &bankFolder);
