// The edits of a match: small values that say what changes, the value before
// and the value after, at the grain an official thinks in (one row of a
// score card, one registration field, a competitor or team created, changed
// or removed, the match information, a score card ticked as checked).
// checkEdit says whether an edit still
// fits the match, applyEdit makes it, inverse gives the edit that takes it
// back. MatchEditor is the one place that applies them to the program's match.
#pragma once

#include "model/disciplines.h"
#include "model/matchinfo.h"
#include "model/records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <variant>
#include <vector>

namespace karvio {

class Match;

// The competitor an edit is about, as the slot held them when the edit was
// made: an edit never lands on another competitor who took the slot since.
struct CompetitorRef {
    int slot = 0;
    qint32 number = 0;
    FixedText<25> name;

    static CompetitorRef of(const Match &match, int slot);
    bool operator==(const CompetitorRef &) const = default;
};

// One discipline row of a score card: the four counts, the total and the
// five shoot-off scores.
struct DisciplineScores {
    // The fields in their order on the card; the first four are the counts.
    static constexpr int FieldCount = 10;
    static constexpr int TotalField = 4;
    static constexpr int FirstShootOffField = 5;

    std::array<qint32, 4> counts{}; // chicken, pig, turkey, ram
    qint32 total = 0;
    std::array<FixedText<2>, 5> shootOffs{}; // f1..f5

    static DisciplineScores of(const TKilpailija &record, DisciplineIndex d);
    void storeInto(TKilpailija &record, DisciplineIndex d) const;
    // Whether field `field` (0..9) holds the same value in both.
    bool sameField(const DisciplineScores &other, int field) const;
    // Copies field `field` from `other`.
    void setField(const DisciplineScores &other, int field);
    bool operator==(const DisciplineScores &) const = default;
};

// Typed counts, a typed total, shoot-offs: one discipline row of one competitor.
struct ScoreEdit {
    CompetitorRef competitor;
    DisciplineIndex discipline = 0;
    DisciplineScores before;
    DisciplineScores after;
};

// The registration fields of a competitor that the entry windows change.
enum class RegistrationField : quint8 {
    Name,
    Club,
    Nationality,
    Shoots,  // per discipline
    Class,   // per discipline
    Gun,     // per discipline
    Model,   // per discipline
    Caliber, // per discipline
    BBPConventional,
    BBPProduction,
    SBPConventional,
    SBPProduction,
};
constexpr bool perDiscipline(RegistrationField field)
{
    return field >= RegistrationField::Shoots && field <= RegistrationField::Caliber;
}

// One field's value as stored: a text's bytes, or "0"/"1" for a choice.
struct RegistrationChange {
    RegistrationField field = RegistrationField::Name;
    DisciplineIndex discipline = 0; // 0 for the fields of the whole record
    QByteArray before;
    QByteArray after;
    bool operator==(const RegistrationChange &) const = default;
};

// One or more registration fields of one competitor, changed together (the
// three texts of the edit dialog, the pair of an aggregate choice).
struct RegistrationEdit {
    CompetitorRef competitor;
    std::vector<RegistrationChange> changes;
};

// A whole competitor record: created (the slot was free before), removed
// (free after). The number counter moves with a creation.
struct CompetitorEdit {
    int slot = 0;
    std::shared_ptr<const TKilpailija> before;
    std::shared_ptr<const TKilpailija> after;
    qint32 counterBefore = 0;
    qint32 counterAfter = 0;
};

// A whole team record: created, changed or removed (freed). A created team
// steps the number counter.
struct TeamEdit {
    int slot = 0;
    TJoukkue before;
    TJoukkue after;
    qint32 counterBefore = 0;
    qint32 counterAfter = 0;
};

struct MatchInfoEdit {
    MatchInfo before;
    MatchInfo after;
};

// A score card (one discipline row of a competitor) ticked as checked
// against the paper card, or the tick taken off. While a card is checked no
// edit changes its scores. A tick is of the scores the official saw: it does
// not land on a card that has changed since.
struct CardCheckEdit {
    CompetitorRef competitor;
    DisciplineIndex discipline = 0;
    bool before = false;
    bool after = false;
    DisciplineScores scores; // the card as it was when ticked or unticked
};

using MatchEdit = std::variant<ScoreEdit, RegistrationEdit, CompetitorEdit, TeamEdit, MatchInfoEdit,
                               CardCheckEdit>;

// What an edit touches, for the windows to refresh just that.
struct EditScope {
    enum class Kind { Scores, Registration, Competitor, Team, MatchInformation, CardCheck };
    Kind kind = Kind::Scores;
    int slot = 0;                   // competitor or team slot; 0 for the match information
    DisciplineIndex discipline = 0; // the row of a score edit or a check; 0 otherwise
};
EditScope scopeOf(const MatchEdit &edit);

// Empty when the edit fits the match as it is now; otherwise why not (the
// competitor left the slot, a value it changes is no longer its "before").
QString checkEdit(const Match &match, const MatchEdit &edit);
// Makes the edit; it must have passed checkEdit.
void applyEdit(Match &match, const MatchEdit &edit);
// The edit that takes `edit` back: after and before swapped.
MatchEdit inverse(const MatchEdit &edit);
// Whether the edit changes any stored value.
bool changesSomething(const MatchEdit &edit);
// One edit for two made one after the other while a box is typed in ("1",
// then "14"): the same row or the same text field of one competitor, the
// second starting where the first ended. None when they are not of one
// typing (other fields, other competitor, a choice clicked twice).
std::optional<MatchEdit> mergeEdits(const MatchEdit &earlier, const MatchEdit &later);

// The registration field as the record stores it, and a value put back.
QByteArray registrationValue(const TKilpailija &record, RegistrationField field, DisciplineIndex d);
void setRegistrationValue(TKilpailija &record, RegistrationField field, DisciplineIndex d,
                          const QByteArray &value);
// The change of one field to `after`, or none when the record holds it already.
std::optional<RegistrationChange> registrationChange(const TKilpailija &record,
                                                     RegistrationField field, DisciplineIndex d,
                                                     const QByteArray &after);
inline QByteArray choiceValue(bool chosen)
{
    return chosen ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// The edit of a new competitor in the lowest free slot with the next number,
// texts cut as the record stores them; none when no slot or number is left.
std::optional<CompetitorEdit> competitorCreation(const Match &match, const QString &name,
                                                 const QString &club, const QString &nationality);
// The edit that returns the slot to the empty record; the counter stays.
CompetitorEdit competitorRemoval(const Match &match, int slot);
// The edit of a new team in the lowest free slot, stepping the counter as a
// new team does; none when all slots are used.
std::optional<TeamEdit> teamCreation(const Match &match, const QString &storedName,
                                     const QString &group, const QString &member1,
                                     const QString &member2, const QString &member3);
// The edit that makes the team in `slot` what `after` holds.
TeamEdit teamChange(const Match &match, int slot, const TJoukkue &after);

// The edit that ticks (or unticks) the card of discipline `d` of the
// competitor in `slot`; none when the card already is so.
std::optional<CardCheckEdit> cardCheck(const Match &match, int slot, DisciplineIndex d,
                                       bool checked);
// Why the card of discipline `d` of the competitor in `slot` takes no
// change of its scores ("The BBPR card of No. 12 Virtanen Kari is
// checked..."); empty when it is not checked.
QString checkedCardRefusal(const Match &match, int slot, DisciplineIndex d);

} // namespace karvio
