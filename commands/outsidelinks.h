#pragma once

#include <QString>

// The Theory and Forum buttons hand their target to the desktop's default
// application. Each returns an empty string when the desktop took the target,
// or a Russian message naming what was tried, for the window to show.
QString lbTheoryClick(const QString &bankFolder);
QString lbForumClick();
