// The worst-case match of the benchmarks: 500 competitors in all eighteen
// disciplines and 100 teams.
#pragma once

#include "model/demomatch.h"
#include "model/match.h"

#include <memory>

namespace karvio::bench {

inline std::unique_ptr<Match> largestMatch()
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {Match::MaxCompetitors, Match::MaxTeams, 1});
    return match;
}

} // namespace karvio::bench
