// Every card of a match ticked as checked, as after the officials' checking:
// printing its lists then asks nothing about unchecked cards.
#pragma once

#include "model/match.h"

namespace karvio::test {

inline void checkEveryCard(Match &match)
{
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
            match.checks.set(slot, d, match.Kilpailijat[slot].Lajit[d]);
    }
}

} // namespace karvio::test
