// An edit in words, as the history window lists it: who or what it is about
// ("No. 37 Virtanen Kari") and what changed, before and after ("BBPR ram 3 → 4").
#pragma once

#include "edit/matchedit.h"

#include <QString>

namespace karvio {

struct EditDescription {
    // The competitor ("No. 37 Virtanen Kari"), the team ("Team Lahti BBP") or
    // "Match information"; the history is filtered by it.
    QString subject;
    // What changed, before → after.
    QString change;
};

EditDescription describe(const MatchEdit &edit);

} // namespace karvio
