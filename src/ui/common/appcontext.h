// AppContext: what every window of one program run shares — the match, the
// results of the last recomputation, the prompts and the competitor pick
// lists. A window knows no other window through it: what a window does that
// others must follow it announces with a signal, and the application wires it.
#pragma once

namespace karvio {

class CompetitorPickLists;
class Match;
class Prompts;
class Results;

struct AppContext {
    Match &match;
    Results &results;
    Prompts &prompts;
    CompetitorPickLists &pickLists;
};

} // namespace karvio
