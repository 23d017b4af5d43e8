// What an import of registrations plans and does: each row classified (new,
// update, unchanged, each kind of error), warnings for values that will not
// be stored exactly, numbers handed out as the new-competitor dialog hands
// them out, results left alone, a full registry, numbers running out, a plan
// that has gone stale, printable messages, and export then import of demo
// matches giving back the same registry.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/registrationfile.h"
#include "model/registrationplan.h"

#include <QTest>

#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

// The export's header, so the rows below are written in its fixed column order.
const QByteArray Header = "Name;Club;Nationality;Discipline;Class;Gun;Model;Caliber;Aggregate\r\n";
// The exact text a plan gives for a row refused because no free slot is left; the tests put the
// row number in front.
const QString FullRegistry = QStringLiteral("Kilpailijarekisteri täynnä!?! (Max. 500).");

// Parses test bytes and stops the whole run with qFatal if that fails, since every file here is
// meant to parse; the faults under test come later, from planRegistrations.
RegistrationTable table(const QByteArray &bytes)
{
    RegistrationTable t;
    QString error;
    if (!RegistrationFile::parse(bytes, &t, &error))
        qFatal("cannot parse the test file: %s", qPrintable(error));
    return t;
}

// Puts the header before the given rows, so the first given row is row 2 in every message.
RegistrationPlan plan(const Match &match, const QByteArray &rows)
{
    return planRegistrations(match, table(Header + rows));
}

// Each error as row, colon and text, in the order the plan holds them.
QStringList errorTexts(const RegistrationPlan &plan)
{
    QStringList out;
    for (const RegistrationIssue &e : plan.errors)
        out.append(QStringLiteral("%1: %2").arg(e.row).arg(e.text));
    return out;
}

// One line per planned competitor as name, colon and description; a name whose rows all failed
// gets no line, as the mixed case shows.
QStringList descriptions(const RegistrationPlan &plan)
{
    QStringList out;
    for (const PlannedCompetitor &p : plan.competitors)
        out.append(p.name + QStringLiteral(": ") + p.description());
    return out;
}

// Warnings are kept per planned competitor, so they are gathered competitor by competitor, each in
// its own order.
QStringList warningTexts(const RegistrationPlan &plan)
{
    QStringList out;
    for (const PlannedCompetitor &p : plan.competitors) {
        for (const RegistrationIssue &w : p.warnings)
            out.append(QStringLiteral("%1: %2").arg(w.row).arg(w.text));
    }
    return out;
}

// Two competitors: Virtanen Juha with BBPR, a gun and results, and Aho Antti
// registered for nothing yet.
std::unique_ptr<Match> fixture()
{
    // Virtanen takes slot 1 and Aho slot 2 of the empty match; the tests use those slot numbers
    // directly.
    auto match = std::make_unique<Match>();
    match->createCompetitor(QStringLiteral("Virtanen Juha"), QStringLiteral("HyMAS"),
                            QStringLiteral("FIN"));
    TKilpailija &k = match->Kilpailijat[1];
    // BBPR with class A and a full gun, so a matching row can be compared field by field.
    k.Lajit[1] = true;
    k.Luokka[1].setBytes(classes::A);
    k.Aseet[1].Ase.setText(QStringLiteral("S&W"));
    k.Aseet[1].Malli.setText(QStringLiteral("629"));
    k.Aseet[1].Kaliiperi.setText(QStringLiteral(".44 Mag"));
    // Results, including a stored series value, which an import must leave untouched.
    k.Kana[1] = 10;
    k.Sika[1] = 9;
    k.Yhteensa[1] = 19;
    k.f[1][1].setBytes("5"sv);
    match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("SA"),
                            QStringLiteral("FIN"));
    // Cleared so a test can tell whether applying a plan marked the match modified.
    match->setModified(false);
    return match;
}

// The fields an import may write, apart from name, club and nationality.
bool sameResults(const TKilpailija &a, const TKilpailija &b)
{
    // Compares numbers, result arrays and reserved values as whole arrays; the applying test uses
    // it to check that updates leave these alone.
    return a.Kilpnumero == b.Kilpnumero && a.Kana == b.Kana && a.Sika == b.Sika &&
           a.Kalkkuna == b.Kalkkuna && a.Passi == b.Passi && a.Yhteensa == b.Yhteensa &&
           a.f == b.f && a.VarattuLuku == b.VarattuLuku;
}

} // namespace

class TestRegistrationPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case plans the rows against a fresh fixture and compares the competitor lines, the
    // error lines and the summary; rows are numbered from 2.
    void classifiesEachRow_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("errors");

        // A new name gets a new competitor whose description lists discipline, class, gun, model,
        // caliber and the aggregate choice.
        QTest::newRow("new competitor")
            << QByteArray("Berg Bo;OMAS;SWE;BBPC;B;Glock;20;10mm;C\r\n")
            << "1 new, 0 updated, 0 rows with errors"
            << QStringList{"Berg Bo: New competitor: BBPC B (Glock 20 10mm), BBP aggregate C"}
            << QStringList{};
        // A row with only a name still makes a competitor, with no discipline listed.
        QTest::newRow("new competitor, no discipline")
            << QByteArray("Berg Bo;OMAS;SWE;;;;;;\r\n") << "1 new, 0 updated, 0 rows with errors"
            << QStringList{"Berg Bo: New competitor"} << QStringList{};
        // An empty Class cell and the word eiluok both give Eiluok.
        QTest::newRow("new competitor, not classified")
            << QByteArray("Berg Bo;;;SBRS;;;;;\r\nBerg Bo;;;ARP;eiluok;;;;\r\n")
            << "1 new, 0 updated, 0 rows with errors"
            << QStringList{"Berg Bo: New competitor: SBRS Eiluok, ARP Eiluok"} << QStringList{};
        // Aho exists and gains a discipline; class names match without regard to case, so master
        // is Master, and an empty caliber adds nothing to the gun text.
        QTest::newRow("existing gains a discipline")
            << QByteArray("Aho Antti;SA;FIN;APP;master;FWB;800;;\r\n")
            << "0 new, 1 updated, 0 rows with errors"
            << QStringList{"Aho Antti: Update: gains APP Master (FWB 800)"} << QStringList{};
        // Only the differing field is listed, with the stored and the new value.
        QTest::newRow("existing changes class")
            << QByteArray("Virtanen Juha;HyMAS;FIN;BBPR;B;S&W;629;.44 Mag;P\r\n")
            << "0 new, 1 updated, 0 rows with errors"
            << QStringList{"Virtanen Juha: Update: BBPR class 'A' → 'B'"} << QStringList{};
        QTest::newRow("existing changes gun")
            << QByteArray("Virtanen Juha;HyMAS;FIN;BBPR;A;Ruger;629;.44 Mag;P\r\n")
            << "0 new, 1 updated, 0 rows with errors"
            << QStringList{"Virtanen Juha: Update: BBPR gun 'S&W' → 'Ruger'"} << QStringList{};
        // Empty club, nationality, gun, model and caliber keep the stored values, so the row
        // matches Virtanen as he is and counts as neither new nor updated.
        QTest::newRow("empty cells keep what is stored")
            << QByteArray("Virtanen Juha;;;BBPR;A;;;;\r\n")
            << "0 new, 0 updated, 0 rows with errors" << QStringList{"Virtanen Juha: No change"}
            << QStringList{};
        // Several changes for one competitor join with semicolons on one line; BBPS shares the BBP
        // aggregate, whose stored P becomes C.
        QTest::newRow("existing changes club and aggregate")
            << QByteArray("Virtanen Juha;PSA;;BBPS;Int;;;;C\r\n")
            << "0 new, 1 updated, 0 rows with errors"
            << QStringList{"Virtanen Juha: Update: club 'HyMAS' → 'PSA'; gains BBPS Int; BBP "
                           "aggregate 'P' → 'C'"}
            << QStringList{};
        // Aho exists as Aho Antti; AHO ANTTI is another name and so a new competitor.
        QTest::newRow("names are compared as stored, letter case counts")
            << QByteArray("AHO ANTTI;;;;;;;;\r\n") << "1 new, 0 updated, 0 rows with errors"
            << QStringList{"AHO ANTTI: New competitor"} << QStringList{};
        // An error row plans nothing, so no competitor line appears.
        QTest::newRow("unknown discipline")
            << QByteArray("Berg Bo;;;BBXX;A;;;;\r\n") << "0 new, 0 updated, 1 row with errors"
            << QStringList{} << QStringList{"2: unknown discipline 'BBXX'"};
        QTest::newRow("unknown class")
            << QByteArray("Berg Bo;;;BBPR;AA;;;;\r\n") << "0 new, 0 updated, 1 row with errors"
            << QStringList{} << QStringList{"2: unknown class 'AA'"};
        // Master is a known class, but BBPR does not offer it.
        QTest::newRow("a class the discipline lacks")
            << QByteArray("Aho Antti;;;BBPR;Master;;;;\r\n")
            << "0 new, 0 updated, 1 row with errors" << QStringList{}
            << QStringList{"2: BBPR has no class 'Master'"};
        // Blanks alone, quoted or not, leave an empty name once trimmed, and each such row is its
        // own error.
        QTest::newRow("empty name") << QByteArray("  ;SA;;BBPR;A;;;;\r\n\"  \";SA;;;;;;;\r\n")
                                    << "0 new, 0 updated, 2 rows with errors" << QStringList{}
                                    << QStringList{"2: the name is empty", "3: the name is empty"};
        QTest::newRow("unknown aggregate choice")
            << QByteArray("Berg Bo;;;BBPR;A;;;;X\r\n") << "0 new, 0 updated, 1 row with errors"
            << QStringList{} << QStringList{"2: unknown aggregate choice 'X' (P or C)"};
        // Discipline codes match without regard to case, so bbpr on row 4 repeats row 2 with
        // another class; row 4 is refused while rows 2 and 3 still make the competitor.
        QTest::newRow("same discipline twice, different values")
            << QByteArray(
                   "Berg Bo;;;BBPR;A;;;;\r\nBerg Bo;;;BBPC;A;;;;\r\nBerg Bo;;;bbpr;B;;;;\r\n")
            << "1 new, 0 updated, 1 row with errors"
            << QStringList{"Berg Bo: New competitor: BBPR A, BBPC A"}
            << QStringList{"4: BBPR is given twice with different values (first on row 2)"};
        // An exact repeat is no error; the warnings test shows it is reported as a warning.
        QTest::newRow("same discipline twice, same values")
            << QByteArray("Berg Bo;;;BBPR;A;;;;\r\nBerg Bo;;;BBPR;A;;;;\r\n")
            << "1 new, 0 updated, 0 rows with errors"
            << QStringList{"Berg Bo: New competitor: BBPR A"} << QStringList{};
        // The aggregate choice is kept per group: row 2 sets P for BBP, so row 3's C for BBPC
        // contradicts it and the whole row, discipline included, is refused, while row 4's C
        // applies to SBP.
        QTest::newRow("aggregate choice contradicted")
            << QByteArray(
                   "Berg Bo;;;BBPR;A;;;;P\r\nBerg Bo;;;BBPC;A;;;;C\r\nBerg Bo;;;SBPC;A;;;;C\r\n")
            << "1 new, 0 updated, 1 row with errors"
            << QStringList{"Berg Bo: New competitor: BBPR A, SBPC A, SBP aggregate C"}
            << QStringList{"3: aggregate choice C differs from P on row 2"};
        // The club is fixed by its first row: row 3 with another club is refused entirely, while
        // row 4 with an empty club agrees.
        QTest::newRow("club contradicted")
            << QByteArray(
                   "Berg Bo;OMAS;;BBPR;A;;;;\r\nBerg Bo;SA;;BBPC;A;;;;\r\nBerg Bo;;;BBPP;A;;;;\r\n")
            << "1 new, 0 updated, 1 row with errors"
            << QStringList{"Berg Bo: New competitor: BBPR A, BBPP A"}
            << QStringList{"3: club 'SA' differs from 'OMAS' on row 2"};
        // Rows without a discipline are checked for contradictions too.
        QTest::newRow("nationality contradicted")
            << QByteArray("Berg Bo;;SWE;;;;;;\r\nBerg Bo;;NOR;;;;;;\r\n")
            << "1 new, 0 updated, 1 row with errors" << QStringList{"Berg Bo: New competitor"}
            << QStringList{"3: nationality 'NOR' differs from 'SWE' on row 2"};
        // Lines follow the order in which each name first appears; Berg Bo has only error rows and
        // gets no line, and the errors keep their row numbers.
        QTest::newRow("mixed, in file order")
            << QByteArray("Carlsson Eva;;;FPP;A;;;;\r\n"
                          "Virtanen Juha;;;BBPR;Int;;;;\r\n"
                          "Berg Bo;;;XX;A;;;;\r\n"
                          "Aho Antti;;;;;;;;\r\n"
                          "Berg Bo;;;FPP;Master;;;;\r\n"
                          "Dahl Ulf;;;FPPAS;B;;;;\r\n")
            << "2 new, 1 updated, 2 rows with errors"
            << QStringList{"Carlsson Eva: New competitor: FPP A",
                           "Virtanen Juha: Update: BBPR class 'A' → 'Int'", "Aho Antti: No change",
                           "Dahl Ulf: New competitor: FPPAS B"}
            << QStringList{"4: unknown discipline 'XX'", "6: FPP has no class 'Master'"};
    }

    // A fresh fixture per case, so no case sees another's changes.
    void classifiesEachRow()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, summary);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, errors);
        const auto match = fixture();
        const RegistrationPlan p = plan(*match, rows);
        QCOMPARE(descriptions(p), lines);
        QCOMPARE(errorTexts(p), errors);
        QCOMPARE(p.summary(), summary);
    }

    // Each case is a value the plan accepts but cannot store as given; the plan must still have no
    // error and exactly one competitor.
    void warnsOfValuesNotStoredExactly_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("warnings");
        // Names are cut to 25 characters, and the warning shows what will be stored.
        QTest::newRow("name cut")
            << QByteArray("Virtanen-Korhonen Juha Pekka;;;;;;;;\r\n")
            << QStringList{"2: Name 'Virtanen-Korhonen Juha Pekka' is longer than 25 characters; "
                           "stored as 'Virtanen-Korhonen Juha Pe'"};
        // Characters the stored code page lacks become question marks.
        QTest::newRow("club outside the code page")
            << QByteArray("Berg Bo;Łódź;;;;;;;\r\n")
            << QStringList{"2: Club 'Łódź' has characters that cannot be stored; stored as '?ód?'"};
        QTest::newRow("nationality cut")
            << QByteArray("Berg Bo;;Finland;;;;;;\r\n")
            << QStringList{"2: Nationality 'Finland' is longer than 3 characters; stored as 'Fin'"};
        // Gun texts, like clubs, are cut at 10 characters.
        QTest::newRow("gun cut")
            << QByteArray("Berg Bo;;;BBRS;A;Feinwerkbau;;;\r\n")
            << QStringList{"2: BBRS gun 'Feinwerkbau' is longer than 10 characters; stored as "
                           "'Feinwerkba'"};
        // A caliber on a discipline without one is dropped with a warning rather than refused.
        QTest::newRow("caliber where there is none")
            << QByteArray("Berg Bo;;;SBPR;A;;;.22 LR;\r\n")
            << QStringList{"2: caliber '.22 LR' ignored: SBPR has no caliber"};
        QTest::newRow("aggregate choice outside the pistol aggregates")
            << QByteArray("Berg Bo;;;FPP;A;;;;C\r\n")
            << QStringList{"2: aggregate choice ignored: FPP is in no pistol aggregate"};
        // Class and gun given without a discipline are ignored, one warning per cell, Class before
        // Gun.
        QTest::newRow("values without a discipline")
            << QByteArray("Berg Bo;;;;A;Sako;;;\r\n")
            << QStringList{"2: Class 'A' ignored: the row names no discipline",
                           "2: Gun 'Sako' ignored: the row names no discipline"};
        // The exact repeat accepted in classifiesEachRow is reported here, pointing at its first
        // row.
        QTest::newRow("a discipline repeated")
            << QByteArray("Berg Bo;;;BBPR;A;;;;\r\nBerg Bo;;;BBPR;A;;;;\r\n")
            << QStringList{"3: BBPR is given again (first on row 2)"};
        // Two different names that cut to the same 25 characters both warn, and the plan holds a
        // single competitor for them, as the size check shows.
        QTest::newRow("two names the same once cut")
            << QByteArray("Virtanen-Korhonen Juha Pekka;;;BBPR;A;;;;\r\n"
                          "Virtanen-Korhonen Juha Petteri;;;BBPC;A;;;;\r\n")
            << QStringList{"2: Name 'Virtanen-Korhonen Juha Pekka' is longer than 25 "
                           "characters; stored as 'Virtanen-Korhonen Juha Pe'",
                           "3: Name 'Virtanen-Korhonen Juha Petteri' is longer than 25 "
                           "characters; stored as 'Virtanen-Korhonen Juha Pe'"};
    }

    void warnsOfValuesNotStoredExactly()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, warnings);
        const auto match = fixture();
        const RegistrationPlan p = plan(*match, rows);
        QCOMPARE(p.errorRowCount(), 0);
        QCOMPARE(p.competitors.size(), 1);
        QCOMPARE(warningTexts(p), warnings);
    }

    // A plan's new competitors must get the same slots and numbers as calling createCompetitor for
    // each row in file order.
    void newCompetitorsAreNumberedAsIfTypedOneByOne()
    {
        // A free slot in the middle and a team that took a number.
        auto match = fixture();
        // Carlsson takes slot 3, and the team takes a number too.
        match->createCompetitor(QStringLiteral("Carlsson Eva"), {}, {});
        match->createTeam(QStringLiteral("SA BBP"), QStringLiteral("BBP"), {}, {}, {});
        // Aho's slot 2 becomes free; his number is not given out again.
        match->removeCompetitor(2);
        // A copy taken before the plan, for doing the same steps by hand.
        auto byHand = std::make_unique<Match>(*match);

        const RegistrationPlan p = plan(*match, "Öhman Åke;OMAS;SWE;;;;;;\r\n"
                                                "Berg Bo;SA;;;;;;;\r\n"
                                                "Dahl Ulf;;NOR;;;;;;\r\n");
        QCOMPARE(p.newCount(), 3);
        QString error;
        QVERIFY2(applyRegistrations(*match, p, &error), qPrintable(error));

        byHand->createCompetitor(QStringLiteral("Öhman Åke"), QStringLiteral("OMAS"),
                                 QStringLiteral("SWE"));
        byHand->createCompetitor(QStringLiteral("Berg Bo"), QStringLiteral("SA"), {});
        byHand->createCompetitor(QStringLiteral("Dahl Ulf"), {}, QStringLiteral("NOR"));
        // The records and the number counter must both equal the manual result.
        QVERIFY(match->Kilpailijat == byHand->Kilpailijat);
        QCOMPARE(match->KilpNumeroLaskuri, byHand->KilpNumeroLaskuri);
        // The first took the free slot 2, the others the next ones.
        QCOMPARE(match->Kilpailijat[2].Nimi.text(), QStringLiteral("Öhman Åke"));
        // Numbers 1 to 4 were given before, to three competitors and the team, so Öhman gets 5 in
        // the free slot 2, Berg 6 in slot 4 and Dahl 7 in slot 5.
        QCOMPARE(match->Kilpailijat[2].Kilpnumero, 5);
        QCOMPARE(match->Kilpailijat[5].Nimi.text(), QStringLiteral("Dahl Ulf"));
        QCOMPARE(match->Kilpailijat[5].Kilpnumero, 7);
    }

    void applyingWritesRegistrationsAndLeavesResults()
    {
        auto match = fixture();
        // Results from an earlier entry of a discipline no longer ticked stay
        // with the record; a discipline taken up again gets the file's values.
        match->Kilpailijat[2].Kana[13] = 7;
        match->Kilpailijat[2].Aseet[13].Ase.setText(QStringLiteral("old"));
        match->Kilpailijat[2].Luokka[13].setBytes(classes::A);
        // A copy to compare results, teams and match information with after applying.
        const auto before = std::make_unique<Match>(*match);

        // Row 2 fails since BBPR has no Master, row 3 updates Virtanen, Aho gains BBRS with no
        // class and Berg Bo is new.
        const RegistrationPlan p = plan(*match, "Virtanen Juha;;;BBPR;Master;;;;\r\n" // error
                                                "Virtanen Juha;;;BBPR;B;Ruger;;;\r\n"
                                                "Aho Antti;;;BBRS;;;;;\r\n"
                                                "Berg Bo;OMAS;SWE;SBPC;A;Ruger;MK III;x;C\r\n");
        QCOMPARE(p.summary(), QStringLiteral("1 new, 2 updated, 1 row with errors"));
        QString error;
        QVERIFY2(applyRegistrations(*match, p, &error), qPrintable(error));
        QVERIFY(match->isModified());

        // Slots 1 and 2 were updated, yet their numbers and results are as before.
        for (int slot = 1; slot <= 2; ++slot)
            QVERIFY(sameResults(match->Kilpailijat[slot], before->Kilpailijat[slot]));
        const TKilpailija &virtanen = match->Kilpailijat[1];
        // The refused row 2 had no effect: row 3's class B and gun Ruger are stored, while its
        // empty model and caliber kept 629 and .44 Mag.
        QCOMPARE(virtanen.Luokka[1].view(), classes::B);
        QCOMPARE(virtanen.Aseet[1].Ase.text(), QStringLiteral("Ruger"));
        QCOMPARE(virtanen.Aseet[1].Malli.text(), QStringLiteral("629"));
        QCOMPARE(virtanen.Aseet[1].Kaliiperi.text(), QStringLiteral(".44 Mag"));
        QCOMPARE(virtanen.f[1][1].view(), "5"sv);
        const TKilpailija &aho = match->Kilpailijat[2];
        // Taking BBRS up again replaced the old class and gun with the row's: the empty class
        // became Eiluok and the empty gun cleared old, while the old result stays.
        QVERIFY(aho.Lajit[13]);
        QCOMPARE(aho.Luokka[13].view(), classes::Eiluok);
        QVERIFY(aho.Aseet[13].Ase.isEmpty());
        QCOMPARE(aho.Kana[13], 7);
        const TKilpailija &berg = match->Kilpailijat[3];
        // Berg took the next free slot and the number 3.
        QCOMPARE(berg.Kilpnumero, 3);
        QCOMPARE(berg.Seura.text(), QStringLiteral("OMAS"));
        // The SBPC row ticked index 7; BBPR stays unticked.
        QVERIFY(berg.Lajit[7] && !berg.Lajit[1]);
        QCOMPARE(berg.Aseet[7].Malli.text(), QStringLiteral("MK III"));
        // The caliber x was not stored.
        QVERIFY(berg.Aseet[7].Kaliiperi.isEmpty());
        // Choosing C for SBP set SBPCAggr and cleared SBPPAggr; the BBP flags stay as a new
        // competitor has them, with P set.
        QVERIFY(!berg.SBPPAggr && berg.SBPCAggr && berg.BBPPAggr && !berg.BBPCAggr);
        // Teams and match information are no part of an import.
        QVERIFY(match->Joukkueet == before->Joukkueet);
        QVERIFY(match->info == before->info);
    }

    // table() is used directly since the header holds only Nimi and Laji: with no Class column
    // Virtanen's BBPR class A stays, and the newly gained BBPC gets Eiluok.
    void withoutAClassColumnStoredClassesStay()
    {
        auto match = fixture();
        const RegistrationPlan p = planRegistrations(
            *match, table("Nimi;Laji\r\nVirtanen Juha;BBPR\r\nVirtanen Juha;BBPC\r\n"));
        QCOMPARE(descriptions(p), QStringList{"Virtanen Juha: Update: gains BBPC Eiluok"});
        QVERIFY(applyRegistrations(*match, p, nullptr));
        QCOMPARE(match->Kilpailijat[1].Luokka[1].view(), classes::A);
    }

    // Row 2 matches Virtanen as stored and row 3 is refused, so there is nothing to write:
    // applying still succeeds but leaves the match unmodified and the records equal.
    void nothingToChangeChangesNothing()
    {
        auto match = fixture();
        const auto before = std::make_unique<Match>(*match);
        const RegistrationPlan p =
            plan(*match, "Virtanen Juha;HyMAS;FIN;BBPR;A;S&W;629;.44 Mag;P\r\nBad;;;X;;;;;\r\n");
        QVERIFY(!p.changesMatch());
        QVERIFY(applyRegistrations(*match, p, nullptr));
        QVERIFY(!match->isModified());
        QVERIFY(match->Kilpailijat == before->Kilpailijat);
    }

    // The plan is made and then a result changes: applying must fail with a message and leave
    // records and the modified flag as they were, though the plan only adds Berg Bo; a default
    // plan is refused as well.
    void refusesAPlanThatHasGoneStale()
    {
        auto match = fixture();
        const RegistrationPlan p = plan(*match, "Berg Bo;;;BBPR;A;;;;\r\n");
        match->Kilpailijat[1].Kana[1] = 11; // a result typed meanwhile
        const auto before = std::make_unique<Match>(*match);
        QString error;
        QVERIFY(!applyRegistrations(*match, p, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(match->Kilpailijat == before->Kilpailijat);
        QVERIFY(!match->isModified());
        QVERIFY(!applyRegistrations(*match, RegistrationPlan(), &error));
    }

    // Creates one competitor fewer than Match::MaxCompetitors, so only slot 500 is left.
    void fullRegistry()
    {
        auto match = std::make_unique<Match>();
        for (int i = 1; i < Match::MaxCompetitors; ++i)
            match->createCompetitor(QStringLiteral("Ampuja %1").arg(i), {}, {});
        // Ampuja 7 exists and is updated; Berg Bo takes the last slot on row 3, so Carlsson Eva is
        // refused on rows 4 and 6 while Berg's row 5 still adds BBPC.
        const RegistrationPlan p = plan(*match, "Ampuja 7;;;BBPR;A;;;;\r\n"
                                                "Berg Bo;;;BBPR;A;;;;\r\n"
                                                "Carlsson Eva;;;BBPR;A;;;;\r\n"
                                                "Berg Bo;;;BBPC;A;;;;\r\n"
                                                "Carlsson Eva;;;BBPC;A;;;;\r\n");
        QCOMPARE(p.summary(), QStringLiteral("1 new, 1 updated, 2 rows with errors"));
        QCOMPARE(errorTexts(p), (QStringList{QStringLiteral("4: ") + FullRegistry,
                                             QStringLiteral("6: ") + FullRegistry}));
        // An error carries the row's name as well as its text.
        QCOMPARE(p.errors[0].name, QStringLiteral("Carlsson Eva"));
        QVERIFY(applyRegistrations(*match, p, nullptr));
        // No free slot is left afterwards.
        QCOMPARE(match->VapaaKilpPaikka(), 0);
        QCOMPARE(match->Kilpailijat[500].Nimi.text(), QStringLiteral("Berg Bo"));
        QCOMPARE(match->Kilpailijat[500].Kilpnumero, 500);
        QVERIFY(match->Kilpailijat[500].Lajit[1] && match->Kilpailijat[500].Lajit[2]);
        QVERIFY(match->Kilpailijat[7].Lajit[1]);

        // Once full, a new name is refused and an existing one still updated.
        const RegistrationPlan q = plan(*match, "Dahl Ulf;;;;;;;;\r\nAmpuja 8;;;BBPS;B;;;;\r\n");
        // With the registry full, Dahl Ulf is refused while Ampuja 8 is still updated.
        QCOMPARE(q.summary(), QStringLiteral("0 new, 1 updated, 1 row with errors"));
        QCOMPARE(errorTexts(q), QStringList{QStringLiteral("2: ") + FullRegistry});
    }

    // Numbers run out before slots only in a match whose numbers reach the
    // largest one given: the rows beyond are refused like a full registry's.
    void newCompetitorsNeedANumberLeft()
    {
        auto match = fixture();
        match->Kilpailijat[2].Kilpnumero = 999999998; // from a file, the counter behind it
        // Only 999999999 is left, so Berg Bo gets it, Carlsson Eva is refused and slot 4 stays
        // free.
        const RegistrationPlan p =
            plan(*match, "Berg Bo;;;BBPR;A;;;;\r\nCarlsson Eva;;;BBPR;A;;;;\r\n");
        QCOMPARE(p.summary(), QStringLiteral("1 new, 0 updated, 1 row with errors"));
        QCOMPARE(errorTexts(p),
                 QStringList{"3: no competitor number is left: numbers go up to 999999999"});
        QVERIFY(applyRegistrations(*match, p, nullptr));
        QCOMPARE(match->Kilpailijat[3].Nimi.text(), QStringLiteral("Berg Bo"));
        QCOMPARE(match->Kilpailijat[3].Kilpnumero, 999999999);
        QVERIFY(match->Kilpailijat[4].isFree());
    }

    // A file's names and values are quoted printably in what the plan says.
    void issuesArePrintable()
    {
        auto match = fixture();
        // Control characters in names and values show as question marks in error names, error
        // texts and warnings; the club's control character counts as one of its 11 characters, so
        // it is cut to 10.
        const RegistrationPlan p = plan(*match, "\x1b[31mBerg\x1b[0m;;;BB\x07PR;A;;;;\r\n"
                                                "Carlsson Eva;\x1b[2JHyMASry;;BBPR;A;;;;\r\n");
        // Only row 2 is refused; row 3 makes a competitor with a warning.
        QCOMPARE(p.errors.size(), 1);
        QCOMPARE(p.errors[0].name, QStringLiteral("?[31mBerg?[0m"));
        QCOMPARE(p.errors[0].text, QStringLiteral("unknown discipline 'BB?PR'"));
        QCOMPARE(warningTexts(p), QStringList{"3: Club '?[2JHyMASry' is longer than 10 characters; "
                                              "stored as '?[2JHyMASr'"});
    }

    // Demo matches of several sizes and seeds, one of them empty.
    void exportThenImportGivesTheSameRegistry_data()
    {
        QTest::addColumn<int>("competitors");
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("seed");
        QTest::newRow("empty") << 0 << 0 << 1;
        QTest::newRow("60") << 60 << 12 << 1;
        QTest::newRow("150") << 150 << 30 << 3;
        QTest::newRow("500") << 500 << 100 << 7;
    }

    void exportThenImportGivesTheSameRegistry()
    {
        QFETCH(int, competitors);
        QFETCH(int, teams);
        QFETCH(int, seed);
        // Exports a demo match, imports that file into an empty match and checks the result
        // against the original competitor by competitor.
        auto original = std::make_unique<Match>();
        makeDemoMatch(*original, {competitors, teams, static_cast<quint32>(seed)});
        const QByteArray exported = RegistrationFile::bytes(*original);

        auto imported = std::make_unique<Match>();
        const RegistrationPlan p = planRegistrations(*imported, table(exported));
        // A file the export wrote must plan without errors or warnings, with one new competitor
        // per used slot.
        QCOMPARE(errorTexts(p), QStringList());
        QCOMPARE(warningTexts(p), QStringList());
        int used = 0;
        for (const TKilpailija &k : original->Kilpailijat)
            used += k.isFree() ? 0 : 1;
        QCOMPARE(p.newCount(), used);
        QCOMPARE(p.summary(), QStringLiteral("%1 new, 0 updated, 0 rows with errors").arg(used));
        QString error;
        QVERIFY2(applyRegistrations(*imported, p, &error), qPrintable(error));
        // An empty file imports nothing, so the match is modified only if something was imported.
        QCOMPARE(imported->isModified(), used > 0);

        // The same file again, and competitor by competitor the same registration.
        QCOMPARE(RegistrationFile::bytes(*imported), exported);
        // The import fills slots 1, 2 and on in file order while the original may have gaps, so
        // slot counts only the original's used records.
        int slot = 0;
        for (const TKilpailija &k : original->Kilpailijat) {
            if (k.isFree())
                continue;
            const TKilpailija &i = imported->Kilpailijat[++slot];
            QCOMPARE(i.Kilpnumero, slot); // numbered in file order
            QCOMPARE(i.Nimi.view(), k.Nimi.view());
            QCOMPARE(i.Seura.view(), k.Seura.view());
            QCOMPARE(i.Maa.view(), k.Maa.view());
            for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                QCOMPARE(i.Lajit[d], k.Lajit[d]);
                if (!k.Lajit[d])
                    continue;
                QCOMPARE(i.Luokka[d].view(), k.Luokka[d].view());
                QVERIFY(i.Aseet[d] == k.Aseet[d]);
                // Aggregate flags are compared only for the group of a discipline the competitor
                // has; a discipline in neither group compares none.
                const std::optional<MatchGroup> group = discipline(d).matchGroup;
                if (group == MatchGroup::BBP)
                    QVERIFY(i.BBPPAggr == k.BBPPAggr && i.BBPCAggr == k.BBPCAggr);
                if (group == MatchGroup::SBP)
                    QVERIFY(i.SBPPAggr == k.SBPPAggr && i.SBPCAggr == k.SBPCAggr);
            }
            // The imported records carry no results.
            QVERIFY(i.Yhteensa == TKilpailija().Yhteensa); // results aside
        }
        QCOMPARE(imported->KaytetytPaikat(), used);

        // Into the match it came from, nothing changes.
        const RegistrationPlan again = planRegistrations(*original, table(exported));
        // Planned against the match it came from, the same file finds every competitor unchanged:
        // nothing to write, no errors, one entry per used slot.
        QVERIFY(!again.changesMatch());
        QCOMPARE(again.errorRowCount(), 0);
        QCOMPARE(again.competitors.size(), used);
    }
};

QTEST_GUILESS_MAIN(TestRegistrationPlan)
#include "tst_registrationplan.moc"
