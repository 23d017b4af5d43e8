// The registries of a match: clearing, free and used slots, competitor
// numbers (always above those in use), full registries and texts cut to
// their field's capacity.
#include "model/match.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

// Gives each created competitor a distinct, non-empty name, because a slot counts as used only by
// its name, as freeAndUsedSlots shows.
QString numbered(int i)
{
    return QStringLiteral("Ampuja %1").arg(i);
}

} // namespace

// Every test builds its Match with make_unique, because a Match holds its whole competitor and
// team registries by value and copying `Kilpailijat` copies the full array.
class TestMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fills slot 1 in fields from several parts of the record (discipline entries, class, scores,
    // an aggregate flag) and adds a team and match information, so the clear is shown to reset the
    // whole record and nothing outside the competitor registry.
    void clearingEmptiesEveryCompetitorOnly()
    {
        auto match = std::make_unique<Match>();
        match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("HyMAS"),
                                QStringLiteral("FIN"));
        // The first competitor created in an empty match lands in slot 1, so this is the record
        // just made.
        TKilpailija &k = match->Kilpailijat[1];
        k.Lajit[17] = k.Lajit[18] = true;
        k.Luokka[18].setBytes(classes::Master);
        k.Kana[18] = 10;
        k.f[1][17].setBytes("9"sv);
        k.BBPPAggr = false;
        match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                          QStringLiteral("Aho Antti"), QString(), QString());
        match->info.KilpSeura = QStringLiteral("HyMAS");

        // Clearing also puts the number counter back to 0, so the next competitor would start
        // again from 1.
        match->TyhjennaKilpRekisteri();
        QCOMPARE(match->KilpNumeroLaskuri, 0);
        QCOMPARE(match->KaytetytPaikat(), 0);
        // Comparing with a default-constructed record covers every field, the reserved ones
        // included, in every slot.
        for (const TKilpailija &slot : match->Kilpailijat) {
            QVERIFY(slot == TKilpailija());
        }
        // A cleared record is not all zeros: every class reads classes::Int, the BBPP and SBPP
        // aggregates are on and the BBPC and SBPC ones off, so clearing has to restore these
        // defaults.
        const TKilpailija &empty = match->Kilpailijat[1];
        for (int d = 1; d <= DisciplineCount; ++d)
            QCOMPARE(empty.Luokka[d].view(), classes::Int);
        QVERIFY(empty.BBPPAggr && !empty.BBPCAggr && empty.SBPPAggr && !empty.SBPCAggr);
        QVERIFY(!empty.Lajit[17] && !empty.Lajit[18] && empty.f[1][17].isEmpty());
        // Teams and match information stay.
        QCOMPARE(match->Joukkueet[1].JoukkNimi.view(), "Lahti BBP"sv);
        QCOMPARE(match->info.KilpSeura, QStringLiteral("HyMAS"));
    }

    // Ten creations into an empty match take slots 1 to 10 in order and numbers 1 to 10.
    void freeAndUsedSlots()
    {
        auto match = std::make_unique<Match>();
        QCOMPARE(match->VapaaKilpPaikka(), 1);
        QCOMPARE(match->KaytetytPaikat(), 0);
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(match->createCompetitor(numbered(i), QString(), QString()), i);
        // Removing resets the slot to a default record. KaytetytPaikat still reads 10 because it
        // gives the highest used slot, not how many slots are used: slots 1, 2 and 4 to 10 leave
        // 10.
        match->removeCompetitor(3);
        QVERIFY(match->Kilpailijat[3] == TKilpailija());
        QCOMPARE(match->VapaaKilpPaikka(), 3);
        QCOMPARE(match->KaytetytPaikat(), 10);
        QCOMPARE(match->KilpNumeroLaskuri, 10); // removing does not give the number back
        // The freed slot 3 is the first free one and is reused, but it gets the new number 11, not
        // the 3 it held before.
        QCOMPARE(match->createCompetitor(numbered(11), QString(), QString()), 3);
        QCOMPARE(match->Kilpailijat[3].Kilpnumero, 11);

        // Only the name marks a slot as used.
        auto last = std::make_unique<Match>();
        // A number alone does not make slot 1 used, while a name in slot 500 makes 500 the highest
        // used slot even with 1 to 499 empty.
        last->Kilpailijat[1].Kilpnumero = 5;
        last->Kilpailijat[500].Nimi.setBytes("Viimeinen"sv);
        QCOMPARE(last->KaytetytPaikat(), 500);
        QCOMPARE(last->VapaaKilpPaikka(), 1);
    }

    // 499 creations leave only slot 500 free. After the 500th, VapaaKilpPaikka returns 0, meaning
    // no slot is free.
    void fullCompetitorRegistry()
    {
        auto match = std::make_unique<Match>();
        for (int i = 1; i <= 499; ++i)
            match->createCompetitor(numbered(i), QString(), QString());
        QCOMPARE(match->VapaaKilpPaikka(), 500);
        QCOMPARE(match->createCompetitor(numbered(500), QString(), QString()), 500);
        QCOMPARE(match->VapaaKilpPaikka(), 0);
        QCOMPARE(match->KaytetytPaikat(), 500);

        // A copy of the whole array taken before the refused creation shows that a full registry
        // returns slot 0, changes no record and does not step the counter.
        const auto before = match->Kilpailijat;
        QCOMPARE(match->createCompetitor(numbered(501), QString(), QString()), 0);
        QCOMPARE(match->KilpNumeroLaskuri, 500);
        QVERIFY(match->Kilpailijat == before);
    }

    // Creating a team steps KilpNumeroLaskuri even though the team's own JoukkNumero stays 0.
    // Competitor 1 takes number 1, the team uses up 2, and the next competitor gets 3.
    void teamsStepTheNumberCounter()
    {
        auto match = std::make_unique<Match>();
        match->createCompetitor(numbered(1), QString(), QString());
        QCOMPARE(match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"), numbered(1),
                                   QString(), QString()),
                 1);
        QCOMPARE(match->Joukkueet[1].JoukkNumero, 0); // never assigned
        const int slot = match->createCompetitor(numbered(2), QString(), QString());
        QCOMPARE(match->Kilpailijat[slot].Kilpnumero, 3);

        // Teams 2 to 100 fill every team slot, and each creation returns its slot number.
        for (int t = 2; t <= 100; ++t)
            QCOMPARE(match->createTeam(QStringLiteral("T%1").arg(t), QStringLiteral("FP"),
                                       QString(), QString(), QString()),
                     t);
        // With all 100 team slots taken, VapaaJoukkuePaikka returns 0, and a further createTeam
        // returns 0 without stepping the counter.
        QCOMPARE(match->VapaaJoukkuePaikka(), 0);
        const qint32 counter = match->KilpNumeroLaskuri;
        QCOMPARE(match->createTeam(QStringLiteral("Extra"), QStringLiteral("FP"), QString(),
                                   QString(), QString()),
                 0);
        QCOMPARE(match->KilpNumeroLaskuri, counter);

        // A team slot is free again once it equals a default TJoukkue.
        match->Joukkueet[42] = TJoukkue();
        QCOMPARE(match->VapaaJoukkuePaikka(), 42);
    }

    // A new competitor's number is above the counter and above every number
    // in use, whatever a loaded file left in the counter, and never past the
    // largest number given.
    void newNumbersStayAboveEveryNumberInUse_data()
    {
        // Each row sets the counter and the number of competitor 1 after it is created, creates
        // the given number of teams, and then expects competitor 2's number, or no creation at
        // all.
        QTest::addColumn<qint32>("counter");
        QTest::addColumn<qint32>("highest"); // the number of the competitor already there
        QTest::addColumn<int>("teams");      // created before the new competitor
        QTest::addColumn<qint32>("number");  // the new competitor's; 0: none is created
        // The number is the larger of counter and highest, plus one: max(7, 5) + 1 = 8.
        QTest::newRow("counter ahead") << 7 << 5 << 0 << 8;
        // max(5, 10) + 1 = 11, so a counter behind the numbers in use never gives a number already
        // taken.
        QTest::newRow("counter behind") << 5 << 10 << 0 << 11;
        // A negative counter with no number above zero in use still starts at 1.
        QTest::newRow("counter below zero") << -1 << 0 << 0 << 1;
        QTest::newRow("counter below zero, numbers in use") << -1 << 3 << 0 << 4;
        // The team takes 6 from counter 5, and the competitor then gets 7.
        QTest::newRow("a team skips one") << 5 << 5 << 1 << 7;
        // The team's step also goes above the numbers in use: it takes max(5, 10) + 1 = 11, so the
        // competitor gets 12.
        QTest::newRow("a team skips one from behind") << 5 << 10 << 1 << 12;
        // 999999999 is the largest number given out, reached here from 999999998.
        QTest::newRow("the last number") << 999999998 << 3 << 0 << 999999999;
        // The counter already at the largest number leaves none to give, so no competitor is
        // created.
        QTest::newRow("past the last number") << 999999999 << 3 << 0 << 0;
        // The team takes the last number 999999999, leaving none for the competitor.
        QTest::newRow("a team at the last number") << 999999998 << 3 << 1 << 0;
        // The counter at the 32-bit maximum is refused rather than stepped past it.
        QTest::newRow("the largest 32-bit counter")
            << std::numeric_limits<qint32>::max() << 3 << 0 << 0;
        // A number in use at the 32-bit maximum blocks creation just as the counter does.
        QTest::newRow("the largest 32-bit number in use")
            << 3 << std::numeric_limits<qint32>::max() << 0 << 0;
    }

    // Competitor 1 is created first, and then its number and the counter are overwritten, so each
    // row starts from exactly the state it names.
    void newNumbersStayAboveEveryNumberInUse()
    {
        QFETCH(qint32, counter);
        QFETCH(qint32, highest);
        QFETCH(int, teams);
        QFETCH(qint32, number);
        auto match = std::make_unique<Match>();
        match->createCompetitor(numbered(1), QString(), QString());
        match->Kilpailijat[1].Kilpnumero = highest;
        match->KilpNumeroLaskuri = counter;
        for (int t = 1; t <= teams; ++t)
            match->createTeam(QStringLiteral("T%1").arg(t), QStringLiteral("FP"), QString(),
                              QString(), QString());
        // A deep copy of the whole match before the creation, to show that a refusal changes
        // neither records nor counter.
        const auto before = std::make_unique<Match>(*match);

        const int slot = match->createCompetitor(numbered(2), QString(), QString());
        if (number == 0) {
            QCOMPARE(slot, 0);
            QVERIFY(match->Kilpailijat == before->Kilpailijat);
            QCOMPARE(match->KilpNumeroLaskuri, before->KilpNumeroLaskuri);
            return;
        }
        // Slot 2, because competitor 1 holds slot 1. The counter ends equal to the number just
        // given.
        QCOMPARE(slot, 2);
        QCOMPARE(match->Kilpailijat[2].Kilpnumero, number);
        QCOMPARE(match->KilpNumeroLaskuri, number);
    }

    void textsCutToCapacity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("nationality");
        QTest::addColumn<QByteArray>("storedName");
        QTest::addColumn<QByteArray>("storedClub");
        QTest::addColumn<QByteArray>("storedNationality");
        // The name is cut to 25 characters ("Korhonen-Virtanen Kari Ka"), the club to 10 ("HyMAS
        // Laht") and the nationality to 3 ("FIN").
        QTest::newRow("30-character name, 12-character club")
            << "Korhonen-Virtanen Kari KaleviX"
            << "HyMAS Lahti1"
            << "FINN" << QByteArray("Korhonen-Virtanen Kari Ka") << QByteArray("HyMAS Laht")
            << QByteArray("FIN");
        // 25, 10 and 3 characters exactly, all within the code page, so each text is stored whole,
        // one byte per character.
        QTest::newRow("exactly the capacity")
            << "Mäkelä-Hämäläinen Åke Öst"
            << "Hyvinkää S"
            << "ÅLA" << QByteArray("M\xe4kel\xe4-H\xe4m\xe4l\xe4inen \xc5ke \xd6st")
            << QByteArray("Hyvink\xe4\xe4 S") << QByteArray("\xc5LA");
        // Characters the code page holds are kept as their byte, and every other character is
        // stored as one '?', which keeps the stored length equal to the character count.
        QTest::newRow("outside the code page") << "Łukasz Żółć"
                                               << "Мытищи"
                                               << "ΕΛΛ"
                                               << QByteArray("?ukasz ?\xf3"
                                                             "??")
                                               << QByteArray("??????") << QByteArray("???");
    }
    void textsCutToCapacity()
    {
        QFETCH(QString, name);
        QFETCH(QString, club);
        QFETCH(QString, nationality);
        QFETCH(QByteArray, storedName);
        QFETCH(QByteArray, storedClub);
        QFETCH(QByteArray, storedNationality);
        auto match = std::make_unique<Match>();
        const int slot = match->createCompetitor(name, club, nationality);
        const TKilpailija &k = match->Kilpailijat[slot];
        QCOMPARE(k.Nimi.bytes(), storedName);
        QCOMPARE(k.Seura.bytes(), storedClub);
        QCOMPARE(k.Maa.bytes(), storedNationality);
    }

    // "Lahti Team BBP" is cut to its first ten characters, "Lahti Team". The discipline text is
    // stored as given.
    void teamNameCutToTen()
    {
        auto match = std::make_unique<Match>();
        const int slot =
            match->createTeam(QStringLiteral("Lahti Team BBP"), QStringLiteral("BBP"),
                              QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
        QCOMPARE(match->Joukkueet[slot].JoukkNimi.view(), "Lahti Team"sv);
        QCOMPARE(match->Joukkueet[slot].Laji.view(), "BBP"sv);
    }

    // Creating and removing competitors and creating teams leave isModified false. Only
    // markChanged sets it, so callers that edit must mark the match themselves.
    void editsDoNotMarkTheMatchChanged()
    {
        auto match = std::make_unique<Match>();
        match->createCompetitor(numbered(1), QString(), QString());
        match->createTeam(QStringLiteral("T"), QStringLiteral("FP"), QString(), QString(),
                          QString());
        match->removeCompetitor(1);
        QVERIFY(!match->isModified());
        match->markChanged();
        QVERIFY(match->isModified());
    }
};

QTEST_GUILESS_MAIN(TestMatch)
#include "tst_match.moc"
