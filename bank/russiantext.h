#pragma once

// How every Russian text of the program counts and cuts: the one home of
// the plural rule and of the «…» that ends a shortened text.

#include <QString>

inline constexpr QChar Ellipsis = u'…';

// The text whole, or its first limit characters and «…».
QString clipped(QStringView text, qsizetype limit);

// The noun's form after a number: one (1, 21), few (2–4, 22–24) or many (0, 5–20, 25…).
enum class PluralForm { One, Few, Many };
PluralForm pluralForm(qint64 n);

// "3 минуты": the number with its noun in the right form.
QString counted(qint64 n, QStringView one, QStringView few, QStringView many);
