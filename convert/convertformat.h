#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class ConvertFormat { Gift, MoodleXml, Aiken, Csv, Tgq };

// "gift", "moodle-xml", "aiken", "csv", "tgq": as --from and --to take them.
QString formatName(ConvertFormat format);
QStringList formatNames();
std::optional<ConvertFormat> formatNamed(QStringView name);

// The format a file's name tells: .gift, .xml, .aiken, .csv, .tgq. A .txt
// may be GIFT or Aiken, so it tells none.
std::optional<ConvertFormat> formatOfPath(const QString &path);
