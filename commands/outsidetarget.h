#pragma once

// What the Theory and Forum buttons hand to the desktop, and what the
// candidate is told when the desktop's opener cannot open it.

#include <QString>

struct OutsideTarget
{
    enum class Kind { Folder, HtmlPage, OtherFile, WebPage };

    Kind kind = Kind::Folder;
    QString argument; // for the opener: an absolute path or a web address
    QString shown; // how a message names it: «/home/a/Theory»
    QString problem; // why there is nothing to open, for the candidate; empty when there is
};

// "Theory" beside the bank: its index.html (or index.htm) when it is a folder
// that has one, else the folder, or Theory itself when it is a file.
OutsideTarget theoryTarget(const QString &bankFolder);
OutsideTarget forumTarget();

// The desktop's opener: xdg-open, from the PATH. Its exit codes are those
// its manual gives: 1 a bad call, 2 no such file, 3 no program for the
// target, 4 the program failed.
inline const QString OpenerProgram = QStringLiteral("xdg-open");

// Why target did not open, each in a sentence for a message box that also
// says what to do.
QString openerMissing(const OutsideTarget &target);
QString openerCrashed(const OutsideTarget &target);
QString openerFailed(const OutsideTarget &target, int exitCode);
