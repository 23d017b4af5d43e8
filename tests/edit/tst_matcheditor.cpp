// The edit layer on its own: each kind of edit applied, refused when what it
// found no longer holds, undone and redone, with the match and the signals
// checked against the writes the windows made before edits existed; the
// history's order, the modes that leave Modified alone, and the words the
// history window shows.
#include "edit/editdescription.h"
#include "edit/historycodec.h"
#include "edit/matcheditor.h"
#include "model/match.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

using Kind = EditScope::Kind;

// Virtanen Kari (No. 37, slot 1) shoots BBPR and SBPS; Aho Antti (No. 38,
// slot 2); slot 3 is free but keeps counts an old file left in it. Team 1
// "Lahti BBP" is used; team 2 is free, keeping the group and members of a
// removed team.
std::unique_ptr<Match> fixture()
{
    auto match = std::make_unique<Match>();
    // Set to 36 so the two competitors created below get numbers 37 and 38. The team created after
    // them takes 39, so a competitor created by a case gets 40, as describe_data expects.
    match->KilpNumeroLaskuri = 36;
    match->createCompetitor(QStringLiteral("Virtanen Kari"), QStringLiteral("HyMAS"),
                            QStringLiteral("FIN"));
    match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("LahAS"),
                            QStringLiteral("FIN"));
    TKilpailija &k = match->Kilpailijat[1];
    k.Lajit[BBPR] = k.Lajit[SBPS] = true;
    // These four counts are DisciplineScores::counts[0..3] in this order, Kana first and Passi
    // last. The ram cases type counts[3], which is Passi, and 5+4+3+3 gives the total of 15.
    // describe_data therefore expects "ram 3 → 4".
    k.Kana[BBPR] = 5;
    k.Sika[BBPR] = 4;
    k.Kalkkuna[BBPR] = 3;
    k.Passi[BBPR] = 3;
    k.Yhteensa[BBPR] = 15;
    // f[1] and f[2] are shootOffs[0] and shootOffs[1] of the scores, as the "shoot-offs cleared"
    // case's make and expected pair them.
    k.f[1][SBPS].setBytes("10"sv);
    k.f[2][SBPS].setBytes("p"sv);
    // Slot 3 is where "competitor created" puts its competitor (its scope names slot 3). The edit
    // and createCompetitor must agree on what becomes of a count already lying there, because
    // sameMatch compares every slot.
    match->Kilpailijat[3].Kana[FPP] = 7;
    // Lands in team slot 1 and, per describe_data, takes the next number from KilpNumeroLaskuri.
    match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                      QStringLiteral("Virtanen Kari"), QStringLiteral("Aho Antti"), QString());
    // Team slot 2 is free but not blank. "team created" fills it, and its spoil changes a member
    // here, so the creation's before must cover the whole record, leftovers included.
    TJoukkue &freed = match->Joukkueet[2];
    freed.Laji.setBytes("FP"sv);
    freed.Kilpailija[1].setBytes("Aho Antti"sv);
    // describe_data expects this place as the before side of "place Hyvinkää → Vaasa".
    match->info.KilpPaikka = QStringLiteral("Hyvinkää");
    // Cleared after building, so every test starts from an unmodified match and can see whether an
    // edit, undo or remote edit marks it.
    match->setModified(false);
    return match;
}

// Compares the parts of a Match that the edits touch: records, teams, the number counter, match
// information and card checks. The modified flag is left out and checked apart where it matters.
bool sameMatch(const Match &a, const Match &b)
{
    return a.Kilpailijat == b.Kilpailijat && a.Joukkueet == b.Joukkueet &&
           a.KilpNumeroLaskuri == b.KilpNumeroLaskuri && a.info == b.info && a.checks == b.checks;
}

// before is the slot's current scores for d, and after is a copy that `change` alters. A `change`
// that does nothing gives an edit whose before equals its after, which the tests use as an edit
// that changes nothing.
ScoreEdit scoreEdit(const Match &match, int slot, DisciplineIndex d,
                    const std::function<void(DisciplineScores &)> &change)
{
    ScoreEdit e{CompetitorRef::of(match, slot), d, {}, {}};
    e.before = DisciplineScores::of(match.Kilpailijat[slot], d);
    e.after = e.before;
    change(e.after);
    return e;
}

RegistrationEdit registrationEdit(
    const Match &match, int slot,
    std::initializer_list<std::tuple<RegistrationField, DisciplineIndex, QByteArray>> fields)
{
    // Only fields for which registrationChange gives a change go into the edit, so it can hold
    // fewer changes than were listed.
    RegistrationEdit e{CompetitorRef::of(match, slot), {}};
    for (const auto &[field, d, value] : fields) {
        if (auto change = registrationChange(match.Kilpailijat[slot], field, d, value))
            e.changes.push_back(*change);
    }
    return e;
}

// One kind of edit: how a window builds it, the write the window made
// before there were edits, a change of the match that leaves the edit's
// "before" behind, and what the edit announces.
struct Case {
    // The row name in the data-driven tests.
    const char *name;
    // Always called on a fixture as built, so its before matches the fixture.
    std::function<MatchEdit(const Match &)> make;
    // Applied to a fresh fixture, it gives the match the edit must produce.
    std::function<void(Match &)> expected;
    // Applied after make, it leaves the match in a state the edit's before no longer describes.
    // Each test that uses it expects the edit to be refused.
    std::function<void(Match &)> spoil;
    // What the edited signal's notice must carry for this edit.
    EditScope scope;
};

const std::vector<Case> &cases()
{
    // Built once and kept for the whole run. Rows are taken by position too: describe_data uses
    // indices 0 to 13, and the damaged-history data uses index 0. Reordering the table changes
    // what those rows test.
    static const std::vector<Case> table{
        {"ram typed",
         [](const Match &m) {
             return scoreEdit(m, 1, BBPR, [](DisciplineScores &s) {
                 // Passi goes from 3 to 4 and the total from 15 to 16, as the window wrote both.
                 s.counts[3] = 4;
                 s.total = 16;
             });
         },
         [](Match &m) {
             m.Kilpailijat[1].Passi[BBPR] = 4;
             m.Kilpailijat[1].Yhteensa[BBPR] = 16;
         },
         [](Match &m) { m.Kilpailijat[1].Passi[BBPR] = 9; }, EditScope{Kind::Scores, 1, BBPR}},
        {"ram typed, slot given to another competitor",
         [](const Match &m) {
             // The total is left as it was, so only the count differs from the before.
             return scoreEdit(m, 1, BBPR, [](DisciplineScores &s) { s.counts[3] = 4; });
         },
         [](Match &m) { m.Kilpailijat[1].Passi[BBPR] = 4; },
         [](Match &m) {
             // The slot is emptied and reused by another competitor whose Passi is set back to 3.
             // The count matches the edit's before, so only the CompetitorRef taken by scoreEdit
             // tells the two apart.
             m.removeCompetitor(1);
             m.createCompetitor(QStringLiteral("Nieminen Olli"), {}, {});
             m.Kilpailijat[1].Passi[BBPR] = 3;
         },
         EditScope{Kind::Scores, 1, BBPR}},
        {"shoot-offs cleared",
         [](const Match &m) {
             return scoreEdit(m, 1, SBPS, [](DisciplineScores &s) {
                 // Clearing both texts turns "10" and "p" into empty fields. describe_data shows
                 // them as "(empty)".
                 s.shootOffs[0].clear();
                 s.shootOffs[1].clear();
             });
         },
         [](Match &m) {
             m.Kilpailijat[1].f[1][SBPS].clear();
             m.Kilpailijat[1].f[2][SBPS].clear();
         },
         [](Match &m) { m.Kilpailijat[1].f[2][SBPS].setBytes("9"sv); },
         EditScope{Kind::Scores, 1, SBPS}},
        {"discipline ticked",
         [](const Match &m) {
             return registrationEdit(m, 2, {{RegistrationField::Shoots, FPP, "1"}});
         },
         [](Match &m) { m.Kilpailijat[2].Lajit[FPP] = true; },
         // Renamed since: the edit is about another name.
         [](Match &m) { m.Kilpailijat[2].Nimi.setBytes("Aho Arto"sv); },
         EditScope{Kind::Registration, 2, 0}},
        {"renamed with club and nationality",
         [](const Match &m) {
             // "SWEDEN" goes in whole. The expected match holds "SWE", so the edit keeps only the
             // three characters a nationality holds.
             return registrationEdit(m, 1,
                                     {{RegistrationField::Name, 0, "Virtanen Karl"},
                                      {RegistrationField::Club, 0, "SeSA"},
                                      {RegistrationField::Nationality, 0, "SWEDEN"}});
         },
         [](Match &m) {
             TKilpailija &k = m.Kilpailijat[1];
             k.Nimi.setBytes("Virtanen Karl"sv);
             k.Seura.setBytes("SeSA"sv);
             k.Maa.setBytes("SWE"sv);
         },
         [](Match &m) { m.Kilpailijat[1].Seura.setBytes("PoSA"sv); },
         EditScope{Kind::Registration, 1, 0}},
        {"conventional chosen",
         [](const Match &m) {
             // Two fields in one edit: conventional is set and production cleared together.
             return registrationEdit(m, 1,
                                     {{RegistrationField::BBPConventional, 0, "1"},
                                      {RegistrationField::BBPProduction, 0, "0"}});
         },
         [](Match &m) {
             m.Kilpailijat[1].BBPCAggr = true;
             m.Kilpailijat[1].BBPPAggr = false;
         },
         [](Match &m) { m.Kilpailijat[1].BBPCAggr = !m.Kilpailijat[1].BBPCAggr; },
         EditScope{Kind::Registration, 1, 0}},
        {"gun typed",
         [](const Match &m) {
             // The expected match holds the first ten characters, "Ruger Supe", so the edit cuts
             // the gun text to ten bytes.
             return registrationEdit(m, 1,
                                     {{RegistrationField::Gun, BBPR, "Ruger Super Blackhawk"}});
         },
         [](Match &m) { m.Kilpailijat[1].Aseet[BBPR].Ase.setBytes("Ruger Supe"sv); },
         [](Match &m) { m.Kilpailijat[1].Aseet[BBPR].Ase.setBytes("Colt"sv); },
         EditScope{Kind::Registration, 1, 0}},
        {"competitor created",
         [](const Match &m) -> MatchEdit {
             // competitorCreation gives an optional and is dereferenced unchecked. With the
             // fixture's free slot 3 it is expected to give an edit.
             return *competitorCreation(m, QStringLiteral("Nieminen Olli"), QStringLiteral("HyMAS"),
                                        QStringLiteral("FIN"));
         },
         [](Match &m) {
             m.createCompetitor(QStringLiteral("Nieminen Olli"), QStringLiteral("HyMAS"),
                                QStringLiteral("FIN"));
         },
         // A team made since took a number.
         [](Match &m) { m.KilpNumeroLaskuri += 1; }, EditScope{Kind::Competitor, 3, 0}},
        {"competitor removed", [](const Match &m) -> MatchEdit { return competitorRemoval(m, 1); },
         [](Match &m) { m.removeCompetitor(1); }, [](Match &m) { m.Kilpailijat[1].Kana[BBPR] = 6; },
         EditScope{Kind::Competitor, 1, 0}},
        {"team created",
         [](const Match &m) -> MatchEdit {
             // Goes into free team slot 2, as the scope says. Only one member is named, so members
             // 2 and 3 are empty.
             return *teamCreation(m, QStringLiteral("Vaasa FP"), QStringLiteral("FP"),
                                  QStringLiteral("Aho Antti"), QString(), QString());
         },
         [](Match &m) {
             m.createTeam(QStringLiteral("Vaasa FP"), QStringLiteral("FP"),
                          QStringLiteral("Aho Antti"), QString(), QString());
         },
         [](Match &m) { m.Joukkueet[2].Kilpailija[2].setBytes("Virtanen Kari"sv); },
         EditScope{Kind::Team, 2, 0}},
        {"team member changed",
         [](const Match &m) -> MatchEdit {
             // teamChange takes the whole team record after the change and compares it with the
             // slot's current record.
             TJoukkue after = m.Joukkueet[1];
             after.Kilpailija[3].setBytes("Virtanen Kari"sv);
             return teamChange(m, 1, after);
         },
         [](Match &m) { m.Joukkueet[1].Kilpailija[3].setBytes("Virtanen Kari"sv); },
         [](Match &m) { m.Joukkueet[1].Laji.setBytes("SBP"sv); }, EditScope{Kind::Team, 1, 0}},
        {"team removed",
         [](const Match &m) -> MatchEdit {
             // A team counts as removed when its name and group are cleared. Its members stay in
             // the record, which is why the fixture's team 2 still lists "Aho Antti".
             TJoukkue after = m.Joukkueet[1];
             after.JoukkNimi.clear();
             after.Laji.clear();
             return teamChange(m, 1, after);
         },
         [](Match &m) {
             m.Joukkueet[1].JoukkNimi.clear();
             m.Joukkueet[1].Laji.clear();
         },
         [](Match &m) { m.Joukkueet[1].Kilpailija[1].clear(); }, EditScope{Kind::Team, 1, 0}},
        {"match information",
         [](const Match &m) -> MatchEdit {
             // A MatchInfoEdit carries the whole information before and after. Two fields change
             // here, and describe_data expects both to be listed.
             MatchInfo after = m.info;
             after.KilpPaikka = QStringLiteral("Vaasa");
             after.kaytossa(MatchGroup::FP) = true;
             return MatchInfoEdit{m.info, after};
         },
         [](Match &m) {
             m.info.KilpPaikka = QStringLiteral("Vaasa");
             m.info.kaytossa(MatchGroup::FP) = true;
         },
         [](Match &m) { m.info.KilpJohtaja = QStringLiteral("Laine Pekka"); },
         EditScope{Kind::MatchInformation, 0, 0}},
        {"card checked", [](const Match &m) -> MatchEdit { return *cardCheck(m, 1, BBPR, true); },
         [](Match &m) { m.checks.set(1, BBPR, true); },
         // Ticked or unticked since by another hand.
         [](Match &m) { m.checks.set(1, BBPR, !m.checks.isChecked(1, BBPR)); },
         EditScope{Kind::CardCheck, 1, BBPR}},
    };
    return table;
}

void addCaseRows()
{
    // Every data-driven test over cases() shares these rows: one per case, named after it and
    // carrying its index.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << static_cast<int>(i);
}

void compareNotice(const QList<QVariant> &signal, const EditScope &scope, EditCause cause)
{
    // The notice is the signal's first argument. Its scope is compared field by field, and then
    // the cause.
    const auto notice = signal.at(0).value<EditNotice>();
    QCOMPARE(notice.scope.kind, scope.kind);
    QCOMPARE(notice.scope.slot, scope.slot);
    QCOMPARE(notice.scope.discipline, scope.discipline);
    QCOMPARE(notice.cause, cause);
}

// Passed to MatchEditor as its clock so a history entry's time can be compared exactly. It also
// gives the history codec tests fixed times.
QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 6, 13), QTime(14, 5, 12));
}

} // namespace

class TestMatchEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy can record edited's EditNotice argument only once the type is registered with the
    // meta-type system.
    void initTestCase() { qRegisterMetaType<EditNotice>(); }

    void applyMakesTheWindowsWrite_data() { addCaseRows(); }
    void applyMakesTheWindowsWrite()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        auto expected = fixture();
        c.expected(*expected);
        // Made after `expected` was changed, and working on `match` alone. The fixed clock makes
        // the entry's time predictable.
        MatchEditor editor(*match, fixedClock);
        QSignalSpy edited(&editor, &MatchEditor::edited);
        int listened = 0;
        // The listener is set after the fixture, so it counts only what the edit sets off: exactly
        // one notification.
        match->setChangeListener([&listened] { ++listened; });

        QString refusal;
        // Record mode is the mode under which the edit must mark the match and enter the history.
        QVERIFY(editor.apply(c.make(*match), MatchEditor::Mode::Record, &refusal));
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        QVERIFY(sameMatch(*match, *expected));
        QVERIFY(match->isModified());
        QCOMPARE(listened, 1);
        QCOMPARE(edited.size(), 1);
        compareNotice(edited.at(0), c.scope, EditCause::Typed);
        QCOMPARE(editor.history().size(), std::size_t(1));
        QCOMPARE(editor.history().front().time, fixedClock());
        // One edit applied means one step to undo and nothing to redo.
        QVERIFY(editor.canUndo() && !editor.canRedo());
    }

    void refusedWhenBeforeNoLongerHolds_data() { addCaseRows(); }
    void refusedWhenBeforeNoLongerHolds()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        // Made before the spoil, as a window holds an edit built from what it showed.
        const MatchEdit edit = c.make(*match);
        c.spoil(*match);
        // Cleared again after the spoil, so a refused edit can be seen to leave the flag alone.
        match->setModified(false);
        // A copy of the spoiled match: a refused edit must leave every part equal to it.
        const auto spoiled = std::make_unique<Match>(*match);
        MatchEditor editor(*match);
        QSignalSpy edited(&editor, &MatchEditor::edited);

        QString refusal;
        QVERIFY(!editor.apply(edit, MatchEditor::Mode::Record, &refusal));
        QVERIFY(!refusal.isEmpty());
        QVERIFY(sameMatch(*match, *spoiled));
        QVERIFY(!match->isModified());
        QCOMPARE(edited.size(), 0);
        QVERIFY(!editor.canUndo());
    }

    void undoTakesItBackAndRedoMakesItAgain_data() { addCaseRows(); }
    void undoTakesItBackAndRedoMakesItAgain()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        const auto original = fixture();
        auto expected = fixture();
        c.expected(*expected);
        MatchEditor editor(*match);
        // Applied under the default mode. The flag is then cleared and the spy made, so only what
        // undo and redo do is seen.
        QVERIFY(editor.apply(c.make(*match)));
        match->setModified(false);
        QSignalSpy edited(&editor, &MatchEditor::edited);

        QString refusal;
        QVERIFY2(editor.undo(&refusal), qPrintable(refusal));
        QVERIFY(sameMatch(*match, *original));
        // Undo marks the match again, as a change the user has not saved.
        QVERIFY(match->isModified());
        QCOMPARE(edited.size(), 1);
        compareNotice(edited.at(0), c.scope, EditCause::Undo);
        QVERIFY(!editor.canUndo() && editor.canRedo());

        QVERIFY2(editor.redo(&refusal), qPrintable(refusal));
        QVERIFY(sameMatch(*match, *expected));
        QCOMPARE(edited.size(), 2);
        compareNotice(edited.at(1), c.scope, EditCause::Redo);
        QVERIFY(editor.canUndo() && !editor.canRedo());
        // Redo puts the one entry back rather than adding a second.
        QCOMPARE(editor.history().size(), std::size_t(1));
    }

    // An edit another PC made on a shared match: applied and announced as
    // remote, but nothing to undo here, no unsaved change and not sent on.
    void remoteEditAppliedButNotKept_data() { addCaseRows(); }
    void remoteEditAppliedButNotKept()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        auto expected = fixture();
        c.expected(*expected);
        MatchEditor editor(*match);
        QSignalSpy edited(&editor, &MatchEditor::edited);
        QSignalSpy applied(&editor, &MatchEditor::applied);
        QSignalSpy historyChanged(&editor, &MatchEditor::historyChanged);

        QString refusal;
        // applyRemote gets the same check as apply. This one holds, since the edit was made on
        // this very fixture.
        QVERIFY2(editor.applyRemote(c.make(*match), &refusal), qPrintable(refusal));
        QVERIFY(sameMatch(*match, *expected));
        // Nothing is marked modified, applied and historyChanged stay silent, and canUndo stays
        // false. A remote edit is neither saved from here nor sent back out.
        QVERIFY(!match->isModified());
        QCOMPARE(edited.size(), 1);
        compareNotice(edited.at(0), c.scope, EditCause::Remote);
        QCOMPARE(applied.size(), 0);
        QCOMPARE(historyChanged.size(), 0);
        QVERIFY(!editor.canUndo());

        // Checked like any edit.
        auto spoiled = fixture();
        // The edit is made on the fixture, then the fixture is spoiled, so the remote edit arrives
        // after a local change it did not know of.
        const MatchEdit late = c.make(*spoiled);
        c.spoil(*spoiled);
        const auto before = std::make_unique<Match>(*spoiled);
        MatchEditor other(*spoiled);
        QVERIFY(!other.applyRemote(late, &refusal));
        QVERIFY(!refusal.isEmpty());
        QVERIFY(sameMatch(*spoiled, *before));
    }

    // What a shared match sends: every local change as applied, undo and
    // redo as the edits they made.
    void appliedCarriesEveryLocalChange_data() { addCaseRows(); }
    void appliedCarriesEveryLocalChange()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        MatchEditor editor(*match);
        std::vector<std::pair<MatchEdit, EditCause>> sent;
        connect(&editor, &MatchEditor::applied,
                [&sent](const MatchEdit &e, EditCause cause) { sent.emplace_back(e, cause); });
        const MatchEdit edit = c.make(*match);
        // The four steps are the edit, its inverse typed in, an undo of that inverse and a redo of
        // it. Each must be sent once, in that order.
        QVERIFY(editor.apply(edit, MatchEditor::Mode::Correction));
        QVERIFY(editor.apply(inverse(edit)));
        QVERIFY(editor.undo());
        QVERIFY(editor.redo());
        QCOMPARE(sent.size(), std::size_t(4));
        const std::array<EditCause, 4> causes{EditCause::Typed, EditCause::Typed, EditCause::Undo,
                                              EditCause::Redo};
        // Even positions carry the edit and odd ones its inverse. The undo of the inverse sends
        // the edit itself, and the redo sends the inverse again. Each is compared by its
        // encodeEdit bytes.
        for (std::size_t i = 0; i < sent.size(); ++i) {
            QCOMPARE(sent[i].second, causes[i]);
            QCOMPARE(historycodec::encodeEdit(sent[i].first),
                     historycodec::encodeEdit(i % 2 == 0 ? edit : inverse(edit)));
        }
        // An edit that changes nothing is not sent.
        QVERIFY(editor.apply(ScoreEdit{CompetitorRef::of(*match, 2), FPP, {}, {}}));
        QCOMPARE(sent.size(), std::size_t(4));
    }

    // One edit alone, and the match information, in the history's byte form.
    void singleEditBytesRoundTrip_data() { addCaseRows(); }
    void singleEditBytesRoundTrip()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        const MatchEdit edit = c.make(*match);
        // Decoding and encoding again must give the same bytes, so no field is lost or altered on
        // the way.
        const QByteArray bytes = historycodec::encodeEdit(edit);
        MatchEdit read;
        QVERIFY(historycodec::decodeEdit(bytes, &read));
        QCOMPARE(historycodec::encodeEdit(read), bytes);
        // The decoded edit must still apply to a fresh fixture and give the case's expected match.
        applyEdit(*match, read);
        auto expected = fixture();
        c.expected(*expected);
        QVERIFY(sameMatch(*match, *expected));
        // Both one byte too few and one byte too many are refused, so the decoder must use every
        // byte and no more.
        QVERIFY(!historycodec::decodeEdit(bytes.left(bytes.size() - 1), &read));
        QVERIFY(!historycodec::decodeEdit(bytes + "x", &read));

        MatchInfo info = match->info;
        // Two fields set away from their defaults, so the information round trip covers more than
        // the fixture's place.
        info.KilpPvm = QStringLiteral("12.-13.6.2026");
        info.laukaukset(MatchGroup::SBR) = 40;
        MatchInfo readInfo;
        QVERIFY(historycodec::decodeMatchInfo(historycodec::encodeMatchInfo(info), &readInfo));
        QVERIFY(readInfo == info);
        // A short arbitrary byte string must be refused.
        QVERIFY(!historycodec::decodeMatchInfo(QByteArray::fromHex("0001ff"), &readInfo));
    }

    // Undo is checked like any edit: after a change the history does not
    // know of, it is refused and the history stays as it was.
    void undoRefusedWhenChangedSince_data() { addCaseRows(); }
    void undoRefusedWhenChangedSince()
    {
        QFETCH(int, index);
        const Case &c = cases()[static_cast<std::size_t>(index)];
        auto match = fixture();
        MatchEditor editor(*match);
        QVERIFY(editor.apply(c.make(*match)));
        // The same change as the spoil, made on what the edit left.
        const auto afterEdit = std::make_unique<Match>(*match);
        c.spoil(*match);
        // The spoil must really change what the edit left. Otherwise the refusal below would prove
        // nothing.
        QVERIFY(!sameMatch(*match, *afterEdit));
        const auto changed = std::make_unique<Match>(*match);
        QSignalSpy edited(&editor, &MatchEditor::edited);

        QString refusal;
        QVERIFY(!editor.undo(&refusal));
        QVERIFY(!refusal.isEmpty());
        QVERIFY(sameMatch(*match, *changed));
        QCOMPARE(edited.size(), 0);
        // The refused undo keeps the entry where it was, so it can still be undone once the change
        // is taken back.
        QVERIFY(editor.canUndo() && !editor.canRedo());
    }

    void historyOrderAndUndoToHere()
    {
        auto match = fixture();
        const auto original = fixture();
        MatchEditor editor(*match);
        const std::array<qint32, 3> rams{4, 5, 6};
        // Passi goes 4, 5, 6 in three separate entries.
        for (const qint32 ram : rams) {
            // Each typed into the box anew.
            editor.seal();
            QVERIFY(editor.apply(
                scoreEdit(*match, 1, BBPR, [ram](DisciplineScores &s) { s.counts[3] = ram; })));
        }
        QCOMPARE(editor.history().size(), std::size_t(3));
        // The ram ends at 6 after the third edit.
        QCOMPARE(match->Kilpailijat[1].Passi[BBPR], 6);

        // Undo to the second: the second and third go, the first stays.
        QVERIFY(editor.undoTo(1));
        QCOMPARE(match->Kilpailijat[1].Passi[BBPR], 4);
        QCOMPARE(editor.history().size(), std::size_t(1));
        // The two entries undone can be redone. The first redo brings back the second entry's 5.
        QCOMPARE(editor.redoable().size(), std::size_t(2));
        QVERIFY(editor.redo());
        QCOMPARE(match->Kilpailijat[1].Passi[BBPR], 5);

        // A new edit ends what could be redone.
        QVERIFY(
            editor.apply(scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) { s.counts[0] = 9; })));
        // Typing a new edit after undo drops both entries that could have been redone.
        QVERIFY(!editor.canRedo());
        // undoTo(0) undoes everything down to the fixture.
        QVERIFY(editor.undoTo(0));
        QVERIFY(sameMatch(*match, *original));

        QSignalSpy historyReset(&editor, &MatchEditor::historyReset);
        editor.clearHistory();
        QVERIFY(!editor.canUndo() && !editor.canRedo());
        // Clearing announces a reset of the history once, and leaves nothing to undo or redo.
        QCOMPARE(historyReset.size(), 1);
    }

    // The modes a window uses where no unsaved change was ever marked.
    void modesLeaveModifiedAlone()
    {
        auto match = fixture();
        MatchEditor editor(*match);
        int listened = 0;
        // Counts notifications, to show that neither mode below sets one off.
        match->setChangeListener([&listened] { ++listened; });

        // Unmarked mode still changes the match and enters the history, but leaves Modified unset
        // and the listener silent.
        QVERIFY(
            editor.apply(scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) { s.counts[0] = 8; }),
                         MatchEditor::Mode::Unmarked));
        QCOMPARE(match->Kilpailijat[1].Kana[BBPR], 8);
        QVERIFY(!match->isModified());
        QCOMPARE(listened, 0);
        QCOMPARE(editor.history().size(), std::size_t(1));

        QVERIFY(
            editor.apply(registrationEdit(*match, 1, {{RegistrationField::BBPProduction, 0, "0"}}),
                         MatchEditor::Mode::Correction));
        QVERIFY(!match->Kilpailijat[1].BBPPAggr);
        QVERIFY(!match->isModified());
        // The history still holds one entry after the correction.
        QCOMPARE(editor.history().size(), std::size_t(1));

        // An edit that changes nothing marks the match where the window always
        // did, and leaves nothing to undo.
        QVERIFY(editor.apply(teamChange(*match, 1, match->Joukkueet[1])));
        QVERIFY(match->isModified());
        QCOMPARE(listened, 1);
        QCOMPARE(editor.history().size(), std::size_t(1));
    }

    // Typing "14" into a box makes one edit of "1" and "14"; the next box, a
    // choice clicked twice, or typing after the box was left makes its own.
    void typingIntoOneBoxIsOneEdit_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("ram");
        // Each row is its tag, the entries expected afterwards, and Passi's value at the end.
        QTest::newRow("one box") << 1 << 14;
        QTest::newRow("box left between") << 2 << 14;
        QTest::newRow("another field") << 2 << 1;
    }
    void typingIntoOneBoxIsOneEdit()
    {
        QFETCH(int, kept);
        QFETCH(int, ram);
        auto match = fixture();
        const auto original = fixture();
        MatchEditor editor(*match);
        // The "1" typed first: Passi goes 3 → 1, and the total 15 → 13.
        QVERIFY(editor.apply(scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) {
            s.counts[3] = 1;
            s.total = 13;
        })));
        if (QByteArray(QTest::currentDataTag()) == "box left between")
            editor.seal();
        // Either the "14" (Passi 14, total 15−3+14 = 26), or, in the "another field" row, Sika set
        // to 9, which leaves Passi at 1.
        QVERIFY(editor.apply(scoreEdit(*match, 1, BBPR, [&](DisciplineScores &s) {
            if (QByteArray(QTest::currentDataTag()) == "another field") {
                s.counts[2] = 9;
            } else {
                s.counts[3] = 14;
                s.total = 26;
            }
        })));
        QCOMPARE(editor.history().size(), std::size_t(kept));
        QCOMPARE(match->Kilpailijat[1].Passi[BBPR], ram);
        // Whether one entry or two were kept, undoing all of them must give back the fixture. A
        // merged entry therefore keeps the first edit's before.
        QVERIFY(editor.undoTo(0));
        QVERIFY(sameMatch(*match, *original));
    }

    void mergeOnlyTypingOfOneField()
    {
        auto match = fixture();
        MatchEditor editor(*match);
        // A gun typed and erased again leaves nothing to undo.
        QVERIFY(editor.apply(registrationEdit(*match, 1, {{RegistrationField::Gun, BBPR, "R"}})));
        // Erasing the gun text merges with typing it, and the merged edit changes nothing.
        QVERIFY(editor.apply(registrationEdit(*match, 1, {{RegistrationField::Gun, BBPR, ""}})));
        QVERIFY(!editor.canUndo());
        // A discipline ticked and unticked is two changes of the official's.
        QVERIFY(editor.apply(registrationEdit(*match, 2, {{RegistrationField::Shoots, FPP, "1"}})));
        // The tick and the untick of the Shoots box stay two entries.
        QVERIFY(editor.apply(registrationEdit(*match, 2, {{RegistrationField::Shoots, FPP, "0"}})));
        QCOMPARE(editor.history().size(), std::size_t(2));
        // The same row of another competitor is another edit.
        const MatchEdit first =
            scoreEdit(*match, 1, FPP, [](DisciplineScores &s) { s.counts[0] = 1; });
        const MatchEdit second =
            scoreEdit(*match, 2, FPP, [](DisciplineScores &s) { s.counts[0] = 1; });
        // The same scores of two different competitors do not merge.
        QVERIFY(!mergeEdits(first, second));
        // Two match-information edits are not merged even when they are identical.
        QVERIFY(!mergeEdits(MatchInfoEdit{match->info, match->info},
                            MatchInfoEdit{match->info, match->info}));
    }

    // A rename is announced with both names, so the pick lists can follow
    // an undo too.
    void renameAnnouncesBothNames()
    {
        auto match = fixture();
        MatchEditor editor(*match);
        QVERIFY(
            editor.apply(registrationEdit(*match, 2, {{RegistrationField::Name, 0, "Aho Arto"}})));
        // The spy is made after the rename, so its first record is the undo's notice.
        QSignalSpy edited(&editor, &MatchEditor::edited);
        QVERIFY(editor.undo());
        const auto notice = edited.at(0).at(0).value<EditNotice>();
        // After the undo, the name before is the one the rename set, and the name after is the
        // original.
        QCOMPARE(notice.nameBefore, QStringLiteral("Aho Arto"));
        QCOMPARE(notice.nameAfter, QStringLiteral("Aho Antti"));
        QCOMPARE(match->Kilpailijat[2].Nimi.view(), "Aho Antti"sv);
    }

    // The history kept in the recovery copy comes back edit for edit, with
    // its times, in its two stacks.
    void historyBytesRoundTrip()
    {
        const auto match = fixture();
        std::vector<HistoryEntry> done;
        std::vector<HistoryEntry> undone;
        // One entry per case, each a second after the last. The last entry is moved onto the redo
        // stack, so both stacks hold data.
        for (std::size_t i = 0; i < cases().size(); ++i)
            done.push_back({fixedClock().addSecs(qint64(i)), cases()[i].make(*match)});
        undone.push_back(done.back());
        done.pop_back();
        const QByteArray bytes = historycodec::encode(done, undone);

        std::vector<HistoryEntry> readDone;
        std::vector<HistoryEntry> readUndone;
        QString error;
        QVERIFY2(historycodec::decode(bytes, &readDone, &readUndone, &error), qPrintable(error));
        QCOMPARE(readDone.size(), done.size());
        QCOMPARE(readUndone.size(), undone.size());
        // Encoding what was read must give the same bytes back.
        QCOMPARE(historycodec::encode(readDone, readUndone), bytes);
        for (std::size_t i = 0; i < done.size(); ++i) {
            QCOMPARE(readDone[i].time, done[i].time);
            // The descriptions are compared because the edits are compared by their effects, not
            // by equality.
            QCOMPARE(karvio::describe(readDone[i].edit).change,
                     karvio::describe(done[i].edit).change);
            // Each edit read back still undoes what the original made.
            auto once = fixture();
            // Every case's edit was made on a fixture as built, not on the one before it. Each is
            // applied alone to a fresh fixture, and its read-back inverse must pass checkEdit and
            // restore that fixture.
            applyEdit(*once, done[i].edit);
            const auto expected = fixture();
            QVERIFY(checkEdit(*once, inverse(readDone[i].edit)).isEmpty());
            applyEdit(*once, inverse(readDone[i].edit));
            QVERIFY(sameMatch(*once, *expected));
        }

        // No history at all is an empty history.
        QVERIFY(historycodec::decode(QByteArray(), &readDone, &readUndone, &error));
        QVERIFY(readDone.empty() && readUndone.empty());
    }

    void damagedHistoryRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto match = fixture();
        // A one-entry history, cut or altered in the rows below.
        const QByteArray good = historycodec::encode({{fixedClock(), cases()[0].make(*match)}}, {});
        QTest::newRow("cut short") << good.left(good.size() - 3);
        QTest::newRow("trailing bytes") << good + QByteArray("x");
        // The first four bytes replaced while everything after them is kept.
        QTest::newRow("another format") << QByteArray("KRVX") + good.mid(4);
        // An edit of a kind this program does not know.
        QByteArray unknownKind;
        {
            QDataStream out(&unknownKind, QIODevice::WriteOnly);
            // The stream version is pinned, so QDateTime and the other values are written in one
            // known form.
            out.setVersion(QDataStream::Qt_6_4);
            // Written by hand with the fixed time and 99 where the edit's kind goes.
            out << quint32(0x4B525648) << quint16(1) << quint32(1) << fixedClock() << quint8(99)
                << quint32(0);
        }
        QTest::newRow("unknown kind of edit") << unknownKind;
        QTest::newRow("no bytes of a format") << QByteArray("nonsense");
    }
    void damagedHistoryRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        // Filled before the decode, so the test shows that a refused history leaves both stacks
        // empty rather than half read.
        std::vector<HistoryEntry> done{{fixedClock(), MatchInfoEdit{}}};
        std::vector<HistoryEntry> undone;
        QString error;
        QVERIFY(!historycodec::decode(bytes, &done, &undone, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(done.empty() && undone.empty());
    }

    void describe_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("change");
        // Describe joins the before and after values with a right arrow set between spaces.
        const QString arrow = QStringLiteral(" \u2192 ");
        auto row = [](const char *name, int i, const QString &subject, const QString &change) {
            QTest::newRow(name) << i << subject << change;
        };
        // Each row's second value is an index into cases(): 0 is "ram typed", 2 "shoot-offs
        // cleared", and so on, up to 13, "card checked".
        row("count", 0, "No. 37 Virtanen Kari", "BBPR ram 3" + arrow + "4");
        row("shoot-offs", 2, "No. 37 Virtanen Kari",
            "SBPS f1 10" + arrow + "(empty), f2 p" + arrow + "(empty)");
        row("discipline", 3, "No. 38 Aho Antti", "FPP shoots no" + arrow + "yes");
        row("rename", 4, "No. 37 Virtanen Kari",
            "name Virtanen Kari" + arrow + "Virtanen Karl, club HyMAS" + arrow +
                "SeSA, nationality FIN" + arrow + "SWE");
        // The team of the fixture took number 39.
        row("created", 7, "No. 40 Nieminen Olli", "created");
        row("removed", 8, "No. 37 Virtanen Kari", "removed");
        row("team created", 9, "Team Vaasa FP", "created");
        row("team member", 10, "Team Lahti BBP", "member 3 (empty)" + arrow + "Virtanen Kari");
        row("team removed", 11, "Team Lahti BBP", "removed");
        row("match information", 12, "Match information",
            QString::fromUtf8("place Hyvinkää") + arrow + "Vaasa, FP not shot" + arrow + "shot");
        row("card checked", 13, "No. 37 Virtanen Kari", "BBPR card checked");
    }
    void describe()
    {
        QFETCH(int, index);
        QFETCH(QString, subject);
        QFETCH(QString, change);
        const auto match = fixture();
        const EditDescription words =
            karvio::describe(cases()[static_cast<std::size_t>(index)].make(*match));
        QCOMPARE(words.subject, subject);
        QCOMPARE(words.change, change);
    }

    void describeUncheck()
    {
        auto match = fixture();
        // The tick is set straight on the match, so cardCheck has a checked card to take back.
        match->checks.set(1, SBPS, true);
        const EditDescription words = karvio::describe(*cardCheck(*match, 1, SBPS, false));
        QCOMPARE(words.subject, QStringLiteral("No. 37 Virtanen Kari"));
        QCOMPARE(words.change, QStringLiteral("SBPS card unchecked"));
    }

    // A checked card keeps its scores whatever way an edit would reach
    // them: typed, undone, redone, or through the whole record; the same
    // edits go through while it is not checked, and other cards are free.
    void checkedCardTakesNoScoreEdit_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("goesThrough");
        // Eight ways of reaching scores, each tried on an unchecked and a checked card, make 16
        // rows.
        const QStringList ways{"typed",           "undo",           "redo",
                               "shoot-off typed", "removed",        "record replaced",
                               "other card",      "nothing changed"};
        for (const bool checked : {false, true}) {
            for (const QString &way : ways) {
                // Every way goes through on an unchecked card. On a checked one only an edit of
                // another card, or one that changes nothing, goes through.
                const bool free = !checked || way == QLatin1String("other card") ||
                                  way == QLatin1String("nothing changed");
                QTest::addRow("%s, %s", checked ? "checked" : "unchecked", qPrintable(way))
                    << checked << way << free;
            }
        }
    }
    void checkedCardTakesNoScoreEdit()
    {
        QFETCH(bool, checked);
        QFETCH(QString, way);
        QFETCH(bool, goesThrough);
        auto match = fixture();
        MatchEditor editor(*match);
        const ScoreEdit ram =
            scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) { s.counts[3] = 4; });
        // Undo and redo take back or make again an edit typed before the tick.
        if (way == QLatin1String("undo") || way == QLatin1String("redo")) {
            // Applied before any tick, so undo and redo have an entry to work on.
            QVERIFY(editor.apply(ram));
            if (way == QLatin1String("redo"))
                QVERIFY(editor.undo());
        }
        // Ticked on another PC: the history here stays as it was.
        if (checked)
            QVERIFY(editor.applyRemote(*cardCheck(*match, 1, BBPR, true)));
        // Taken after the tick, so a refusal is checked against the ticked match.
        const auto before = std::make_unique<Match>(*match);
        // The slot-1 record as it stands now, shared as the before of a whole-record edit.
        const auto record = [&match] {
            return std::make_shared<const TKilpailija>(match->Kilpailijat[1]);
        };
        QString refusal;
        bool applied = false;
        if (way == QLatin1String("typed")) {
            applied = editor.apply(ram, MatchEditor::Mode::Record, &refusal);
        } else if (way == QLatin1String("undo")) {
            applied = editor.undo(&refusal);
        } else if (way == QLatin1String("redo")) {
            applied = editor.redo(&refusal);
        } else if (way == QLatin1String("shoot-off typed")) {
            applied = editor.apply(
                scoreEdit(*match, 1, BBPR,
                          [](DisciplineScores &s) { s.shootOffs[0].setText(QStringLiteral("9")); }),
                MatchEditor::Mode::Record, &refusal);
        } else if (way == QLatin1String("removed")) {
            applied =
                editor.apply(competitorRemoval(*match, 1), MatchEditor::Mode::Record, &refusal);
        } else if (way == QLatin1String("record replaced")) {
            // The whole record replaced with only BBPR's total changed, and the number counter
            // unchanged on both sides.
            auto after = std::make_shared<TKilpailija>(match->Kilpailijat[1]);
            after->Yhteensa[BBPR] = 40;
            applied = editor.apply(CompetitorEdit{1, record(), after, match->KilpNumeroLaskuri,
                                                  match->KilpNumeroLaskuri},
                                   MatchEditor::Mode::Record, &refusal);
        } else if (way == QLatin1String("other card")) {
            applied = editor.apply(
                scoreEdit(*match, 1, SBPS, [](DisciplineScores &s) { s.counts[0] = 9; }),
                MatchEditor::Mode::Record, &refusal);
        } else {
            // BBPR's scores left exactly as they are.
            applied = editor.apply(scoreEdit(*match, 1, BBPR, [](DisciplineScores &) {}),
                                   MatchEditor::Mode::Record, &refusal);
        }
        QCOMPARE(applied, goesThrough);
        if (goesThrough) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        } else {
            QVERIFY(sameMatch(*match, *before));
            // A refusal must say that the card is checked and name whose card it is.
            QVERIFY2(refusal.contains(QStringLiteral("checked")), qPrintable(refusal));
            QVERIFY2(refusal.contains(QStringLiteral("Virtanen Kari")), qPrintable(refusal));
        }
        // None of these ways may change the tick itself.
        QCOMPARE(match->checks.isChecked(1, BBPR), checked);
    }

    // Undoing the tick gives the card back to typing; redoing it closes it
    // again, and the tick is refused where it already stands.
    void tickUndoneAndRedone()
    {
        auto match = fixture();
        MatchEditor editor(*match);
        QVERIFY(editor.apply(*cardCheck(*match, 1, BBPR, true)));
        // No edit is given for a tick that already stands.
        QVERIFY(!cardCheck(*match, 1, BBPR, true));
        QVERIFY(!checkedCardRefusal(*match, 1, BBPR).isEmpty());
        // Only the ticked card is closed: SBPS of the same competitor stays open.
        QVERIFY(checkedCardRefusal(*match, 1, SBPS).isEmpty());
        QVERIFY(editor.undo());
        QVERIFY(checkedCardRefusal(*match, 1, BBPR).isEmpty());
        QVERIFY(editor.redo());
        QVERIFY(match->checks.isChecked(1, BBPR));
        QVERIFY(editor.apply(*cardCheck(*match, 1, BBPR, false)));
        QVERIFY(!match->checks.isChecked(1, BBPR));
        // The tick and the untick are the two entries. Undo and redo moved the tick without adding
        // one.
        QCOMPARE(editor.history().size(), std::size_t(2));

        // A tick is of the scores seen: once they changed, it is refused.
        const CardCheckEdit stale = *cardCheck(*match, 1, BBPR, true);
        // The total becomes 30 before the stale tick is applied.
        QVERIFY(editor.apply(scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) { s.total = 30; })));
        QString refusal;
        QVERIFY(!editor.apply(stale, MatchEditor::Mode::Record, &refusal));
        QVERIFY2(refusal.contains(QStringLiteral("changed since")), qPrintable(refusal));
        // The refused tick leaves the card unchecked.
        QVERIFY(!match->checks.isChecked(1, BBPR));
    }

    // The cards of a match: each discipline each competitor shoots.
    void cardsCounted()
    {
        auto match = fixture();
        // Virtanen shoots BBPR and SBPS; Aho shoots nothing yet.
        CardCount count = countCards(*match);
        // Two cards, BBPR and SBPS of slot 1, and neither checked yet.
        QCOMPARE(count.cards, 2);
        QCOMPARE(count.unchecked(), 2);
        match->checks.set(1, SBPS, true);
        match->Kilpailijat[2].Lajit[FPP] = true;
        count = countCards(*match);
        // Aho's FPP adds a third card. One of the three is checked.
        QCOMPARE(count.cards, 3);
        QCOMPARE(count.checked, 1);
        QCOMPARE(count.unchecked(), 2);
        // A tick left on a discipline no longer shot counts nowhere.
        match->checks.set(2, BBPC, true);
        QCOMPARE(countCards(*match).unchecked(), 2);
        QCOMPARE(countCards(*match).checked, 1);
    }

    void checksBytesRoundTrip()
    {
        CardChecks checks;
        checks.set(1, BBPR, true);
        // Slot 500 is tried along with 1 and 37, so the bytes are not tested on small slot numbers
        // alone.
        checks.set(500, SBPU, true);
        checks.set(37, FPP, true);
        CardChecks read;
        QString error;
        QVERIFY2(CardChecks::fromBytes(checks.toBytes(), &read, &error), qPrintable(error));
        QVERIFY(read == checks);
        // No bytes read as no checks at all.
        QVERIFY(CardChecks::fromBytes(QByteArray(), &read, &error));
        QVERIFY(!read.any());
        const QByteArray good = checks.toBytes();
        // A tick is set before the bad inputs, so the test can see that a refused read leaves
        // `read` as it was.
        read.set(3, BBPR, true);
        const CardChecks kept = read;
        for (const QByteArray &bad :
             {good.left(good.size() - 1), QByteArray(good + "x"), QByteArray("nonsense")}) {
            QVERIFY(!CardChecks::fromBytes(bad, &read, &error));
            QVERIFY(!error.isEmpty());
            QVERIFY(read == kept);
        }
    }

    // A total typed in, with no count changed, is said.
    void describeTypedTotal()
    {
        const auto match = fixture();
        const EditDescription words =
            karvio::describe(scoreEdit(*match, 1, BBPR, [](DisciplineScores &s) { s.total = 20; }));
        // Only the total differs, so the description names the total rather than a count.
        QCOMPARE(words.change, QStringLiteral("BBPR total 15 \u2192 20"));
    }
};

// Only the edit layer is tested, with no widgets, so the test main needs no GUI application.
QTEST_GUILESS_MAIN(TestMatchEditor)
#include "tst_matcheditor.moc"
