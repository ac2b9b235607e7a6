#pragma once

// What screen readers learn of the window's own controls, beyond what Qt
// tells them of its widgets: answer boxes are check boxes named
// "Ответ k: …", captioned values are read with their caption.
void installAccessibility();
