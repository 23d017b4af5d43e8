// AppContext: what every window of one program run shares — the match, the
// editor every change of it goes through, the results of the last
// recomputation, the prompts and the competitor pick lists. A window reads the
// match and changes it only by handing the editor an edit. A window knows no
// other window through it: what a window does that others must follow it
// announces with a signal, and the application wires it.
#pragma once

namespace karvio {

class CompetitorPickLists;
class Match;
class MatchEditor;
class Prompts;
class Results;

struct AppContext {
    const Match &match;
    Results &results;
    Prompts &prompts;
    CompetitorPickLists &pickLists;
    MatchEditor &editor;
};

} // namespace karvio
