#pragma once

#include <QString>

// Moodle takes only grades from its own list; 100/k and -100/k for k up to 6
// are all on it, written as Moodle writes them.
QString moodleGrade(int sign, int shares);
