// Checking, applying and inverting the edits of a match.
#include "edit/matchedit.h"

#include "edit/overloaded.h"
#include "model/match.h"

#include <QCoreApplication>

namespace karvio {

namespace {

// Gives the edit messages their own translation context for tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::MatchEdit)
};

using Counts = OneBased<qint32, DisciplineSlots>;
// Member pointers to the four per-discipline count arrays of a record, in the order
// DisciplineScores::counts keeps them. of and storeInto walk both arrays in step, so index t here
// is counts[t].
constexpr std::array<Counts TKilpailija::*, 4> CountFields{
    &TKilpailija::Kana, &TKilpailija::Sika, &TKilpailija::Kalkkuna, &TKilpailija::Passi};

// Slots are one-based: only 1 to max pass, and 0 is refused.
bool validSlot(int slot, int max)
{
    return slot >= 1 && slot <= max;
}

// Returns an empty string when the reference still fits, otherwise the reason. The slot must still
// hold the number and the name the reference was made with, so an edit made for one competitor is
// refused once another competitor holds the slot.
QString competitorCheck(const Match &match, const CompetitorRef &ref)
{
    if (!validSlot(ref.slot, Match::MaxCompetitors))
        return Texts::tr("There is no competitor slot %1.").arg(ref.slot);
    const TKilpailija &record = match.Kilpailijat[ref.slot];
    if (record.Kilpnumero != ref.number || !(record.Nimi == ref.name))
        return Texts::tr("No. %1 %2 is no longer in slot %3.")
            .arg(ref.number)
            .arg(ref.name.text())
            .arg(ref.slot);
    return {};
}

QString checkedRefusal(const TKilpailija &record, DisciplineIndex d)
{
    return Texts::tr("The %1 card of No. %2 %3 is checked: uncheck it to change its scores.")
        .arg(discipline(d).codeText())
        .arg(record.Kilpnumero)
        .arg(record.Nimi.text());
}

// Each check returns empty when the edit may be applied against the match as it is now, otherwise
// the message to show.
QString check(const Match &match, const ScoreEdit &edit)
{
    if (QString why = competitorCheck(match, edit.competitor); !why.isEmpty())
        return why;
    if (edit.discipline < 1 || edit.discipline > DisciplineCount)
        return Texts::tr("There is no discipline %1.").arg(edit.discipline);
    // A checked card keeps its scores; an edit that changes nothing may pass.
    if (match.checks.isChecked(edit.competitor.slot, edit.discipline) &&
        !(edit.before == edit.after))
        return checkedRefusal(match.Kilpailijat[edit.competitor.slot], edit.discipline);
    // Only the fields that the edit changes are compared, and each must still hold its before
    // value. For example, an edit of the total from 80 to 85 passes if a count has changed since,
    // but not if the total is now 82.
    const DisciplineScores now =
        DisciplineScores::of(match.Kilpailijat[edit.competitor.slot], edit.discipline);
    for (int f = 0; f < DisciplineScores::FieldCount; ++f) {
        if (!edit.before.sameField(edit.after, f) && !now.sameField(edit.before, f))
            return Texts::tr("The %1 results of No. %2 %3 have changed since.")
                .arg(discipline(edit.discipline).codeText())
                .arg(edit.competitor.number)
                .arg(edit.competitor.name.text());
    }
    return {};
}

QString check(const Match &match, const RegistrationEdit &edit)
{
    if (QString why = competitorCheck(match, edit.competitor); !why.isEmpty())
        return why;
    // Each change's before must equal the value stored now. The discipline is range-checked only
    // for fields kept per discipline.
    const TKilpailija &record = match.Kilpailijat[edit.competitor.slot];
    for (const RegistrationChange &c : edit.changes) {
        if (perDiscipline(c.field) && (c.discipline < 1 || c.discipline > DisciplineCount))
            return Texts::tr("There is no discipline %1.").arg(c.discipline);
        if (registrationValue(record, c.field, c.discipline) != c.before)
            return Texts::tr("The registration of No. %1 %2 has changed since.")
                .arg(edit.competitor.number)
                .arg(edit.competitor.name.text());
    }
    return {};
}

QString check(const Match &match, const CompetitorEdit &edit)
{
    // Null record pointers are refused with the slot message; applyEdit dereferences after, so
    // this check must come first.
    if (!validSlot(edit.slot, Match::MaxCompetitors) || !edit.before || !edit.after)
        return Texts::tr("There is no competitor slot %1.").arg(edit.slot);
    if (!(match.Kilpailijat[edit.slot] == *edit.before))
        return Texts::tr("Competitor slot %1 has changed since.").arg(edit.slot);
    // The number counter must match too, because applying the edit sets it to counterAfter.
    if (match.KilpNumeroLaskuri != edit.counterBefore)
        return Texts::tr("Competitor numbers have been given since.");
    // The checked cards of the slot stay as they are: the competitor is not
    // removed from under them, nor their scores replaced.
    if (match.checks.mask(edit.slot) != 0) {
        // While any card of the slot is checked, the edit may neither free the slot nor give it
        // another number.
        if (edit.after->isFree() || edit.after->Kilpnumero != edit.before->Kilpnumero)
            return Texts::tr("No. %1 %2 has checked score cards: uncheck them first.")
                .arg(edit.before->Kilpnumero)
                .arg(edit.before->Nimi.text());
        // Each checked discipline must keep exactly the scores it had.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            if (match.checks.isChecked(edit.slot, d) &&
                !(DisciplineScores::of(*edit.before, d) == DisciplineScores::of(*edit.after, d)))
                return checkedRefusal(*edit.before, d);
        }
    }
    return {};
}

QString check(const Match &match, const TeamEdit &edit)
{
    if (!validSlot(edit.slot, Match::MaxTeams))
        return Texts::tr("There is no team slot %1.").arg(edit.slot);
    if (!(match.Joukkueet[edit.slot] == edit.before))
        return Texts::tr("Team slot %1 has changed since.").arg(edit.slot);
    if (match.KilpNumeroLaskuri != edit.counterBefore)
        return Texts::tr("Competitor numbers have been given since.");
    return {};
}

QString check(const Match &match, const MatchInfoEdit &edit)
{
    if (!(match.info == edit.before))
        return Texts::tr("The match information has changed since.");
    return {};
}

// Setting a check needs the scores recorded in the edit to be the ones stored now. Clearing a
// check does not look at the scores.
QString check(const Match &match, const CardCheckEdit &edit)
{
    if (QString why = competitorCheck(match, edit.competitor); !why.isEmpty())
        return why;
    if (edit.discipline < 1 || edit.discipline > DisciplineCount)
        return Texts::tr("There is no discipline %1.").arg(edit.discipline);
    if (edit.after && !edit.before &&
        !(DisciplineScores::of(match.Kilpailijat[edit.competitor.slot], edit.discipline) ==
          edit.scores))
        return Texts::tr("The %1 results of No. %2 %3 have changed since.")
            .arg(discipline(edit.discipline).codeText())
            .arg(edit.competitor.number)
            .arg(edit.competitor.name.text());
    // When the state flips, the card must now be in the edit's before state. Otherwise another
    // edit has moved it, and the message says which way.
    if (edit.before != edit.after &&
        match.checks.isChecked(edit.competitor.slot, edit.discipline) != edit.before)
        return (edit.before ? Texts::tr("The %1 card of No. %2 %3 has been unchecked since.")
                            : Texts::tr("The %1 card of No. %2 %3 has been checked since."))
            .arg(discipline(edit.discipline).codeText())
            .arg(edit.competitor.number)
            .arg(edit.competitor.name.text());
    return {};
}

} // namespace

// Takes the slot's number and name as they are now. The slot is not range-checked here, so the
// caller must pass one from 1 to MaxCompetitors.
CompetitorRef CompetitorRef::of(const Match &match, int slot)
{
    const TKilpailija &record = match.Kilpailijat[slot];
    return {slot, record.Kilpnumero, record.Nimi};
}

// Copies one discipline's column out of the record: the four counts through CountFields, the
// total, and shoot-off rounds 1 to 5 into shootOffs 0 to 4.
DisciplineScores DisciplineScores::of(const TKilpailija &record, DisciplineIndex d)
{
    DisciplineScores s;
    for (std::size_t t = 0; t < s.counts.size(); ++t)
        s.counts[t] = (record.*CountFields[t])[d];
    s.total = record.Yhteensa[d];
    for (int k = 1; k <= 5; ++k)
        s.shootOffs[static_cast<std::size_t>(k - 1)] = record.f[k][d];
    return s;
}

// Writes the column back in the same layout that of reads.
void DisciplineScores::storeInto(TKilpailija &record, DisciplineIndex d) const
{
    for (std::size_t t = 0; t < counts.size(); ++t)
        (record.*CountFields[t])[d] = counts[t];
    record.Yhteensa[d] = total;
    for (int k = 1; k <= 5; ++k)
        record.f[k][d] = shootOffs[static_cast<std::size_t>(k - 1)];
}

// Fields are numbered with the counts first, then the total at TotalField, then the shoot-offs
// from FirstShootOffField. This compares the single member that a number names.
bool DisciplineScores::sameField(const DisciplineScores &other, int field) const
{
    if (field < TotalField)
        return counts[static_cast<std::size_t>(field)] ==
               other.counts[static_cast<std::size_t>(field)];
    if (field == TotalField)
        return total == other.total;
    const auto k = static_cast<std::size_t>(field - FirstShootOffField);
    return shootOffs[k] == other.shootOffs[k];
}

// Copies one field, numbered as in sameField, from other.
void DisciplineScores::setField(const DisciplineScores &other, int field)
{
    if (field < TotalField)
        counts[static_cast<std::size_t>(field)] = other.counts[static_cast<std::size_t>(field)];
    else if (field == TotalField)
        total = other.total;
    else
        shootOffs[static_cast<std::size_t>(field - FirstShootOffField)] =
            other.shootOffs[static_cast<std::size_t>(field - FirstShootOffField)];
}

// Gives every field as bytes, so that a RegistrationChange holds before and after in one type:
// texts as their stored bytes, yes/no choices through choiceValue. The discipline is used only by
// the per-discipline fields.
QByteArray registrationValue(const TKilpailija &record, RegistrationField field, DisciplineIndex d)
{
    switch (field) {
    case RegistrationField::Name:
        return record.Nimi.bytes();
    case RegistrationField::Club:
        return record.Seura.bytes();
    case RegistrationField::Nationality:
        return record.Maa.bytes();
    case RegistrationField::Shoots:
        return choiceValue(record.Lajit[d]);
    case RegistrationField::Class:
        return record.Luokka[d].bytes();
    case RegistrationField::Gun:
        return record.Aseet[d].Ase.bytes();
    case RegistrationField::Model:
        return record.Aseet[d].Malli.bytes();
    case RegistrationField::Caliber:
        return record.Aseet[d].Kaliiperi.bytes();
    case RegistrationField::BBPConventional:
        return choiceValue(record.BBPCAggr);
    case RegistrationField::BBPProduction:
        return choiceValue(record.BBPPAggr);
    case RegistrationField::SBPConventional:
        return choiceValue(record.SBPCAggr);
    case RegistrationField::SBPProduction:
        return choiceValue(record.SBPPAggr);
    }
    // Reached only for a value outside the enum.
    return {};
}

void setRegistrationValue(TKilpailija &record, RegistrationField field, DisciplineIndex d,
                          const QByteArray &value)
{
    // A choice becomes true only for the exact bytes "1"; any other value clears it.
    const bool chosen = value == "1";
    switch (field) {
    case RegistrationField::Name:
        record.Nimi.setBytes(value);
        break;
    case RegistrationField::Club:
        record.Seura.setBytes(value);
        break;
    case RegistrationField::Nationality:
        record.Maa.setBytes(value);
        break;
    case RegistrationField::Shoots:
        record.Lajit[d] = chosen;
        break;
    case RegistrationField::Class:
        record.Luokka[d].setBytes(value);
        break;
    case RegistrationField::Gun:
        record.Aseet[d].Ase.setBytes(value);
        break;
    case RegistrationField::Model:
        record.Aseet[d].Malli.setBytes(value);
        break;
    case RegistrationField::Caliber:
        record.Aseet[d].Kaliiperi.setBytes(value);
        break;
    case RegistrationField::BBPConventional:
        record.BBPCAggr = chosen;
        break;
    case RegistrationField::BBPProduction:
        record.BBPPAggr = chosen;
        break;
    case RegistrationField::SBPConventional:
        record.SBPCAggr = chosen;
        break;
    case RegistrationField::SBPProduction:
        record.SBPPAggr = chosen;
        break;
    }
}

// Returns nullopt when storing after would leave the stored value as it is, so a registration edit
// carries only real changes. The discipline is kept for per-discipline fields and set to 0 for the
// others.
std::optional<RegistrationChange> registrationChange(const TKilpailija &record,
                                                     RegistrationField field, DisciplineIndex d,
                                                     const QByteArray &after)
{
    // Stored and read back, so that a text is compared as cut to its capacity.
    TKilpailija probe;
    setRegistrationValue(probe, field, d, after);
    RegistrationChange change{field, perDiscipline(field) ? d : 0,
                              registrationValue(record, field, d),
                              registrationValue(probe, field, d)};
    if (change.before == change.after)
        return std::nullopt;
    return change;
}

// Names what an edit touches: its kind, its slot and its discipline, with 0 where the kind has
// none.
EditScope scopeOf(const MatchEdit &edit)
{
    return std::visit(
        Overloaded{
            [](const ScoreEdit &e) {
                return EditScope{EditScope::Kind::Scores, e.competitor.slot, e.discipline};
            },
            [](const RegistrationEdit &e) {
                return EditScope{EditScope::Kind::Registration, e.competitor.slot, 0};
            },
            [](const CompetitorEdit &e) {
                return EditScope{EditScope::Kind::Competitor, e.slot, 0};
            },
            [](const TeamEdit &e) {
                return EditScope{EditScope::Kind::Team, e.slot, 0};
            },
            [](const MatchInfoEdit &) {
                return EditScope{EditScope::Kind::MatchInformation, 0, 0};
            },
            [](const CardCheckEdit &e) {
                return EditScope{EditScope::Kind::CardCheck, e.competitor.slot, e.discipline};
            },
        },
        edit);
}

// Dispatches to the check overload for the alternative the edit holds. An empty result means that
// applyEdit may follow.
QString checkEdit(const Match &match, const MatchEdit &edit)
{
    return std::visit([&match](const auto &e) { return check(match, e); }, edit);
}

// Writes the edit without checking it, and expects one that checkEdit has passed: slots are used
// as indexes and the CompetitorEdit pointers are dereferenced as they stand.
void applyEdit(Match &match, const MatchEdit &edit)
{
    std::visit(Overloaded{
                   [&match](const ScoreEdit &e) {
                       TKilpailija &record = match.Kilpailijat[e.competitor.slot];
                       DisciplineScores now = DisciplineScores::of(record, e.discipline);
                       // Only the fields the edit changes: what it leaves alone
                       // may have been changed by another edit since.
                       for (int f = 0; f < DisciplineScores::FieldCount; ++f) {
                           if (!e.before.sameField(e.after, f))
                               now.setField(e.after, f);
                       }
                       // Stores the merged column back. The fields the edit leaves alone keep the
                       // values just read.
                       now.storeInto(record, e.discipline);
                   },
                   [&match](const RegistrationEdit &e) {
                       TKilpailija &record = match.Kilpailijat[e.competitor.slot];
                       for (const RegistrationChange &c : e.changes)
                           setRegistrationValue(record, c.field, c.discipline, c.after);
                   },
                   [&match](const CompetitorEdit &e) {
                       // Replaces the whole record and sets the counter, so taking back a creation
                       // also restores the counter as it was before.
                       match.Kilpailijat[e.slot] = *e.after;
                       match.KilpNumeroLaskuri = e.counterAfter;
                   },
                   [&match](const TeamEdit &e) {
                       match.Joukkueet[e.slot] = e.after;
                       match.KilpNumeroLaskuri = e.counterAfter;
                   },
                   [&match](const MatchInfoEdit &e) { match.info = e.after; },
                   [&match](const CardCheckEdit &e) {
                       // Sets only the check state; the scores recorded in the edit are not
                       // written into the record.
                       match.checks.set(e.competitor.slot, e.discipline, e.after);
                   },
               },
               edit);
}

// Swaps before and after (and the counters), so the inverse of an edit just applied passes its
// check and restores the earlier state.
MatchEdit inverse(const MatchEdit &edit)
{
    return std::visit(
        Overloaded{
            [](const ScoreEdit &e) -> MatchEdit {
                return ScoreEdit{e.competitor, e.discipline, e.after, e.before};
            },
            [](const RegistrationEdit &e) -> MatchEdit {
                // Starts from the same reference and reverses each change in turn.
                RegistrationEdit back{e.competitor, {}};
                for (const RegistrationChange &c : e.changes) {
                    back.changes.push_back({c.field, c.discipline, c.after, c.before});
                    // Taken back, the edit finds the competitor by the name it gave.
                    if (c.field == RegistrationField::Name)
                        back.competitor.name.setBytes(c.after);
                }
                return back;
            },
            [](const CompetitorEdit &e) -> MatchEdit {
                return CompetitorEdit{e.slot, e.after, e.before, e.counterAfter, e.counterBefore};
            },
            [](const TeamEdit &e) -> MatchEdit {
                return TeamEdit{e.slot, e.after, e.before, e.counterAfter, e.counterBefore};
            },
            [](const MatchInfoEdit &e) -> MatchEdit {
                return MatchInfoEdit{e.after, e.before};
            },
            [](const CardCheckEdit &e) -> MatchEdit {
                // The recorded scores stay, so taking back an uncheck tests them again when the
                // check is set.
                return CardCheckEdit{e.competitor, e.discipline, e.after, e.before, e.scores};
            },
        },
        edit);
}

// False for an edit that would leave the match as it is. For competitor and team edits, a change
// of the counter alone counts as a change.
bool changesSomething(const MatchEdit &edit)
{
    return std::visit(Overloaded{
                          [](const ScoreEdit &e) { return !(e.before == e.after); },
                          [](const RegistrationEdit &e) {
                              for (const RegistrationChange &c : e.changes) {
                                  if (c.before != c.after)
                                      return true;
                              }
                              return false;
                          },
                          [](const CompetitorEdit &e) {
                              return !(*e.before == *e.after) || e.counterBefore != e.counterAfter;
                          },
                          [](const TeamEdit &e) {
                              return !(e.before == e.after) || e.counterBefore != e.counterAfter;
                          },
                          [](const MatchInfoEdit &e) { return !(e.before == e.after); },
                          [](const CardCheckEdit &e) { return e.before != e.after; },
                      },
                      edit);
}

namespace {

// The numbers of the fields whose before and after differ, in ascending order.
std::vector<int> changedFields(const ScoreEdit &e)
{
    std::vector<int> fields;
    for (int f = 0; f < DisciplineScores::FieldCount; ++f) {
        if (!e.before.sameField(e.after, f))
            fields.push_back(f);
    }
    return fields;
}

// Only these three text fields merge.
bool typedText(RegistrationField field)
{
    return field == RegistrationField::Gun || field == RegistrationField::Model ||
           field == RegistrationField::Caliber;
}

} // namespace

// Joins two consecutive edits into one running from the earlier before to the later after, or
// returns nullopt. Score edits join when they are of the same card, chain, and change the same set
// of fields: total 80 → 81 and then 81 → 83 become 80 → 83, but a count edit after a total edit
// does not join. Registration edits join only with one change each, in the same typed text field
// and discipline.
std::optional<MatchEdit> mergeEdits(const MatchEdit &earlier, const MatchEdit &later)
{
    if (const auto *a = std::get_if<ScoreEdit>(&earlier)) {
        const auto *b = std::get_if<ScoreEdit>(&later);
        if (!b || !(a->competitor == b->competitor) || a->discipline != b->discipline ||
            !(a->after == b->before) || changedFields(*a) != changedFields(*b))
            return std::nullopt;
        return ScoreEdit{a->competitor, a->discipline, a->before, b->after};
    }
    if (const auto *a = std::get_if<RegistrationEdit>(&earlier)) {
        const auto *b = std::get_if<RegistrationEdit>(&later);
        if (!b || !(a->competitor == b->competitor) || a->changes.size() != 1 ||
            b->changes.size() != 1)
            return std::nullopt;
        const RegistrationChange &x = a->changes.front();
        const RegistrationChange &y = b->changes.front();
        if (!typedText(x.field) || x.field != y.field || x.discipline != y.discipline ||
            x.after != y.before)
            return std::nullopt;
        return RegistrationEdit{a->competitor, {{x.field, x.discipline, x.before, y.after}}};
    }
    return std::nullopt;
}

// Takes the first free slot and the next number, and returns nullopt when either is missing. The
// counter becomes the number given.
std::optional<CompetitorEdit> competitorCreation(const Match &match, const QString &name,
                                                 const QString &club, const QString &nationality)
{
    const int slot = match.VapaaKilpPaikka();
    const std::optional<qint32> number = match.nextNumber();
    if (slot == 0 || !number)
        return std::nullopt;
    const TKilpailija &before = match.Kilpailijat[slot];
    // What the slot held besides the texts and the number stays, as it
    // always has for a competitor made in a slot an old file left used.
    auto after = std::make_shared<TKilpailija>(before);
    after->Kilpnumero = *number;
    after->Nimi.setText(name);
    after->Seura.setText(club);
    after->Maa.setText(nationality);
    return CompetitorEdit{slot, std::make_shared<const TKilpailija>(before), std::move(after),
                          match.KilpNumeroLaskuri, *number};
}

// Frees the slot by putting a default record in it; the counter is left as it is.
CompetitorEdit competitorRemoval(const Match &match, int slot)
{
    return CompetitorEdit{slot, std::make_shared<const TKilpailija>(match.Kilpailijat[slot]),
                          std::make_shared<const TKilpailija>(), match.KilpNumeroLaskuri,
                          match.KilpNumeroLaskuri};
}

// Before and after both start as the free slot's record, and the texts are then set on after. The
// counter moves to the next number when there is one and otherwise stays.
std::optional<TeamEdit> teamCreation(const Match &match, const QString &storedName,
                                     const QString &group, const QString &member1,
                                     const QString &member2, const QString &member3)
{
    const int slot = match.VapaaJoukkuePaikka();
    if (slot == 0)
        return std::nullopt;
    TeamEdit edit{slot, match.Joukkueet[slot], match.Joukkueet[slot], match.KilpNumeroLaskuri,
                  match.nextNumber().value_or(match.KilpNumeroLaskuri)};
    TJoukkue &t = edit.after;
    t.JoukkNimi.setText(storedName);
    t.Laji.setText(group);
    t.Kilpailija[1].setText(member1);
    t.Kilpailija[2].setText(member2);
    t.Kilpailija[3].setText(member3);
    return edit;
}

// Changing a team leaves the counter as it is.
TeamEdit teamChange(const Match &match, int slot, const TJoukkue &after)
{
    return TeamEdit{slot, match.Joukkueet[slot], after, match.KilpNumeroLaskuri,
                    match.KilpNumeroLaskuri};
}

// Returns nullopt for a slot or discipline out of range, or when the card is already in the asked
// state. The edit records the current scores, which the check compares against when a check is
// being set.
std::optional<CardCheckEdit> cardCheck(const Match &match, int slot, DisciplineIndex d,
                                       bool checked)
{
    if (!validSlot(slot, Match::MaxCompetitors) || d < 1 || d > DisciplineCount ||
        match.checks.isChecked(slot, d) == checked)
        return std::nullopt;
    return CardCheckEdit{CompetitorRef::of(match, slot), d, !checked, checked,
                         DisciplineScores::of(match.Kilpailijat[slot], d)};
}

// Empty for an unchecked card; otherwise the refusal message for it.
QString checkedCardRefusal(const Match &match, int slot, DisciplineIndex d)
{
    if (!match.checks.isChecked(slot, d))
        return {};
    return checkedRefusal(match.Kilpailijat[slot], d);
}

} // namespace karvio
