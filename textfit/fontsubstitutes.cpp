/*
 * Chooses an installed face for each design face and builds the window's fonts from it;
 * installFontSubstitutes() has to run first, as installedFace() reads the list it fills.
 */
#include "fontsubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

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
    for (const QString &face : QStringList {designFace} + QFont::substitutes(designFace)) {
        // A face without styles is not in the font database, so it counts as missing.
        if (!QFontDatabase::styles(face).isEmpty())
            return face;
    }
    return designFace;
}

QFont designFont(const QString &designFace, int pixelSize, bool bold)
{
    QFont font(installedFace(designFace));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont centuryGothic(int pixelSize, bool bold)
{
    return designFont(QStringLiteral("Century Gothic"), pixelSize, bold);
}

QFont ownTextFont(int pixelSize, bool bold)
{
    QFont font = centuryGothic(pixelSize, bold);
    // Stops Qt from taking missing characters from other fonts, so these texts must keep to the
    // face's own.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
