// How an edit meets the match as the server holds it after another PC's
// change: a table of (the edit, what the other PC changed meanwhile) with the
// verdict and the record that results; the edits that bring a local record
// to the server's; the record a registration puts into the server's free slot.
#include "model/match.h"
#include "shared/recordmerge.h"
#include "shared/sharedtypes.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

// No. 37 Virtanen Kari in slot 1 with an FPP card and a BBPR card; No. 38
// Aho Antti in slot 2; slot 3 free with counts an old file left; team 1.
std::unique_ptr<Match> fixture()
{
    // Each call builds a new match, so every row and test starts from the same state and can build
    // it again for comparison, as the Apply and Conflict branches below do.
    auto match = std::make_unique<Match>();
    // The counter starts at 36, so the two competitors created next get the numbers 37 and 38; the
    // message checked at the end of the file relies on 38.
    match->KilpNumeroLaskuri = 36;
    match->createCompetitor(QStringLiteral("Virtanen Kari"), QStringLiteral("HyMAS"),
                            QStringLiteral("FIN"));
    match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("LahAS"),
                            QStringLiteral("FIN"));
    // Kana and Yhteensa are kept equal here and in setCard, so every card's total equals its first
    // count, the same shape card() gives its edits.
    TKilpailija &k = match->Kilpailijat[1];
    k.Lajit[FPP] = k.Lajit[BBPR] = true;
    k.Kana[FPP] = 5;
    k.Yhteensa[FPP] = 5;
    k.Kana[BBPR] = 4;
    k.Yhteensa[BBPR] = 4;
    // Slot 3 holds no competitor but keeps a count and a club; the free-slot row of
    // syncAtTheFinestGrain registers into this slot, and the record that comes in must still hold
    // them.
    match->Kilpailijat[3].Kana[FPP] = 7;
    match->Kilpailijat[3].Seura.setBytes("Vanha"sv);
    // Team 1 gets members 1 and 2 and leaves member 3 empty; the team rows and rebasedOverTheirs
    // write only member 3.
    match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                      QStringLiteral("Virtanen Kari"), QStringLiteral("Aho Antti"), QString());
    return match;
}

// Edit that sets the first count and the total of one card to chicken, with before read from m as
// it is now; applied, card(m, 1, FPP, 9) must give the same record as setCard(m, 1, FPP, 9), which
// the first table row checks.
ScoreEdit card(const Match &m, int slot, DisciplineIndex d, qint32 chicken)
{
    ScoreEdit e{CompetitorRef::of(m, slot), d, DisciplineScores::of(m.Kilpailijat[slot], d), {}};
    e.after = e.before;
    e.after.counts[0] = chicken;
    e.after.total = chicken;
    return e;
}

// Writes a card straight into the match with no edit; the table uses it both for the other PC's
// change and to build the expected match.
void setCard(Match &m, int slot, DisciplineIndex d, qint32 chicken)
{
    m.Kilpailijat[slot].Kana[d] = chicken;
    m.Kilpailijat[slot].Yhteensa[d] = chicken;
}

// Registration edit carrying a single change, the club of the competitor in slot set to text, made
// from the record as it stands in m.
RegistrationEdit club(const Match &m, int slot, const char *text)
{
    RegistrationEdit e{CompetitorRef::of(m, slot), {}};
    e.changes.push_back(*registrationChange(m.Kilpailijat[slot], RegistrationField::Club, 0, text));
    return e;
}

// One table row; expected is empty for every verdict but Apply, and only the Apply branch calls
// it.
struct Case {
    const char *name;
    std::function<MatchEdit(const Match &)> mine; // made on the match as both PCs had it
    std::function<void(Match &)> theirs;          // what the other PC changed meanwhile
    MergeVerdict verdict;
    std::function<void(Match &)> expected; // the match after mine, for Apply
};

// Built once on the first call; the data function names rows by position and the test looks its
// row up again by that index, so the order of rows ties the two together.
const std::vector<Case> &cases()
{
    static const std::vector<Case> table{
        {"same card, nothing changed since",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); }, [](Match &) {},
         MergeVerdict::Apply, [](Match &m) { setCard(m, 1, FPP, 9); }},
        {"another card of the same competitor changed",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { setCard(m, 1, BBPR, 8); }, MergeVerdict::Apply,
         [](Match &m) {
             // Theirs first, then mine, on a fresh fixture: the order the server sees them,
             // compared with the server after the merged edit is applied.
             setCard(m, 1, BBPR, 8);
             setCard(m, 1, FPP, 9);
         }},
        {"the competitor renamed meanwhile",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { m.Kilpailijat[1].Nimi.setBytes("Virtanen Karl"sv); }, MergeVerdict::Apply,
         [](Match &m) {
             m.Kilpailijat[1].Nimi.setBytes("Virtanen Karl"sv);
             setCard(m, 1, FPP, 9);
         }},
        {"the same card already holds the new value",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { setCard(m, 1, FPP, 9); },
         MergeVerdict::AlreadyThere,
         {}},
        {"the same card changed to something else",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { setCard(m, 1, FPP, 8); },
         MergeVerdict::Conflict,
         {}},
        {"the same card, another field of it",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { m.Kilpailijat[1].f[1][FPP].setBytes("10"sv); },
         MergeVerdict::Conflict,
         {}},
        {"the competitor left the slot",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { m.removeCompetitor(1); },
         MergeVerdict::Conflict,
         {}},
        {"club changed, a card changed meanwhile",
         [](const Match &m) -> MatchEdit { return club(m, 2, "OSA"); },
         [](Match &m) { setCard(m, 2, FPP, 3); }, MergeVerdict::Apply,
         [](Match &m) {
             setCard(m, 2, FPP, 3);
             m.Kilpailijat[2].Seura.setBytes("OSA"sv);
         }},
        {"club changed to the same club on both",
         [](const Match &m) -> MatchEdit { return club(m, 2, "OSA"); },
         [](Match &m) { m.Kilpailijat[2].Seura.setBytes("OSA"sv); },
         MergeVerdict::AlreadyThere,
         {}},
        {"club changed to another club",
         [](const Match &m) -> MatchEdit { return club(m, 2, "OSA"); },
         [](Match &m) { m.Kilpailijat[2].Seura.setBytes("PoSA"sv); },
         MergeVerdict::Conflict,
         {}},
        {"competitor removed, untouched since",
         [](const Match &m) -> MatchEdit { return competitorRemoval(m, 2); }, [](Match &) {},
         MergeVerdict::Apply, [](Match &m) { m.removeCompetitor(2); }},
        {"competitor removed, a card typed meanwhile",
         [](const Match &m) -> MatchEdit { return competitorRemoval(m, 2); },
         [](Match &m) { setCard(m, 2, FPP, 3); },
         MergeVerdict::Conflict,
         {}},
        {"team member changed, another team created meanwhile",
         [](const Match &m) -> MatchEdit {
             // Mine changes only member 3 of team 1; the other PC only creates a new team, so the
             // two are expected to apply together.
             TJoukkue after = m.Joukkueet[1];
             after.Kilpailija[3].setBytes("Nieminen Olli"sv);
             return teamChange(m, 1, after);
         },
         [](Match &m) {
             m.createTeam(QStringLiteral("Vaasa FP"), QStringLiteral("FP"), {}, {}, {});
         },
         MergeVerdict::Apply,
         [](Match &m) {
             // Repeats theirs exactly, so the new team ends up as it did on the server before
             // mine's member 3 is written.
             m.createTeam(QStringLiteral("Vaasa FP"), QStringLiteral("FP"), {}, {}, {});
             m.Joukkueet[1].Kilpailija[3].setBytes("Nieminen Olli"sv);
         }},
        {"team member changed on both",
         [](const Match &m) -> MatchEdit {
             TJoukkue after = m.Joukkueet[1];
             after.Kilpailija[3].setBytes("Nieminen Olli"sv);
             return teamChange(m, 1, after);
         },
         [](Match &m) { m.Joukkueet[1].Kilpailija[3].setBytes("Laine Pekka"sv); },
         MergeVerdict::Conflict,
         {}},
        {"match information, changed elsewhere meanwhile",
         [](const Match &m) -> MatchEdit {
             // Mine changes only KilpPaikka and theirs only KilpJohtaja, yet the row expects
             // Conflict: match information is merged as one whole, not field by field like a
             // competitor's cards.
             MatchInfo after = m.info;
             after.KilpPaikka = QStringLiteral("Vaasa");
             return MatchInfoEdit{m.info, after};
         },
         [](Match &m) { m.info.KilpJohtaja = QStringLiteral("Laine Pekka"); },
         MergeVerdict::Conflict,
         {}},
        {"card checked on the other PC meanwhile",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { m.checks.set(1, FPP, true); }, MergeVerdict::Checked, {}},
        {"undo of a card checked on the other PC meanwhile",
         [](const Match &m) -> MatchEdit {
             // Mine took back a 9 that both PCs had seen.
             ScoreEdit e = card(m, 1, FPP, 9);
             // Swapping makes an undo: before is the 9, after the fixture's 5; theirs holds the 9
             // and ticks the card, so the undo meets a checked card and the row expects Checked.
             std::swap(e.before, e.after);
             return e;
         },
         [](Match &m) {
             setCard(m, 1, FPP, 9);
             m.checks.set(1, FPP, true);
         },
         MergeVerdict::Checked, {}},
        {"another card checked meanwhile",
         [](const Match &m) -> MatchEdit { return card(m, 1, FPP, 9); },
         [](Match &m) { m.checks.set(1, BBPR, true); }, MergeVerdict::Apply,
         [](Match &m) {
             setCard(m, 1, FPP, 9);
             m.checks.set(1, BBPR, true);
         }},
        {"removal of a competitor with a checked card",
         [](const Match &m) -> MatchEdit { return competitorRemoval(m, 1); },
         [](Match &m) { m.checks.set(1, BBPR, true); }, MergeVerdict::Checked, {}},
        {"club of a competitor with a checked card",
         [](const Match &m) -> MatchEdit { return club(m, 1, "OSA"); },
         [](Match &m) { m.checks.set(1, FPP, true); }, MergeVerdict::Apply,
         [](Match &m) {
             m.Kilpailijat[1].Seura.setBytes("OSA"sv);
             m.checks.set(1, FPP, true);
         }},
        {"tick, the same card ticked meanwhile",
         [](const Match &m) -> MatchEdit { return *cardCheck(m, 1, FPP, true); },
         [](Match &m) { m.checks.set(1, FPP, true); }, MergeVerdict::AlreadyThere, {}},
        // The tick vouches for the scores the official saw, not for 8.
        {"tick, the card changed meanwhile",
         [](const Match &m) -> MatchEdit { return *cardCheck(m, 1, FPP, true); },
         [](Match &m) { setCard(m, 1, FPP, 8); }, MergeVerdict::Conflict, {}},
        {"tick, another card changed meanwhile",
         [](const Match &m) -> MatchEdit { return *cardCheck(m, 1, FPP, true); },
         [](Match &m) { setCard(m, 1, BBPR, 8); }, MergeVerdict::Apply,
         [](Match &m) {
             setCard(m, 1, BBPR, 8);
             m.checks.set(1, FPP, true);
         }},
        {"untick, another card changed meanwhile",
         [](const Match &m) -> MatchEdit {
             // Swapped, the edit goes from ticked to unticked; theirs ticks FPP so before matches
             // the server, and the expected match, with no tick on FPP, shows the untick applies
             // beside the other card's change.
             CardCheckEdit e = *cardCheck(m, 1, FPP, true);
             std::swap(e.before, e.after);
             return e;
         },
         [](Match &m) {
             m.checks.set(1, FPP, true);
             setCard(m, 1, BBPR, 8);
         },
         MergeVerdict::Apply, [](Match &m) { setCard(m, 1, BBPR, 8); }},
        {"no such discipline",
         [](const Match &m) -> MatchEdit {
             // A discipline index with no card in the match; the row expects Invalid, and nothing
             // more is checked for it.
             ScoreEdit e = card(m, 1, FPP, 9);
             e.discipline = 19;
             return e;
         },
         [](Match &) {},
         MergeVerdict::Invalid,
         {}},
    };
    return table;
}

// Compares only these five parts of two matches; anything else a Match holds is not looked at by
// the tests that use this.
bool sameMatch(const Match &a, const Match &b)
{
    return a.Kilpailijat == b.Kilpailijat && a.Joukkueet == b.Joukkueet &&
           a.KilpNumeroLaskuri == b.KilpNumeroLaskuri && a.info == b.info &&
           a.checks == b.checks;
}

} // namespace

class TestRecordMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row carries only its index, so the case's functions never pass through QTest's data
    // columns.
    void mergeAtTheGrainOfTheEdit_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << int(i);
    }

    void mergeAtTheGrainOfTheEdit()
    {
        QFETCH(int, index);
        const Case &c = cases()[std::size_t(index)];
        auto server = fixture();
        // Mine is made before theirs runs, so its before values are the match both PCs started
        // from.
        const MatchEdit mine = c.mine(*server);
        c.theirs(*server);
        // Copy of the server after theirs and before the merge, kept apart from server, which the
        // Apply branch writes to.
        const auto theirsOnly = std::make_unique<Match>(*server);

        const MergeResult result = mergeEdit(*server, mine);
        QCOMPARE(result.verdict, c.verdict);
        switch (c.verdict) {
        case MergeVerdict::Apply: {
            // The merged edit, not mine, must fit and be applied; checkEdit returns empty text
            // when it fits, otherwise the reason printed on failure.
            QVERIFY2(checkEdit(*server, result.edit).isEmpty(),
                     qPrintable(checkEdit(*server, result.edit)));
            applyEdit(*server, result.edit);
            auto expected = fixture();
            c.expected(*expected);
            QVERIFY(sameMatch(*server, *expected));
            break;
        }
        case MergeVerdict::Conflict: {
            QVERIFY(!result.why.isEmpty());
            // Their value is what the server holds: taken as an edit from
            // what mine found, it brings the match as it was to theirs.
            auto before = fixture();
            // When the server's value fits the shared starting match it must reproduce the other
            // PC's state: for a card only that discipline's scores are compared, for anything else
            // the whole match.
            if (checkEdit(*before, result.theirs).isEmpty()) {
                applyEdit(*before, result.theirs);
                const EditScope scope = scopeOf(result.theirs);
                if (scope.kind == EditScope::Kind::Scores)
                    QCOMPARE(
                        DisciplineScores::of(before->Kilpailijat[scope.slot], scope.discipline),
                        DisciplineScores::of(theirsOnly->Kilpailijat[scope.slot],
                                             scope.discipline));
                else
                    QVERIFY(sameMatch(*before, *theirsOnly));
            } else {
                // The competitor is gone: theirs shows the slot as it is now.
                const auto *now = std::get_if<CompetitorEdit>(&result.theirs);
                // For the row where the competitor left slot 1, theirs is a competitor edit whose
                // after must equal the slot as the server holds it now.
                QVERIFY(now && *now->after == theirsOnly->Kilpailijat[now->slot]);
            }
            break;
        }
        case MergeVerdict::Checked:
            // Nothing to write; the card is named for the reason.
            QVERIFY(!result.why.isEmpty());
            // All three Checked rows concern slot 1, so the named card is looked up there; it must
            // be a real discipline index and ticked on the server.
            QVERIFY(result.checkedCard >= 1 && result.checkedCard <= DisciplineCount);
            QVERIFY(theirsOnly->checks.isChecked(1, result.checkedCard));
            break;
        // For these verdicts the verdict itself is the whole expectation.
        case MergeVerdict::AlreadyThere:
        case MergeVerdict::Invalid:
            break;
        }
    }

    // The server's ticks brought into the local match: those taken off
    // before the record, the new ones after it, so that a card the server
    // unchecked, changed and checked again comes in whole.
    void ticksBroughtInAroundTheRecord()
    {
        // Local has FPP ticked; the server instead changed FPP to 8 and ticked BBPR, so the FPP
        // tick must come off, the record come in, then the BBPR tick go on.
        auto local = fixture();
        local->checks.set(1, FPP, true);
        auto server = fixture();
        setCard(*server, 1, FPP, 8);
        server->checks.set(1, BBPR, true);
        const auto bring = [&local](const MatchEdit &edit) {
            QVERIFY2(checkEdit(*local, edit).isEmpty(), qPrintable(checkEdit(*local, edit)));
            applyEdit(*local, edit);
        };
        // With true the sync gives the ticks the server no longer has, here one for FPP; with
        // false below, the new ones, here one for BBPR.
        const std::vector<MatchEdit> off = checkSync(*local, 1, server->checks.mask(1), true);
        QCOMPARE(off.size(), std::size_t(1));
        for (const MatchEdit &e : off)
            bring(e);
        // With FPP still ticked the record would not come in.
        const std::optional<MatchEdit> record =
            competitorSync(*local, 1, server->Kilpailijat[1]);
        QVERIFY(record);
        bring(*record);
        const std::vector<MatchEdit> on = checkSync(*local, 1, server->checks.mask(1), false);
        QCOMPARE(on.size(), std::size_t(1));
        for (const MatchEdit &e : on)
            bring(e);
        QVERIFY(sameMatch(*local, *server));
        // Once in step, both directions come back empty, so syncing again writes nothing.
        QVERIFY(checkSync(*local, 1, server->checks.mask(1), true).empty());
        QVERIFY(checkSync(*local, 1, server->checks.mask(1), false).empty());
    }

    // What the server holds, brought into the local match at the finest
    // grain: one card, the registration, or the whole record.
    void syncAtTheFinestGrain_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("kind");
        QTest::newRow("one card") << 0 << int(EditScope::Kind::Scores);
        QTest::newRow("club and name") << 1 << int(EditScope::Kind::Registration);
        QTest::newRow("two cards") << 2 << int(EditScope::Kind::Competitor);
        QTest::newRow("a card and the club") << 3 << int(EditScope::Kind::Competitor);
        QTest::newRow("another competitor in the slot") << 4 << int(EditScope::Kind::Competitor);
        QTest::newRow("registered into a free slot") << 5 << int(EditScope::Kind::Competitor);
        QTest::newRow("a byte no edit knows") << 6 << int(EditScope::Kind::Competitor);
    }

    void syncAtTheFinestGrain()
    {
        QFETCH(int, change);
        QFETCH(int, kind);
        auto local = fixture();
        // Only the free-slot row works on slot 3; every other row changes the record of slot 1.
        const int slot = change == 5 ? 3 : 1;
        // The server record starts as a copy of the local one, so each row differs only by what
        // its case sets.
        TKilpailija server = local->Kilpailijat[slot];
        switch (change) {
        case 0:
            server.Sika[FPP] = 3;
            break;
        case 1:
            server.Seura.setBytes("OSA"sv);
            server.Nimi.setBytes("Virtanen Karl"sv);
            break;
        case 2:
            server.Sika[FPP] = 3;
            server.Sika[BBPR] = 3;
            break;
        case 3:
            server.Sika[FPP] = 3;
            server.Seura.setBytes("OSA"sv);
            break;
        case 4:
            // A fresh, empty record with another number and name: a different competitor, not a
            // change to No. 37.
            server = TKilpailija();
            server.Kilpnumero = 40;
            server.Nimi.setBytes("Nieminen Olli"sv);
            break;
        case 5:
            server.Kilpnumero = 39;
            server.Nimi.setBytes("Laine Pekka"sv);
            break;
        case 6:
            // Varattu1 is a field no finer edit changes, so only the whole record can carry it.
            server.Varattu1.setBytes("x"sv);
            break;
        }
        const std::optional<MatchEdit> edit = competitorSync(*local, slot, server);
        QVERIFY(edit);
        // The kind is the finest scope covering every difference: one card gives Scores, club and
        // name together give Registration, anything wider gives Competitor.
        QCOMPARE(int(scopeOf(*edit).kind), kind);
        QVERIFY2(checkEdit(*local, *edit).isEmpty(), qPrintable(checkEdit(*local, *edit)));
        applyEdit(*local, *edit);
        QVERIFY(local->Kilpailijat[slot] == server);
        // Even when the record brings number 39 or 40, the local number counter stays as the
        // fixture set it.
        QCOMPARE(local->KilpNumeroLaskuri, fixture()->KilpNumeroLaskuri);
        // A second sync of the same record finds nothing left to bring in.
        QVERIFY(!competitorSync(*local, slot, server));
    }

    // The server's free slot keeps what an old file left in it; the number
    // is the server's; the fields the registration set are taken.
    void registrationIntoTheServersSlot()
    {
        auto local = fixture();
        // A new competitor registered on the local match; isRegistration must tell it apart from
        // the re-creation that the inverse of a removal gives.
        const std::optional<CompetitorEdit> creation = competitorCreation(
            *local, QStringLiteral("Laine Pekka"), QStringLiteral("SeSA"), QStringLiteral("SWE"));
        QVERIFY(creation);
        QVERIFY(isRegistration(*creation));
        QVERIFY(!isRegistration(competitorRemoval(*local, 1)));
        QVERIFY(!isRegistration(inverse(competitorRemoval(*local, 1))));

        TKilpailija serverSlot;
        serverSlot.Kana[BBPR] = 2;
        serverSlot.Maa.setBytes("NOR"sv);
        // Slot and number 512 come from the server side; name, club and country come from the
        // registration, so SWE replaces the slot's NOR while its BBPR count of 2 stays.
        const TKilpailija made = registeredRecord(*creation, serverSlot, 512);
        QCOMPARE(made.Kilpnumero, 512);
        QCOMPARE(made.Nimi.view(), "Laine Pekka"sv);
        QCOMPARE(made.Seura.view(), "SeSA"sv);
        QCOMPARE(made.Maa.view(), "SWE"sv);
        QCOMPARE(made.Kana[BBPR], 2);
        // What the local slot held and the edit left alone is not carried over.
        QCOMPARE(made.Kana[FPP], 0);

        const std::optional<TeamEdit> team =
            teamCreation(*local, QStringLiteral("Vaasa FP"), QStringLiteral("FP"),
                         QStringLiteral("Aho Antti"), {}, {});
        QVERIFY(team && isTeamCreation(*team));
        TJoukkue freeTeam;
        freeTeam.Kilpailija[2].setBytes("Old"sv);
        // Member 2, which the creation left empty, keeps the free team's Old; name, discipline and
        // member 1 are taken from the creation.
        const TJoukkue t = createdTeam(*team, freeTeam);
        QCOMPARE(t.JoukkNimi.view(), "Vaasa FP"sv);
        QCOMPARE(t.Laji.view(), "FP"sv);
        QCOMPARE(t.Kilpailija[1].view(), "Aho Antti"sv);
        QCOMPARE(t.Kilpailija[2].view(), "Old"sv);
    }

    // "Save mine over it": the edit made here, put on the card as the other
    // PC left it, merges as an edit that applies and leaves the card as
    // this PC wanted it; nothing when the card holds it already or the
    // competitor is gone.
    void rebasedOverTheirs_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("score card changed there") << 0;
        QTest::newRow("club changed there") << 1;
        QTest::newRow("team changed there") << 2;
        QTest::newRow("match information changed there") << 3;
    }
    void rebasedOverTheirs()
    {
        QFETCH(int, which);
        // base and server start equal; mine is made on base and the other PC's change goes on
        // server, so mine's before no longer matches and the first merge is a Conflict.
        const auto base = fixture();
        auto server = fixture();
        MatchEdit mine;
        switch (which) {
        case 0:
            mine = card(*base, 1, FPP, 9);
            setCard(*server, 1, FPP, 6);
            break;
        case 1:
            mine = club(*base, 2, "Mine");
            server->Kilpailijat[2].Seura.setBytes("Theirs"sv);
            break;
        case 2: {
            TJoukkue team = base->Joukkueet[1];
            team.Kilpailija[3].setBytes("Mine"sv);
            mine = teamChange(*base, 1, team);
            server->Joukkueet[1].Kilpailija[3].setBytes("Theirs"sv);
            break;
        }
        default: {
            MatchInfo info = base->info;
            info.KilpPaikka = QStringLiteral("Mine");
            mine = MatchInfoEdit{base->info, info};
            server->info.KilpPaikka = QStringLiteral("Theirs");
            break;
        }
        }
        QCOMPARE(mergeEdit(*server, mine).verdict, MergeVerdict::Conflict);
        // rebasedEdit gives mine restated from the server's current value; merged again, it must
        // apply.
        const std::optional<MatchEdit> rebased = rebasedEdit(*server, mine);
        QVERIFY(rebased);
        const MergeResult merged = mergeEdit(*server, *rebased);
        QCOMPARE(merged.verdict, MergeVerdict::Apply);
        applyEdit(*server, merged.edit);
        // The wanted result is mine applied straight to a fresh fixture, as if no other PC had
        // written; only the four parts the rows touch are compared.
        auto wanted = fixture();
        applyEdit(*wanted, mine);
        QVERIFY(server->Kilpailijat[1] == wanted->Kilpailijat[1]);
        QVERIFY(server->Kilpailijat[2] == wanted->Kilpailijat[2]);
        QVERIFY(server->Joukkueet[1] == wanted->Joukkueet[1]);
        QVERIFY(server->info == wanted->info);
        // Done: nothing is left to write over.
        QVERIFY(!rebasedEdit(*server, mine));
    }

    void nothingToRebaseOntoAGoneCompetitor()
    {
        const auto base = fixture();
        auto server = fixture();
        const MatchEdit mine = card(*base, 2, FPP, 9);
        // The removal goes on the server without a merge, so slot 2 is empty when rebasing is
        // tried.
        applyEdit(*server, competitorRemoval(*server, 2));
        QString why;
        QVERIFY(!rebasedEdit(*server, mine, &why));
        // The reason must name the competitor by number and name, the 38 the fixture's counter
        // gave Aho Antti.
        QVERIFY2(why.contains(QStringLiteral("No. 38 Aho Antti")), qPrintable(why));
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestRecordMerge)
#include "tst_recordmerge.moc"
