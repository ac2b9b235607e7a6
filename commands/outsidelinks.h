#pragma once

// The Theory and Forum buttons: hand the target to the desktop's default
// application and forget it. A missing target shows nothing.
void lbTheoryClick();
void lbForumClick();
