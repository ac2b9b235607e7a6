#pragma once

class Practice;
class QKeyEvent;

// The keys of the review and the drill. F3 opens and leaves the review, F4
// starts and leaves the drill. In the review ← → PgUp PgDn Home End move
// between the mistakes and Escape goes back to the report; in the drill Enter
// answers or goes on, 1-6 tick, Escape goes back to the report. Returns
// whether the key was theirs; under the review or a drill, so are the keys
// that would choose a ticket, start a test, tick or close the window. Other
// keys go on to the window.
bool practiceKeyDown(Practice &practice, const QKeyEvent &event);
