#pragma once

// Where learning's controls stand, at 100 %, beside the design's (designlayout.h).

#include "designlayout.h"

namespace Design {

// On «Статистика», the band beside its title: «Повторение» and «Избранное».
inline constexpr QRect LearningButton(296, 2, 100, 19);
inline constexpr QRect FavouritesButton(404, 2, 100, 19);
// Under them, «Шанс сдать» of the exam in words, and what an updated bank carried over.
inline constexpr QRect ExamChance(204, 22, 304, 32);
// A favourite's mark, in the band's corner beside the wording.
inline constexpr QRect FavouriteMark(488, 34, 20, 20);

// The search: its field on the band, the questions found over the report's place.
inline constexpr QRect SearchField(8, 12, 492, 30);
inline constexpr QRect FoundCount(8, 62, 513, 18);
inline constexpr int FoundRows = 11;
inline constexpr int FoundRowHeight = 19;
constexpr QRect foundRow(int i)
{
    return {8, 82 + i * FoundRowHeight, 513, FoundRowHeight - 1};
}

} // namespace Design
