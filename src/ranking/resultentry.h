// The rules of the results entry window, without its widgets: what a typed
// count, total or shoot-off text stores in the competitor's record, the running
// total, and the pending SBPS shoot-off that leaving the window removes. The
// window hands in the record, its slot and the texts its boxes show; each rule
// gives back the edit of the discipline row (none when nothing stored changes),
// which the window hands to the edit layer.
#pragma once

#include "edit/matchedit.h"
#include "model/disciplines.h"
#include "model/records.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace karvio {

// An optional sign and decimal digits that fit 32 bits; nothing else (no
// blanks, no other digit scripts) is a number here.
bool parseInt32(QStringView text, qint32 *value);

// The message for a count or total text that is no number.
QString notAnIntegerMessage(const QString &text);

// What a count or total box takes from the keyboard: nothing (an emptied box)
// or decimal digits whose value fits 32 bits. A hit count is never negative,
// so a sign is refused like a letter.
bool isCountText(QStringView text);

// The text a count or total box shows for a stored value.
inline QString countText(qint32 value)
{
    return QString::number(value);
}

// The sum of the four stored counts of d, wrapping at 32 bits like every
// stored number.
qint32 countSum(const TKilpailija &record, DisciplineIndex d);

// The texts of one row's count edits, in target order: chicken, pig, turkey, ram.
using CountTexts = std::array<QString, 4>;

struct CountEntry {
    // The sum to show in the total edit: set when all four count texts are
    // filled in and are numbers. Sums wrap at 32 bits like every stored number.
    std::optional<QString> total;
    // The first text that is no number; the entry stopped there, keeping what
    // it stored before.
    std::optional<QString> notANumber;
    // Whether the entry went through to the end. Only then has the match
    // unsaved changes: a count stored by an entry that stopped at the total
    // never counted as one.
    bool complete = false;
    // What the entry stores: set only where a stored value changes (filling
    // the edits from the record stores back what it holds).
    std::optional<ScoreEdit> edit;
};

// A change of count edit `target` (0..3) of discipline d of the competitor in
// `slot`. In order: with all four texts filled in, their sum becomes the
// shown total; a non-empty text of the changed edit is stored as its count (an
// emptied edit keeps the stored count); the stored total becomes whatever the
// total edit then shows, also when no sum was formed.
CountEntry enterCount(const TKilpailija &record, int slot, DisciplineIndex d, int target,
                      const CountTexts &counts, const QString &shownTotal);

// A total typed into the total edit and left: stored as it is.
std::optional<ScoreEdit> enterTotal(const TKilpailija &record, int slot, DisciplineIndex d,
                                    qint32 total);

// Filling a row's count edits from the record, when they showed `shown` and
// the total edit `shownTotal`: each count edit whose text changes runs its
// count entry in turn, as if typed, so the record's total becomes the sum of
// its counts wherever a count shown changes (once all four edits are filled);
// what the entry cannot take is passed over without a word. The edit is
// set when the record changes.
std::optional<ScoreEdit> fillCountRow(const TKilpailija &record, int slot, DisciplineIndex d,
                                      CountTexts shown, QString shownTotal);

// A change of shoot-off edit k (1..5) of discipline d: a non-empty text stores
// its first two characters; an emptied edit keeps the stored score. The edit
// is set when the stored score changes.
std::optional<ScoreEdit> enterShootOff(const TKilpailija &record, int slot, DisciplineIndex d,
                                       int k, const QString &text);

// Clear Finals: the five stored shoot-off scores of d become empty. The edit
// is set when any was set.
std::optional<ScoreEdit> clearShootOffs(const TKilpailija &record, int slot, DisciplineIndex d);

// The one discipline whose shoot-off edits take "p" for a shot still to be fired.
inline constexpr DisciplineIndex PendingShootOffDiscipline = SBPS;
inline constexpr QLatin1StringView PendingShootOff("p");

// The texts of one row's shoot-off edits, f1 to f5.
using ShootOffTexts = std::array<QString, 5>;

// On leaving the window: each shoot-off of SBPS whose edit shows exactly "p"
// is emptied in the record (the edit keeps showing it). The edit is set when
// any stored score is emptied.
std::optional<ScoreEdit> clearPendingShootOffs(const TKilpailija &record, int slot,
                                               const ShootOffTexts &shown);

} // namespace karvio
