// A realistic, reproducible demo match for trying the program out and for
// benchmarks: plausible Finnish shooters, classes, guns, hits consistent with
// the shot counts, ties and shoot-offs, match information and teams.
#pragma once

#include <QtGlobal>

namespace karvio {

class Match;

struct DemoOptions {
    int competitors = 60;
    int teams = 12;
    quint32 seed = 1;
};

// Fills `match` (registries, counter and match information) from scratch.
// With the registry's full 500 competitors every one of them shoots all
// eighteen disciplines: the worst case for the ranking.
void makeDemoMatch(Match &match, const DemoOptions &options);

} // namespace karvio
