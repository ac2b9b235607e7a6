#include "fontloading.h"

#include <QFontMetrics>
#include <QWidget>

void loadFontsOf(const QWidget &window)
{
    // Asking for a metric opens the face at that size.
    for (const QWidget *child : window.findChildren<QWidget *>())
        static_cast<void>(QFontMetrics(child->font()).height());
}
