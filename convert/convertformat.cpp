/*
 * Matches the conversion formats to their command-line names and file suffixes through one table,
 * which each lookup here walks from the top. A name or suffix the table lacks comes back as
 * nullopt, so the caller decides what to do then.
 */
#include "convertformat.h"

#include <QFileInfo>

#include <array>

namespace {

struct Named
{
    ConvertFormat format;
    QStringView name;
    QStringView suffix;
};

constexpr std::array<Named, 5> Formats {{
    {ConvertFormat::Gift, u"gift", u"gift"},
    {ConvertFormat::MoodleXml, u"moodle-xml", u"xml"},
    {ConvertFormat::Aiken, u"aiken", u"aiken"},
    {ConvertFormat::Csv, u"csv", u"csv"},
    {ConvertFormat::Tgq, u"tgq", u"tgq"},
}};

} // namespace

QString formatName(ConvertFormat format)
{
    for (const Named &named : Formats) {
        if (named.format == format)
            return named.name.toString();
    }
    return {};
}

QStringList formatNames()
{
    QStringList names;
    for (const Named &named : Formats)
        names << named.name.toString();
    return names;
}

std::optional<ConvertFormat> formatNamed(QStringView name)
{
    for (const Named &named : Formats) {
        if (named.name == name)
            return named.format;
    }
    return std::nullopt;
}

std::optional<ConvertFormat> formatOfPath(const QString &path)
{
    // Just the part after the last dot counts, in any case: "bank.v2.GIFT" gives "gift". A path
    // without a dot, such as "-", has no suffix and matches no row.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Named &named : Formats) {
        if (named.suffix == suffix)
            return named.format;
    }
    return std::nullopt;
}
