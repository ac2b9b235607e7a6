#include "fontsubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

void installFontSubstitutes()
{
    QFont::insertSubstitutions(
        QStringLiteral("Century Gothic"), {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
}

QString installedFace(const QString &designFace)
{
    for (const QString &face : QStringList{designFace} + QFont::substitutes(designFace)) {
        if (!QFontDatabase::styles(face).isEmpty())
            return face;
    }
    return designFace;
}

void loadFontsOf(const QWidget &window)
{
    // Asking for a metric opens the face at that size.
    for (const QWidget *child : window.findChildren<QWidget *>())
        static_cast<void>(QFontMetrics(child->font()).height());
}
