// Merging an edit into the match as the server holds it, card by card.
#include "shared/recordmerge.h"

#include "edit/overloaded.h"
#include "model/match.h"

#include <QCoreApplication>

namespace karvio {

namespace {

// Fields of the record as a whole; forEachRegistrationField visits them with discipline 0.
constexpr std::array<RegistrationField, 3> WholeRecordFields{
    RegistrationField::Name, RegistrationField::Club, RegistrationField::Nationality};
// Also visited with discipline 0, after the whole-record fields.
constexpr std::array<RegistrationField, 4> AggregateFields{
    RegistrationField::BBPConventional, RegistrationField::BBPProduction,
    RegistrationField::SBPConventional, RegistrationField::SBPProduction};
// Visited once for each discipline 1..DisciplineCount, so one walk makes 3 + 4 + 5 ×
// DisciplineCount calls.
constexpr std::array<RegistrationField, 5> DisciplineFields{
    RegistrationField::Shoots, RegistrationField::Class, RegistrationField::Gun,
    RegistrationField::Model, RegistrationField::Caliber};

// Every registration field the edit layer knows, with its discipline (0 for
// the fields of the whole record).
template <typename F> void forEachRegistrationField(F &&f)
{
    for (const RegistrationField field : WholeRecordFields)
        f(field, DisciplineIndex(0));
    for (const RegistrationField field : AggregateFields)
        f(field, DisciplineIndex(0));
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        for (const RegistrationField field : DisciplineFields)
            f(field, d);
    }
}

// The four builders fill MergeResult in field order: verdict, edit, theirs, why.
MergeResult invalid(const QString &why)
{
    return {MergeVerdict::Invalid, {}, {}, why};
}

MergeResult conflict(MatchEdit theirs, const QString &why)
{
    return {MergeVerdict::Conflict, {}, std::move(theirs), why};
}

MergeResult apply(MatchEdit edit)
{
    return {MergeVerdict::Apply, std::move(edit), {}, {}};
}

MergeResult alreadyThere()
{
    return {MergeVerdict::AlreadyThere, {}, {}, {}};
}

// The competitor is the one the edit was made for: the same number in a
// used slot. A rename since does not make them another competitor.
std::optional<MergeResult> identityCheck(const Match &current, const CompetitorRef &ref)
{
    // The range check comes before Kilpailijat is indexed; every merge of a competitor-bound edit
    // passes through here first.
    if (ref.slot < 1 || ref.slot > Match::MaxCompetitors)
        return invalid(QStringLiteral("There is no competitor slot %1.").arg(ref.slot));
    const TKilpailija &record = current.Kilpailijat[ref.slot];
    // The slot is free, or it holds another Kilpnumero. The conflict's theirs has the same record
    // as before and after, and an unmoved counter, so on its own it changes nothing; it only
    // carries what the slot holds.
    if (record.isFree() || record.Kilpnumero != ref.number) {
        // What the slot holds now, whole.
        const auto now = std::make_shared<const TKilpailija>(record);
        return conflict(CompetitorEdit{ref.slot, now, now, current.KilpNumeroLaskuri,
                                       current.KilpNumeroLaskuri},
                        QStringLiteral("No. %1 %2 is no longer in slot %3.")
                            .arg(ref.number)
                            .arg(ref.name.text())
                            .arg(ref.slot));
    }
    // None means the competitor is still there and the caller goes on.
    return std::nullopt;
}

MergeResult merge(const Match &current, const ScoreEdit &e)
{
    if (auto refused = identityCheck(current, e.competitor))
        return *refused;
    // The discipline is checked only after the identity, so a vanished competitor is reported as a
    // conflict even with a bad discipline.
    if (e.discipline < 1 || e.discipline > DisciplineCount)
        return invalid(QStringLiteral("There is no discipline %1.").arg(e.discipline));
    const TKilpailija &record = current.Kilpailijat[e.competitor.slot];
    const DisciplineScores now = DisciplineScores::of(record, e.discipline);
    // The reference is rebuilt from the current match, so a name changed elsewhere travels with
    // the applied edit.
    const CompetitorRef ref = CompetitorRef::of(current, e.competitor.slot);
    // The whole card must equal the edit's before for a plain apply, not just the fields the edit
    // changes.
    if (now == e.before)
        return apply(ScoreEdit{ref, e.discipline, e.before, e.after});
    // Only fields the edit changes (before differs from after) are compared with the card.
    // Example: the edit sets K from 20 to 22, and another PC set K to 22 and also changed S: now
    // differs from before, but K matches, so the verdict is AlreadyThere.
    bool holdsAfter = true;
    for (int f = 0; f < DisciplineScores::FieldCount; ++f) {
        if (!e.before.sameField(e.after, f) && !now.sameField(e.after, f))
            holdsAfter = false;
    }
    if (holdsAfter)
        return alreadyThere();
    // The other PC's side runs from what this edit found to what the card holds now.
    return conflict(ScoreEdit{ref, e.discipline, e.before, now},
                    QStringLiteral("The %1 card of No. %2 %3 was changed on another PC.")
                        .arg(discipline(e.discipline).codeText())
                        .arg(ref.number)
                        .arg(ref.name.text()));
}

MergeResult merge(const Match &current, const RegistrationEdit &e)
{
    if (auto refused = identityCheck(current, e.competitor))
        return *refused;
    const TKilpailija &record = current.Kilpailijat[e.competitor.slot];
    // Unlike a score card, only the fields the edit names are compared. Untouched registration
    // fields never cause a conflict.
    bool holdsBefore = true;
    bool holdsAfter = true;
    RegistrationEdit theirs{CompetitorRef::of(current, e.competitor.slot), {}};
    // With no changes, both flags stay true and the edit applies, because holdsBefore is tested
    // first.
    for (const RegistrationChange &c : e.changes) {
        // Only per-discipline fields need a discipline in range. A bad one ends the merge at once,
        // even after earlier changes were read.
        if (perDiscipline(c.field) && (c.discipline < 1 || c.discipline > DisciplineCount))
            return invalid(QStringLiteral("There is no discipline %1.").arg(c.discipline));
        const QByteArray now = registrationValue(record, c.field, c.discipline);
        holdsBefore = holdsBefore && now == c.before;
        holdsAfter = holdsAfter && now == c.after;
        // theirs gets one change for each of the edit's changes, from the edit's before to the
        // current value, even where the two are equal.
        theirs.changes.push_back({c.field, c.discipline, c.before, now});
    }
    // Every named field must still hold its before; one mismatch falls through to the after test.
    if (holdsBefore)
        return apply(RegistrationEdit{theirs.competitor, e.changes});
    if (holdsAfter)
        return alreadyThere();
    return conflict(std::move(theirs),
                    QStringLiteral("The registration of No. %1 %2 was changed on another PC.")
                        .arg(theirs.competitor.number)
                        .arg(theirs.competitor.name.text()));
}

MergeResult merge(const Match &current, const CompetitorEdit &e)
{
    // A missing before or after record is refused as Invalid, with the same message as a bad slot.
    if (e.slot < 1 || e.slot > Match::MaxCompetitors || !e.before || !e.after)
        return invalid(QStringLiteral("There is no competitor slot %1.").arg(e.slot));
    const TKilpailija &record = current.Kilpailijat[e.slot];
    // Numbers are the server's: a record edit never moves its counter, not
    // even down when a creation is taken back.
    const qint32 counter = current.KilpNumeroLaskuri;
    // Whole records are compared. Any difference in the slot, even in a card the edit did not
    // touch, makes a conflict unless the slot already equals after.
    if (record == *e.before)
        return apply(CompetitorEdit{e.slot, e.before, e.after, counter, counter});
    if (record == *e.after)
        return alreadyThere();
    return conflict(CompetitorEdit{e.slot, e.before, std::make_shared<const TKilpailija>(record),
                                   counter, counter},
                    QStringLiteral("Competitor slot %1 was changed on another PC.").arg(e.slot));
}

MergeResult merge(const Match &current, const TeamEdit &e)
{
    // Teams have no identity check: the slot is judged by comparing the whole record.
    if (e.slot < 1 || e.slot > Match::MaxTeams)
        return invalid(QStringLiteral("There is no team slot %1.").arg(e.slot));
    const TJoukkue &record = current.Joukkueet[e.slot];
    const qint32 counter = current.KilpNumeroLaskuri;
    if (record == e.before)
        return apply(TeamEdit{e.slot, e.before, e.after, counter, counter});
    if (record == e.after)
        return alreadyThere();
    return conflict(TeamEdit{e.slot, e.before, record, counter, counter},
                    QStringLiteral("Team slot %1 was changed on another PC.").arg(e.slot));
}

MergeResult merge(const Match &current, const CardCheckEdit &e)
{
    if (auto refused = identityCheck(current, e.competitor))
        return *refused;
    if (e.discipline < 1 || e.discipline > DisciplineCount)
        return invalid(QStringLiteral("There is no discipline %1.").arg(e.discipline));
    // The current tick decides first, so a card already in the wanted state is AlreadyThere,
    // whatever its scores.
    const bool now = current.checks.isChecked(e.competitor.slot, e.discipline);
    if (now == e.after)
        return alreadyThere();
    const CompetitorRef ref = CompetitorRef::of(current, e.competitor.slot);
    const DisciplineScores scores =
        DisciplineScores::of(current.Kilpailijat[e.competitor.slot], e.discipline);
    // A tick is of the scores the official compared with the paper card: on
    // a card another PC changed since, it would vouch for scores nobody
    // checked.
    if (e.after && !(scores == e.scores))
        return conflict(ScoreEdit{ref, e.discipline, e.scores, scores},
                        QStringLiteral("The %1 card of No. %2 %3 was changed on another PC.")
                            .arg(discipline(e.discipline).codeText())
                            .arg(ref.number)
                            .arg(ref.name.text()));
    // Whoever made the last tick or took it off: no conflict to decide.
    return apply(CardCheckEdit{ref, e.discipline, now, e.after, scores});
}

MergeResult merge(const Match &current, const MatchInfoEdit &e)
{
    // Match information is compared as one value; any difference from before and after is a
    // conflict.
    if (current.info == e.before)
        return apply(e);
    if (current.info == e.after)
        return alreadyThere();
    return conflict(MatchInfoEdit{e.before, current.info},
                    QStringLiteral("The match information was changed on another PC."));
}

} // namespace

MergeResult mergeEdit(const Match &current, const MatchEdit &edit)
{
    // std::visit calls the merge overload for the edit's own alternative.
    MergeResult result = std::visit([&current](const auto &e) { return merge(current, e); }, edit);
    // Only an Apply of an edit that is not itself a tick goes on to be tested against checked
    // cards.
    if (result.verdict != MergeVerdict::Apply || std::holds_alternative<CardCheckEdit>(edit))
        return result;
    // An edit that fits the record but not a checked card of it.
    const EditScope scope = scopeOf(result.edit);
    const bool competitor = scope.kind == EditScope::Kind::Scores ||
                            scope.kind == EditScope::Kind::Registration ||
                            scope.kind == EditScope::Kind::Competitor;
    // Only score, registration and whole-competitor edits can touch a ticked card. A slot with an
    // empty check mask has nothing to guard.
    if (!competitor || current.checks.mask(scope.slot) == 0)
        return result;
    // A non-empty text from checkEdit turns the Apply into Checked, carrying that text as why.
    if (QString why = checkEdit(current, result.edit); !why.isEmpty()) {
        // An edit without a discipline (scope.discipline 0, such as a whole record) names the
        // lowest checked discipline. Example: ticks on 2 and 4 give card 2, and the loop stops
        // there.
        DisciplineIndex card = scope.discipline;
        for (DisciplineIndex d = 1; card == 0 && d <= DisciplineCount; ++d) {
            if (current.checks.isChecked(scope.slot, d))
                card = d;
        }
        MergeResult checked{MergeVerdict::Checked, {}, {}, why};
        checked.checkedCard = card;
        return checked;
    }
    return result;
}

std::optional<MatchEdit> rebasedEdit(const Match &current, const MatchEdit &yours, QString *why)
{
    // Sets why, if one was given, and yields no edit.
    const auto gone = [why](const CompetitorRef &ref) -> std::optional<MatchEdit> {
        if (why)
            *why = QCoreApplication::translate("karvio::RecordMerge",
                                               "No. %1 %2 is no longer in the match.")
                       .arg(ref.number)
                       .arg(ref.name.text());
        return std::nullopt;
    };
    // The same test as identityCheck: a slot in range, used, with the edit's Kilpnumero.
    const auto present = [&current](const CompetitorRef &ref) {
        if (ref.slot < 1 || ref.slot > Match::MaxCompetitors)
            return false;
        const TKilpailija &record = current.Kilpailijat[ref.slot];
        return !record.isFree() && record.Kilpnumero == ref.number;
    };
    // Cleared first, so an empty why with no edit means the card already holds your values.
    if (why)
        why->clear();
    std::optional<MatchEdit> rebased = std::visit(
        Overloaded{
            [&](const ScoreEdit &e) -> std::optional<MatchEdit> {
                if (!present(e.competitor))
                    return gone(e.competitor);
                const TKilpailija &record = current.Kilpailijat[e.competitor.slot];
                // The new before is what the card holds now, so the other PC's values are what
                // gets written over.
                return ScoreEdit{CompetitorRef::of(current, e.competitor.slot), e.discipline,
                                 DisciplineScores::of(record, e.discipline), e.after};
            },
            [&](const RegistrationEdit &e) -> std::optional<MatchEdit> {
                if (!present(e.competitor))
                    return gone(e.competitor);
                const TKilpailija &record = current.Kilpailijat[e.competitor.slot];
                RegistrationEdit mine{CompetitorRef::of(current, e.competitor.slot), {}};
                for (const RegistrationChange &c : e.changes) {
                    // A change is kept only when registrationChange yields one against the current
                    // record.
                    if (auto change = registrationChange(record, c.field, c.discipline, c.after))
                        mine.changes.push_back(*change);
                }
                return mine;
            },
            [&](const CompetitorEdit &e) -> std::optional<MatchEdit> {
                // There is no check of who holds the slot: the whole record in it now becomes
                // before. A missing after gives no edit and leaves why empty.
                if (e.slot < 1 || e.slot > Match::MaxCompetitors || !e.after)
                    return std::nullopt;
                return CompetitorEdit{e.slot,
                                      std::make_shared<const TKilpailija>(
                                          current.Kilpailijat[e.slot]),
                                      e.after, current.KilpNumeroLaskuri,
                                      current.KilpNumeroLaskuri};
            },
            [&](const TeamEdit &e) -> std::optional<MatchEdit> {
                if (e.slot < 1 || e.slot > Match::MaxTeams)
                    return std::nullopt;
                return TeamEdit{e.slot, current.Joukkueet[e.slot], e.after,
                                current.KilpNumeroLaskuri, current.KilpNumeroLaskuri};
            },
            [&](const MatchInfoEdit &e) -> std::optional<MatchEdit> {
                // Match information always rebases, from what the match holds now to your after.
                return MatchInfoEdit{current.info, e.after};
            },
            [&](const CardCheckEdit &e) -> std::optional<MatchEdit> {
                // A tick vouches for the scores the official compared with the
                // paper card; the card holds others now.
                if (why)
                    *why = QCoreApplication::translate(
                               "karvio::RecordMerge",
                               "The %1 card of No. %2 %3 was changed on another PC: compare it "
                               "with the paper card again, then tick it.")
                               .arg(discipline(e.discipline).codeText())
                               .arg(e.competitor.number)
                               .arg(e.competitor.name.text());
                // A tick is never rebased; why asks for the paper card to be compared again.
                return std::nullopt;
            },
        },
        yours);
    // An edit equal to what the match holds is dropped; why stays clear in that case.
    if (rebased && !changesSomething(*rebased))
        return std::nullopt;
    return rebased;
}

bool isRegistration(const MatchEdit &edit)
{
    const auto *e = std::get_if<CompetitorEdit>(&edit);
    // Both records are needed, a free slot before and a used one after, and a counter that rose.
    // The merges here copy the counter to both sides, so their results never count as
    // registrations.
    return e && e->before && e->after && e->before->isFree() && !e->after->isFree() &&
           e->counterAfter > e->counterBefore;
}

bool isTeamCreation(const MatchEdit &edit)
{
    const auto *e = std::get_if<TeamEdit>(&edit);
    // Any move of the counter counts here, either way.
    return e && e->before.isFree() && !e->after.isFree() && e->counterAfter != e->counterBefore;
}

TKilpailija registeredRecord(const CompetitorEdit &registration, const TKilpailija &freeSlot,
                             qint32 number)
{
    // The record starts from the server's free slot, so every field the registration left as in
    // its own free slot keeps the server's value.
    TKilpailija record = freeSlot;
    record.Kilpnumero = number;
    const TKilpailija &before = *registration.before;
    const TKilpailija &after = *registration.after;
    // Only fields whose after differs from the registration's own before are written.
    forEachRegistrationField([&](RegistrationField field, DisciplineIndex d) {
        const QByteArray value = registrationValue(after, field, d);
        if (value != registrationValue(before, field, d))
            setRegistrationValue(record, field, d, value);
    });
    // Score cards follow the same rule, whole card by whole card.
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        const DisciplineScores scores = DisciplineScores::of(after, d);
        if (!(scores == DisciplineScores::of(before, d)))
            scores.storeInto(record, d);
    }
    return record;
}

TJoukkue createdTeam(const TeamEdit &creation, const TJoukkue &freeSlot)
{
    TJoukkue team = freeSlot;
    const TJoukkue &before = creation.before;
    const TJoukkue &after = creation.after;
    // The name is always taken over; the number, the Laji and each member only when the creation
    // changed them.
    if (!(after.JoukkNumero == before.JoukkNumero))
        team.JoukkNumero = after.JoukkNumero;
    team.JoukkNimi = after.JoukkNimi;
    if (!(after.Laji == before.Laji))
        team.Laji = after.Laji;
    // Members are read from indexes 1..3.
    for (int m = 1; m <= 3; ++m) {
        if (!(after.Kilpailija[m] == before.Kilpailija[m]))
            team.Kilpailija[m] = after.Kilpailija[m];
    }
    return team;
}

std::optional<MatchEdit> competitorSync(const Match &local, int slot, const TKilpailija &server)
{
    const TKilpailija &mine = local.Kilpailijat[slot];
    // Equal records need no edit.
    if (mine == server)
        return std::nullopt;
    // Finer edits are tried only when both slots are used and hold the same Kilpnumero; otherwise
    // the whole record is replaced.
    if (!mine.isFree() && !server.isFree() && mine.Kilpnumero == server.Kilpnumero) {
        const CompetitorRef ref = CompetitorRef::of(local, slot);
        // One card only.
        std::optional<DisciplineIndex> card;
        bool oneCard = true;
        TKilpailija probe = mine;
        // Each differing card is stored into probe. oneCard turns false at the second one.
        // Example: cards 2 and 5 differ, so card ends as 5 and oneCard is false.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const DisciplineScores theirs = DisciplineScores::of(server, d);
            if (theirs == DisciplineScores::of(mine, d))
                continue;
            oneCard = oneCard && !card;
            card = d;
            theirs.storeInto(probe, d);
        }
        // probe equals server only if nothing outside the differing card differs, such as a
        // registration field.
        if (card && oneCard && probe == server)
            return ScoreEdit{ref, *card, DisciplineScores::of(mine, *card),
                             DisciplineScores::of(server, *card)};
        // Registration fields only.
        if (!card) {
            RegistrationEdit e{ref, {}};
            forEachRegistrationField([&](RegistrationField field, DisciplineIndex d) {
                const QByteArray now = registrationValue(mine, field, d);
                const QByteArray then = registrationValue(server, field, d);
                if (now != then) {
                    setRegistrationValue(probe, field, d, then);
                    e.changes.push_back({field, d, now, then});
                }
            });
            if (probe == server)
                return e;
        }
    }
    // The fallback is the whole record, from mine to server, with the counter unmoved.
    return CompetitorEdit{slot, std::make_shared<const TKilpailija>(mine),
                          std::make_shared<const TKilpailija>(server), local.KilpNumeroLaskuri,
                          local.KilpNumeroLaskuri};
}

std::vector<MatchEdit> checkSync(const Match &local, int slot, quint32 serverMask, bool unchecks)
{
    std::vector<MatchEdit> edits;
    if (slot < 1 || slot > Match::MaxCompetitors)
        return edits;
    // This CardChecks holds only the server's mask, set for this one slot.
    CardChecks server;
    server.setMask(slot, serverMask);
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        const bool mine = local.checks.isChecked(slot, d);
        const bool theirs = server.isChecked(slot, d);
        // Only cards where the two sides differ qualify. With unchecks, only those the server has
        // unticked; without, only those it has ticked. Example: ticks on {1,3} here and {3,4} on
        // the server give an untick of 1 in one pass and a tick of 4 in the other.
        if (mine != theirs && theirs != unchecks)
            edits.push_back(CardCheckEdit{CompetitorRef::of(local, slot), d, mine, theirs,
                                          DisciplineScores::of(local.Kilpailijat[slot], d)});
    }
    return edits;
}

} // namespace karvio
