#pragma once

#include <QUrl>

// The Theory and Forum buttons: hand the target to the desktop's default
// application and forget it. A missing target shows nothing.
void lbTheoryClick();
void lbForumClick();

// "Theory" in the current working directory, a folder or a file.
QUrl TheoryUrl();
// The forum topic on the host chosen at build time.
QUrl ForumUrl();
