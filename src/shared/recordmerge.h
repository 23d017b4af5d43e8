// How an edit made on one PC meets a shared match as the server holds it now,
// at the grain of the edit: one score card (a discipline row of a
// competitor), the registration fields the edit changes, a whole competitor
// or team record, the match information. Another card changed since: the
// edit still applies. The card already holds the edit's new values: nothing
// to do. The card was changed to something else: a conflict, with what the
// other PC made of it. Also the edits that bring a record of this PC's copy
// to what the server holds, at the finest grain that says it.
#pragma once

#include "edit/matchedit.h"

#include <QString>

#include <vector>

namespace karvio {

class Match;

enum class MergeVerdict {
    Apply,        // `edit` applies to the match as it is (checkEdit passes)
    AlreadyThere, // the card already holds the edit's new values
    Conflict,     // the card was changed to something else since
    Invalid,      // the edit names no slot or discipline of a match
    Checked,      // the edit would change the scores of a card ticked as checked
};

struct MergeResult {
    MergeVerdict verdict = MergeVerdict::Invalid;
    // Apply: the edit as it applies now (the competitor found by number, a
    // new name taken along).
    MatchEdit edit;
    // Conflict: what the other PC made of the same card, from what this
    // edit found to what the match holds now.
    MatchEdit theirs;
    // Conflict, Invalid and Checked: in words.
    QString why;
    // Checked: the discipline of the card.
    DisciplineIndex checkedCard = 0;
};

MergeResult mergeEdit(const Match &current, const MatchEdit &edit);

// "Save mine over it" after a conflict: the edit that puts `yours`'s new
// values on the card as `current` holds it now (the other PC's values are
// its "before"). None when the card holds them already, or when the
// competitor of the edit left the slot (`why` says so): then there is no
// card of theirs to write over.
std::optional<MatchEdit> rebasedEdit(const Match &current, const MatchEdit &yours,
                                     QString *why = nullptr);

// A new competitor the server registers: a creation (a free slot before,
// a used one after, the counter stepped).
bool isRegistration(const MatchEdit &edit);
// A new team: a free slot before, a used one after, the counter moved.
bool isTeamCreation(const MatchEdit &edit);

// The record a registration puts into the free slot the server chose:
// what that slot holds, with the given number and every field the edit set
// (the texts, and whatever else its record changed from the free one).
TKilpailija registeredRecord(const CompetitorEdit &registration, const TKilpailija &freeSlot,
                             qint32 number);
// The team a creation puts into the free slot the server chose.
TJoukkue createdTeam(const TeamEdit &creation, const TJoukkue &freeSlot);

// The edit that makes competitor slot `slot` of `local` hold `server`: a
// score card when only one card differs, the registration fields when only
// they differ, the whole record otherwise; none when they are equal. The
// counter is left as it is.
std::optional<MatchEdit> competitorSync(const Match &local, int slot, const TKilpailija &server);

// The edits that make the checked marks of slot `slot` of `local` those of
// `server`: the ticks taken off (`unchecks`), or the ticks made. Taken off
// before the record is brought in and made after it, so that no checked card
// stands in the way of the scores the server holds.
std::vector<MatchEdit> checkSync(const Match &local, int slot, quint32 serverMask, bool unchecks);

} // namespace karvio
