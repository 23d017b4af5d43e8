// The shared-match store against the private MariaDB server: a match
// published and read back is the same bytes for every kind of match file
// that loads; a table that is not InnoDB is refused; an edit meets another
// PC's change as the merge rules say, with who and when from the server;
// registrations never share a number; an edit sent twice, a COMMIT whose
// reply was lost or that never arrived, and a server killed in the middle
// of an edit all end with the edit applied exactly once; a card checked on
// one PC is checked on every PC, and keeps its scores against an edit that
// waited on another.
#include "clirunner.h"
#include "fuzzinput.h"
#include "sharedtesting.h"
#include "testfiles.h"

#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "shared/recordmerge.h"
#include "shared/sharedstore.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using namespace karvio;
using namespace std::literals;

namespace {

const QString Database = QStringLiteral("karvio_test_shared_store");

struct FileSetBytes {
    QByteArray list, info, competitors, teams;
    bool operator==(const FileSetBytes &) const = default;
};

FileSetBytes bytesOf(const Match &match, bool oldVersion)
{
    return {MatchFiles::listFileBytes(matchHeaderLines(match, oldVersion)),
            MatchFiles::infoFileBytes(match), MatchFiles::competitorFileBytes(match),
            MatchFiles::teamFileBytes(match)};
}

// A small match: No. 37 in slot 1 with an FPP card, No. 38 in slot 2,
// slot 3 free with bytes an old file left in it; one team.
std::unique_ptr<Match> smallMatch()
{
    auto match = std::make_unique<Match>();
    match->KilpNumeroLaskuri = 36;
    match->createCompetitor(QStringLiteral("Virtanen Kari"), QStringLiteral("HyMAS"),
                            QStringLiteral("FIN"));
    match->createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("LahAS"),
                            QStringLiteral("FIN"));
    match->createCompetitor(QStringLiteral("Poistettu"), QString(), QString());
    match->createCompetitor(QStringLiteral("Öhman Åke"), QStringLiteral("Säkylä"),
                            QStringLiteral("SWE"));
    match->Kilpailijat[1].Lajit[FPP] = true;
    match->Kilpailijat[1].Kana[FPP] = 5;
    match->Kilpailijat[1].Yhteensa[FPP] = 5;
    match->Kilpailijat[3].Nimi.clear();
    match->Kilpailijat[3].Kana[BBPR] = 7;
    match->createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                      QStringLiteral("Virtanen Kari"), QStringLiteral("Aho Antti"), QString());
    match->info.KilpPaikka = QStringLiteral("Hyvinkää");
    return match;
}

ScoreEdit cardEdit(const Match &m, int slot, DisciplineIndex d, qint32 chicken)
{
    ScoreEdit e{CompetitorRef::of(m, slot), d, DisciplineScores::of(m.Kilpailijat[slot], d), {}};
    e.after = e.before;
    e.after.counts[0] = chicken;
    e.after.total = chicken;
    return e;
}

// The match file sets of the fuzz corpus and its findings that load.
QStringList corpusFiles()
{
    QStringList out;
    for (const char *folder : {"/fuzz/corpus", "/fuzz/findings"}) {
        const QDir dir(QStringLiteral(KARVIO_SOURCE_DIR) + QLatin1String(folder));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(QLatin1String(".md")))
                out << dir.filePath(name);
        }
    }
    return out;
}

bool loadCorpusFile(const QString &path, const QTemporaryDir &dir, Match *match, bool *oldVersion)
{
    const QByteArray packed = karvio::test::readFile(path);
    const fuzz::FileSetInput in = fuzz::unpack(
        reinterpret_cast<const std::uint8_t *>(packed.constData()), std::size_t(packed.size()));
    const QString list = dir.filePath(QFileInfo(path).fileName() + QStringLiteral(".krv"));
    const QStringList files = karvio::test::fileSet(list);
    if (!(in.flags & fuzz::ListMissing))
        karvio::test::writeFile(files[0], QByteArray("Club: x\r\n"));
    karvio::test::writeFile(files[1], in.info);
    karvio::test::writeFile(files[2], in.competitors);
    karvio::test::writeFile(files[3], in.teams);
    *oldVersion = in.flags & fuzz::OldVersion;
    QString error;
    return MatchFiles::load(*match, list, *oldVersion, &error);
}

} // namespace

class TestSharedStore : public QObject
{
    Q_OBJECT

    DbSettings m_settings;
    int m_names = 0;

    QString nextName() { return QStringLiteral("m%1").arg(++m_names); }

    bool openStore(SharedStore &store)
    {
        QString error;
        const bool ok = store.open(m_settings, &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }

    // Publishes the small match and gives two PCs' stores and images of it.
    void twoPcs(SharedStore &a, SharedImage &imageA, SharedStore &b, SharedImage &imageB)
    {
        QVERIFY(openStore(a) && openStore(b));
        QString name;
        QString error;
        QVERIFY2(a.publish(*smallMatch(), nextName(), &name, &error), qPrintable(error));
        QVERIFY2(a.fetch(name, &imageA, &error), qPrintable(error));
        QVERIFY2(b.fetch(name, &imageB, &error), qPrintable(error));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!karvio::test::haveServer())
            return;
        QString error;
        QVERIFY2(karvio::test::freshSharedDatabase(Database, &m_settings, &error),
                 qPrintable(error));
    }

    void sharedNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("name");
        QTest::newRow("file name") << u"Kesä 2026 SM"_qs << u"kes-2026-sm"_qs;
        QTest::newRow("kept") << u"kesa2026_b-1"_qs << u"kesa2026_b-1"_qs;
        QTest::newRow("nothing left") << u"ÄÖ"_qs << u"match"_qs;
        QTest::newRow("quote and semicolon") << u"a';drop"_qs << u"adrop"_qs;
        QTest::newRow("long") << QString(60, u'x') << QString(48, u'x');
    }
    void sharedNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, name);
        QCOMPARE(sharedNameFrom(wanted), name);
    }

    void publishedThenFetchedIsTheSameBytes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty match") << u"empty"_qs;
        QTest::newRow("small match, a free slot with old bytes") << u"small"_qs;
        QTest::newRow("demo, 60 competitors") << u"demo:60"_qs;
        QTest::newRow("worst case, 500 competitors") << u"demo:500"_qs;
        for (const QString &file : corpusFiles())
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    void publishedThenFetchedIsTheSameBytes()
    {
        REQUIRE_SERVER();
        QFETCH(QString, source);
        QTemporaryDir dir;
        auto match = std::make_unique<Match>();
        bool oldVersion = false;
        if (source == u"small"_qs) {
            match = smallMatch();
        } else if (source.startsWith(u"demo:"_qs)) {
            DemoOptions options;
            options.competitors = source.mid(5).toInt();
            options.teams = 12;
            makeDemoMatch(*match, options);
        } else if (source != u"empty"_qs &&
                   !loadCorpusFile(source, dir, match.get(), &oldVersion)) {
            QSKIP("this file set does not load");
        }
        SharedStore store(u"tester"_qs);
        QVERIFY(openStore(store));
        QString name;
        QString error;
        QVERIFY2(store.publish(*match, nextName(), &name, &error), qPrintable(error));
        SharedImage image;
        QVERIFY2(store.fetch(name, &image, &error), qPrintable(error));
        QVERIFY(bytesOf(image.match(), oldVersion) == bytesOf(*match, oldVersion));
        QCOMPARE(image.seq, quint64(1));
    }

    void takenNamesGetANumber()
    {
        REQUIRE_SERVER();
        SharedStore store;
        QVERIFY(openStore(store));
        QString first, second, error;
        QVERIFY2(store.publish(Match(), u"Kisa"_qs, &first, &error), qPrintable(error));
        QVERIFY2(store.publish(Match(), u"Kisa"_qs, &second, &error), qPrintable(error));
        QCOMPARE(first, u"kisa"_qs);
        QCOMPARE(second, u"kisa-2"_qs);
        SharedImage image;
        QVERIFY(!store.fetch(u"no-such-match"_qs, &image, &error));
        QVERIFY2(error.contains(u"no-such-match"_qs), qPrintable(error));
    }

    void tableNotInnoDbRefused()
    {
        REQUIRE_SERVER();
        const QString other = Database + u"_myisam"_qs;
        DbSettings settings;
        QString error;
        QVERIFY2(karvio::test::freshSharedDatabase(other, &settings, &error), qPrintable(error));
        {
            SharedStore store;
            QVERIFY2(store.open(settings, &error), qPrintable(error));
        }
        QSqlQuery q(karvio::test::look(other));
        QVERIFY2(q.exec(u"ALTER TABLE shared_competitor ENGINE=MyISAM"_qs),
                 qPrintable(q.lastError().text()));
        SharedStore store;
        QVERIFY(!store.open(settings, &error));
        QVERIFY2(error.contains(u"shared_competitor"_qs) && error.contains(u"InnoDB"_qs),
                 qPrintable(error));
        QVERIFY(!store.isOpen());
        q.exec(u"DROP DATABASE "_qs + other);
    }

    // Two PCs with the same view; A writes first, then B's edit meets it.
    void editMeetsTheOtherPcsChange_data()
    {
        QTest::addColumn<int>("theirs"); // A's FPP chicken for slot 1, or -1: A edits BBPR
        QTest::addColumn<int>("mine");   // B's FPP chicken for slot 1
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fpp"); // the FPP chicken the server then holds
        QTest::newRow("another card changed") << -1 << 9 << int(EditOutcome::Status::Applied) << 9;
        QTest::newRow("the same new value")
            << 9 << 9 << int(EditOutcome::Status::AlreadyThere) << 9;
        QTest::newRow("a real conflict") << 8 << 9 << int(EditOutcome::Status::Conflict) << 8;
    }

    void editMeetsTheOtherPcsChange()
    {
        REQUIRE_SERVER();
        QFETCH(int, theirs);
        QFETCH(int, mine);
        QFETCH(int, status);
        QFETCH(int, fpp);
        SharedStore a(u"Desk 1"_qs), b(u"Desk 2"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);

        const MatchEdit theirEdit = theirs < 0 ? cardEdit(imageA.match(), 1, BBPR, 6)
                                               : cardEdit(imageA.match(), 1, FPP, theirs);
        const EditOutcome first = a.apply(imageA, QUuid::createUuid(), theirEdit);
        QCOMPARE(first.status, EditOutcome::Status::Applied);
        QCOMPARE(first.seq, quint64(2));

        const MatchEdit myEdit = cardEdit(imageB.match(), 1, FPP, mine);
        const EditOutcome second = b.apply(imageB, QUuid::createUuid(), myEdit);
        QCOMPARE(int(second.status), status);
        if (second.status == EditOutcome::Status::Conflict) {
            QVERIFY(second.conflict);
            const auto *t = std::get_if<ScoreEdit>(&second.conflict->theirs);
            QVERIFY(t);
            QCOMPARE(t->after.counts[0], theirs);
            QCOMPARE(t->before.counts[0], 5);
            QCOMPARE(std::get<ScoreEdit>(second.conflict->yours).after.counts[0], mine);
            QCOMPARE(second.conflict->changed.pc, u"Desk 1"_qs);
            QVERIFY2(second.conflict->changed.user.startsWith(m_settings.user + u'@'),
                     qPrintable(second.conflict->changed.user));
            // The server's clock, not either PC's.
            QVERIFY(second.conflict->changed.at > before);
            QVERIFY(second.conflict->changed.at < before.addSecs(120));
        }
        // B's image now holds what the server holds.
        QCOMPARE(imageB.match().Kilpailijat[1].Kana[FPP], fpp);
        SharedImage server;
        QString error;
        QVERIFY2(a.fetch(imageA.name, &server, &error), qPrintable(error));
        QCOMPARE(server.match().Kilpailijat[1].Kana[FPP], fpp);
        QVERIFY(server.match().Kilpailijat[1] == imageB.match().Kilpailijat[1]);
        if (theirs < 0)
            QCOMPARE(server.match().Kilpailijat[1].Kana[BBPR], 6);
        // A conflict writes nothing; the others took a place in the order.
        QCOMPARE(server.seq, quint64(second.status == EditOutcome::Status::Conflict ? 2 : 3));

        // A learns of it through what changed since.
        SharedChanges changes;
        QVERIFY2(a.changesSince(imageA.matchId, first.seq, &changes, &error), qPrintable(error));
        QCOMPARE(changes.seq, server.seq);
        // Only a written row is a change; "already there" took a number only.
        QCOMPARE(changes.rows.size(),
                 std::size_t(second.status == EditOutcome::Status::Applied ? 1 : 0));
        QVERIFY(!changes.info);
    }

    // B's edit of slot 1's FPP card waited (offline, or in the queue) while
    // A ticked cards; on the server it meets what A left there.
    void waitingEditMeetsACheckedCard_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("undo"); // B's edit takes back one it made before
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fpp"); // the FPP chicken the server then holds
        const int applied = int(EditOutcome::Status::Applied);
        const int refused = int(EditOutcome::Status::Refused);
        for (const bool undo : {false, true}) {
            const char *what = undo ? "undo" : "score edit";
            const int written = undo ? 5 : 9;
            QTest::addRow("%s, card unchecked", what)
                << u"nothing"_qs << undo << applied << written;
            QTest::addRow("%s, card checked", what)
                << u"check"_qs << undo << refused << (undo ? 9 : 5);
            QTest::addRow("%s, checked and unchecked again", what)
                << u"check, uncheck"_qs << undo << applied << written;
            QTest::addRow("%s, another card checked", what)
                << u"other card"_qs << undo << applied << written;
        }
    }
    void waitingEditMeetsACheckedCard()
    {
        REQUIRE_SERVER();
        QFETCH(QString, meanwhile);
        QFETCH(bool, undo);
        QFETCH(int, status);
        QFETCH(int, fpp);
        SharedStore a(u"Desk 1"_qs), b(u"Desk 2"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        MatchEdit waiting = cardEdit(imageB.match(), 1, FPP, 9);
        if (undo) {
            // B typed 9 and A learnt it; B's undo of it waits.
            QCOMPARE(b.apply(imageB, QUuid::createUuid(), waiting).status,
                     EditOutcome::Status::Applied);
            SharedChanges changes;
            QString error;
            QVERIFY2(a.changesSince(imageA.matchId, imageA.seq, &changes, &error),
                     qPrintable(error));
            imageA.take(changes, true);
            waiting = inverse(waiting);
        }
        const auto tick = [&](DisciplineIndex d, bool checked) {
            const std::optional<CardCheckEdit> edit = cardCheck(imageA.match(), 1, d, checked);
            QVERIFY(edit);
            QCOMPARE(a.apply(imageA, QUuid::createUuid(), *edit).status,
                     EditOutcome::Status::Applied);
        };
        if (meanwhile.startsWith(u"check"_qs))
            tick(FPP, true);
        if (meanwhile.endsWith(u"uncheck"_qs))
            tick(FPP, false);
        if (meanwhile == u"other card"_qs)
            tick(BBPR, true);

        const EditOutcome outcome = b.apply(imageB, QUuid::createUuid(), waiting);
        QCOMPARE(int(outcome.status), status);
        SharedImage server;
        QString error;
        QVERIFY2(a.fetch(imageA.name, &server, &error), qPrintable(error));
        QCOMPARE(server.match().Kilpailijat[1].Kana[FPP], fpp);
        QVERIFY(server.match().checks == imageA.match().checks);
        // B's image holds what the server holds, the marks with the record.
        QVERIFY(server.match().Kilpailijat[1] == imageB.match().Kilpailijat[1]);
        QVERIFY(server.match().checks == imageB.match().checks);
        if (outcome.status == EditOutcome::Status::Refused) {
            QVERIFY2(outcome.message.contains(u"FPP"_qs) &&
                         outcome.message.contains(u"Virtanen Kari"_qs) &&
                         outcome.message.contains(u"on PC Desk 1 by "_qs + m_settings.user + u'@'),
                     qPrintable(outcome.message));
            QVERIFY(!outcome.conflict);
            QCOMPARE(outcome.rows.rows.size(), std::size_t(1));
            QCOMPARE(outcome.rows.rows.front().checked, imageA.match().checks.mask(1));
        }
    }

    // A tick goes to the other PCs with the competitor's row, and one taken
    // off likewise; ticking a card already ticked writes nothing. A match
    // published with ticks keeps them.
    void ticksReachTheOtherPc()
    {
        REQUIRE_SERVER();
        SharedStore a(u"Desk 1"_qs), b(u"Desk 2"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        QString error;
        const auto learn = [&](SharedStore &store, SharedImage &image) {
            SharedChanges changes;
            QVERIFY2(store.changesSince(image.matchId, image.seq, &changes, &error),
                     qPrintable(error));
            image.take(changes, true);
        };
        QCOMPARE(
            a.apply(imageA, QUuid::createUuid(), *cardCheck(imageA.match(), 1, FPP, true)).status,
            EditOutcome::Status::Applied);
        learn(b, imageB);
        QVERIFY(imageB.match().checks.isChecked(1, FPP));
        QCOMPARE(imageB.match().checks.mask(2), 0u);
        // B ticks the same card: already there.
        QCOMPARE(b.apply(imageB, QUuid::createUuid(),
                         CardCheckEdit{CompetitorRef::of(imageB.match(), 1), FPP, false, true,
                                       DisciplineScores::of(imageB.match().Kilpailijat[1], FPP)})
                     .status,
                 EditOutcome::Status::AlreadyThere);
        QCOMPARE(
            b.apply(imageB, QUuid::createUuid(), *cardCheck(imageB.match(), 1, FPP, false)).status,
            EditOutcome::Status::Applied);
        learn(a, imageA);
        QVERIFY(!imageA.match().checks.any());

        auto marked = smallMatch();
        marked->checks.set(1, FPP, true);
        marked->checks.set(4, SBPU, true);
        QString name;
        QVERIFY2(a.publish(*marked, nextName(), &name, &error), qPrintable(error));
        SharedImage fetched;
        QVERIFY2(b.fetch(name, &fetched, &error), qPrintable(error));
        QVERIFY(fetched.match().checks == marked->checks);
        // Who ticked them is known to the server: an edit of the card says so.
        const EditOutcome refused =
            b.apply(fetched, QUuid::createUuid(), cardEdit(fetched.match(), 1, FPP, 2));
        QCOMPARE(refused.status, EditOutcome::Status::Refused);
        QVERIFY2(refused.message.contains(u"Desk 1"_qs), qPrintable(refused.message));
    }

    void registrationsNeverShareANumber()
    {
        REQUIRE_SERVER();
        SharedStore a(u"A"_qs), b(u"B"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        // Each proposes from a view that does not know the other's.
        const auto propose = [](const SharedImage &image, const QString &name) -> MatchEdit {
            return *competitorCreation(image.match(), name, u"OSA"_qs, u"FIN"_qs);
        };
        const MatchEdit fromA = propose(imageA, u"Aalto Aino"_qs);
        const MatchEdit fromB = propose(imageB, u"Berg Bo"_qs);
        QCOMPARE(std::get<CompetitorEdit>(fromA).slot, std::get<CompetitorEdit>(fromB).slot);
        const EditOutcome ra = a.apply(imageA, QUuid::createUuid(), fromA);
        const EditOutcome rb = b.apply(imageB, QUuid::createUuid(), fromB);
        QCOMPARE(ra.status, EditOutcome::Status::Applied);
        QCOMPARE(rb.status, EditOutcome::Status::Applied);
        // Slot 3 was free (with old bytes); the next free one after it is 5.
        QCOMPARE(ra.rows.rows.at(0).slot, 3);
        QCOMPARE(rb.rows.rows.at(0).slot, 5);
        QCOMPARE(imageA.match().Kilpailijat[3].Kilpnumero, 42);
        QCOMPARE(imageA.match().Kilpailijat[3].Kana[BBPR], 7);
        QCOMPARE(imageB.match().Kilpailijat[5].Kilpnumero, 43);
        QCOMPARE(imageB.match().KilpNumeroLaskuri, 43);
        // Teams take a number too, and a slot of the server's choosing.
        const EditOutcome ta =
            a.apply(imageA, QUuid::createUuid(),
                    *teamCreation(imageA.match(), u"Vaasa FP"_qs, u"FP"_qs, {}, {}, {}));
        const EditOutcome tb =
            b.apply(imageB, QUuid::createUuid(),
                    *teamCreation(imageB.match(), u"Oulu FP"_qs, u"FP"_qs, {}, {}, {}));
        QCOMPARE(ta.status, EditOutcome::Status::Applied);
        QCOMPARE(tb.status, EditOutcome::Status::Applied);
        QCOMPARE(ta.rows.rows.at(0).slot, 2);
        QCOMPARE(tb.rows.rows.at(0).slot, 3);
        QCOMPARE(tb.rows.counter, 45);
        const QString numbers =
            u"SELECT COUNT(*) FROM shared_number WHERE match_id = %1"_qs.arg(imageA.matchId);
        QCOMPARE(karvio::test::scalar(Database, numbers).toInt(), 2);
    }

    void editSentTwiceIsAppliedOnce()
    {
        REQUIRE_SERVER();
        SharedStore a(u"A"_qs), b(u"B"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        const EditId id = QUuid::createUuid();
        const MatchEdit registration =
            *competitorCreation(imageA.match(), u"Kerran Vain"_qs, {}, {});
        const EditOutcome first = a.apply(imageA, id, registration);
        QCOMPARE(first.status, EditOutcome::Status::Applied);
        // Sent again, from this PC or from a restarted one.
        const EditOutcome again = b.apply(imageB, id, registration);
        QCOMPARE(again.status, EditOutcome::Status::AlreadyApplied);
        QCOMPARE(again.seq, first.seq);
        std::optional<quint64> seq;
        QString error;
        QVERIFY(a.lookUp(imageA.matchId, id, &seq, &error));
        QCOMPARE(seq, std::optional<quint64>(first.seq));
        SharedImage server;
        QVERIFY(a.fetch(imageA.name, &server, &error));
        QCOMPARE(server.seq, first.seq);
        QCOMPARE(server.match().findCompetitorNamed(u"Kerran Vain"_qs), 3);
        int count = 0;
        for (const TKilpailija &k : server.match().Kilpailijat)
            count += k.Nimi == "Kerran Vain"sv ? 1 : 0;
        QCOMPARE(count, 1);
    }

    // Edits that waited go several to one transaction: those that commit
    // share one place in the order; a conflict writes nothing and its id is
    // not kept (the answer is a new edit); an edit applied before is told
    // so; two edits of one row follow each other; one that finds its values
    // there takes its place without a write.
    void waitingEditsShareATransaction()
    {
        REQUIRE_SERVER();
        SharedStore a(u"Desk 1"_qs), b(u"Desk 2"_qs);
        SharedImage imageA, imageB;
        twoPcs(a, imageA, b, imageB);
        const auto club = [](const Match &m, int slot, const char *text) {
            return MatchEdit(RegistrationEdit{
                CompetitorRef::of(m, slot),
                {*registrationChange(m.Kilpailijat[slot], RegistrationField::Club, 0, text)}});
        };
        const auto original = smallMatch();
        QCOMPARE(a.apply(imageA, QUuid::createUuid(), cardEdit(imageA.match(), 1, FPP, 7)).status,
                 EditOutcome::Status::Applied); // seq 2
        const EditId sentBefore = QUuid::createUuid();
        const MatchEdit club2 = club(imageB.match(), 2, "Uusi Seura");
        QCOMPARE(b.apply(imageB, sentBefore, club2).status, EditOutcome::Status::Applied); // 3

        Match typed = imageB.match();
        const MatchEdit first = club(typed, 4, "Eka");
        applyEdit(typed, first);
        const std::vector<PendingEdit> waiting{
            {QUuid::createUuid(), first},
            {QUuid::createUuid(), cardEdit(imageB.match(), 1, FPP, 9)},
            {sentBefore, club2},
            {QUuid::createUuid(), club(typed, 4, "Toka")},
            {QUuid::createUuid(), club(*original, 2, "Uusi Seura")},
        };
        const std::vector<EditOutcome> outs = b.apply(imageB, waiting);
        QCOMPARE(outs.size(), waiting.size());
        using S = EditOutcome::Status;
        const std::vector<S> expected{S::Applied, S::Conflict, S::AlreadyApplied, S::Applied,
                                      S::AlreadyThere};
        for (std::size_t i = 0; i < outs.size(); ++i) {
            QCOMPARE(outs[i].id, waiting[i].id);
            QCOMPARE(outs[i].status, expected[i]);
        }
        for (const std::size_t i : {0, 3, 4})
            QCOMPARE(outs[i].seq, quint64(4));
        QCOMPARE(outs[2].seq, quint64(3));
        QVERIFY(outs[1].conflict);
        QCOMPARE(outs[1].conflict->changed.pc, u"Desk 1"_qs);
        QCOMPARE(imageB.match().Kilpailijat[1].Kana[FPP], 7);

        SharedImage server;
        QString error;
        QVERIFY2(a.fetch(imageA.name, &server, &error), qPrintable(error));
        QCOMPARE(server.seq, quint64(4));
        QCOMPARE(server.match().Kilpailijat[4].Seura.view(), "Toka"sv);
        QCOMPARE(server.match().Kilpailijat[2].Seura.view(), "Uusi Seura"sv);
        QCOMPARE(server.match().Kilpailijat[1].Kana[FPP], 7);
        QVERIFY(server.match().Kilpailijat[4] == imageB.match().Kilpailijat[4]);
        for (std::size_t i = 0; i < outs.size(); ++i) {
            std::optional<quint64> seq;
            QVERIFY2(a.lookUp(imageA.matchId, outs[i].id, &seq, &error), qPrintable(error));
            QCOMPARE(seq, i == 1 ? std::nullopt : std::optional<quint64>(outs[i].seq));
        }
        // Only the written row changed after seq 3, and it is seen there.
        SharedChanges changes;
        QVERIFY2(a.changesSince(imageA.matchId, 3, &changes, &error), qPrintable(error));
        QCOMPARE(changes.seq, quint64(4));
        QCOMPARE(changes.rows.size(), std::size_t(1));
        QCOMPARE(changes.rows[0].slot, 4);
    }

    // Another PC's transaction holds a row the batch wants while it waits
    // for one the batch wrote: the server ends one of the two (here the
    // batch, the lighter). The batch's edits then go one to a transaction
    // and are applied, each once.
    void batchInADeadlockGoesOneByOne()
    {
        REQUIRE_SERVER();
        SharedStore b(u"Desk 2"_qs);
        QVERIFY(openStore(b));
        QString name, error;
        QVERIFY2(b.publish(*smallMatch(), nextName(), &name, &error), qPrintable(error));
        SharedImage image;
        QVERIFY2(b.fetch(name, &image, &error), qPrintable(error));
        const auto club = [&](int slot, const char *text) {
            const Match &m = image.match();
            return MatchEdit(RegistrationEdit{
                CompetitorRef::of(m, slot),
                {*registrationChange(m.Kilpailijat[slot], RegistrationField::Club, 0, text)}});
        };
        const std::vector<PendingEdit> waiting{{QUuid::createUuid(), club(1, "Yksi")},
                                               {QUuid::createUuid(), club(2, "Kaksi")}};

        // The other transaction: heavy (many rows of its own), slot 2 locked
        // before the batch starts, slot 1 wanted once the batch waits for 2.
        std::atomic<bool> holding{false};
        QString otherError;
        std::thread other([&] {
            const QString connection = u"deadlock-other"_qs;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QMYSQL"_qs, connection);
                db.setHostName(m_settings.host);
                db.setPort(m_settings.port);
                db.setUserName(m_settings.user);
                db.setPassword(m_settings.password);
                db.setDatabaseName(Database);
                QSqlQuery q(db);
                const QString where = u" FROM shared_match WHERE name = '%1')"_qs.arg(name);
                const bool ok =
                    db.open() &&
                    q.exec(u"CREATE TEMPORARY TABLE weight (n INT) ENGINE=InnoDB"_qs) &&
                    q.exec(u"SET autocommit = 0"_qs) &&
                    q.exec(u"INSERT INTO weight SELECT seq FROM seq_1_to_500"_qs) &&
                    q.exec(u"UPDATE shared_competitor SET seq = seq WHERE slot = 2 AND match_id ="
                           " (SELECT id"_qs +
                           where);
                holding = true;
                if (!ok) {
                    otherError = q.lastError().text() + db.lastError().text();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                if (!q.exec(u"UPDATE shared_competitor SET seq = seq WHERE slot = 1 AND match_id ="
                            " (SELECT id"_qs +
                            where) ||
                    !q.exec(u"COMMIT"_qs))
                    otherError = q.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        });
        while (!holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::vector<EditOutcome> outs = b.apply(image, waiting);
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(outs.size(), std::size_t(2));
        QCOMPARE(outs[0].status, EditOutcome::Status::Applied);
        QCOMPARE(outs[1].status, EditOutcome::Status::Applied);
        // Two transactions, not one.
        QCOMPARE(outs[0].seq, quint64(2));
        QCOMPARE(outs[1].seq, quint64(3));
        SharedImage server;
        QVERIFY2(b.fetch(name, &server, &error), qPrintable(error));
        QCOMPARE(server.seq, quint64(3));
        QCOMPARE(server.match().Kilpailijat[1].Seura.view(), "Yksi"sv);
        QCOMPARE(server.match().Kilpailijat[2].Seura.view(), "Kaksi"sv);
    }

    // The link fails at COMMIT: its reply lost (it was committed) or the
    // COMMIT itself lost (it was not). Sending the same edit again on a new
    // connection settles it: applied once either way.
    void commitFaultSettledById_data()
    {
        QTest::addColumn<QString>("relayMode");
        QTest::addColumn<int>("resent");
        QTest::addColumn<bool>("registration");
        for (const bool registration : {true, false}) {
            const char *kind = registration ? "registration" : "club changed";
            QTest::addRow("%s, reply lost", kind)
                << u"--lose-commit-reply"_qs << int(EditOutcome::Status::AlreadyApplied)
                << registration;
            // The image took the row it wrote in the transaction that never
            // committed: the row as the server holds it must win.
            QTest::addRow("%s, commit lost", kind)
                << u"--drop-commit"_qs << int(EditOutcome::Status::Applied) << registration;
        }
    }

    void commitFaultSettledById()
    {
        REQUIRE_SERVER();
        QFETCH(QString, relayMode);
        QFETCH(int, resent);
        QProcess relay;
        relay.start(QStringLiteral(KARVIO_RELAY),
                    {u"--to"_qs, QString::number(m_settings.port), relayMode});
        QVERIFY(relay.waitForStarted() && relay.waitForReadyRead(30000));
        const QByteArray first = relay.readLine().trimmed();
        QVERIFY2(first.startsWith("port "), first.constData());
        const auto stop = qScopeGuard([&] {
            relay.closeWriteChannel();
            if (!relay.waitForFinished(30000))
                relay.kill();
        });
        DbSettings viaRelay = m_settings;
        viaRelay.host = u"127.0.0.1"_qs;
        viaRelay.port = first.mid(5).toInt();

        SharedStore direct;
        QVERIFY(openStore(direct));
        QString name, error;
        QVERIFY2(direct.publish(*smallMatch(), nextName(), &name, &error), qPrintable(error));
        SharedStore far(u"far"_qs);
        QVERIFY2(far.open(viaRelay, &error), qPrintable(error));
        SharedImage image;
        QVERIFY2(far.fetch(name, &image, &error), qPrintable(error));

        QFETCH(bool, registration);
        const EditId id = QUuid::createUuid();
        const MatchEdit edit =
            registration ? MatchEdit(*competitorCreation(image.match(), u"Yksi Vain"_qs, {}, {}))
                         : MatchEdit(RegistrationEdit{
                               CompetitorRef::of(image.match(), 1),
                               {*registrationChange(image.match().Kilpailijat[1],
                                                    RegistrationField::Club, 0, "Toinen")}});
        const EditOutcome lost = far.apply(image, id, edit);
        QCOMPARE(lost.status, EditOutcome::Status::Unreachable);
        QVERIFY(!lost.message.isEmpty());

        // Sent again from the same image, as the client thread does.
        const EditOutcome again = direct.apply(image, id, edit);
        QCOMPARE(int(again.status), resent);
        SharedImage server;
        QVERIFY(direct.fetch(name, &server, &error));
        int count = 0;
        for (const TKilpailija &k : server.match().Kilpailijat)
            count += k.Nimi == "Yksi Vain"sv ? 1 : 0;
        QCOMPARE(count, registration ? 1 : 0);
        if (!registration) {
            QCOMPARE(server.match().Kilpailijat[1].Seura.view(), "Toinen"sv);
            // The outcome and the image hold the row as the server does.
            QCOMPARE(again.rows.rows.size(), std::size_t(1));
            TKilpailija told;
            QVERIFY(readRecord(again.rows.rows[0].record, &told));
            QVERIFY(told == server.match().Kilpailijat[1]);
            QVERIFY(image.match().Kilpailijat[1] == server.match().Kilpailijat[1]);
        }
        QCOMPARE(server.seq, quint64(2));
        // The row can be written again afterwards.
        const MatchEdit more =
            RegistrationEdit{CompetitorRef::of(server.match(), 1),
                             {*registrationChange(server.match().Kilpailijat[1],
                                                  RegistrationField::Club, 0, "Kolmas")}};
        QCOMPARE(direct.apply(image, QUuid::createUuid(), more).status,
                 EditOutcome::Status::Applied);
    }

    // kill -9 of the server with the edit's row written and not committed,
    // or just after COMMIT was answered; started again (crash recovery),
    // the same edit sent again is applied once.
    void serverKilledMidEdit_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("resent");
        QTest::newRow("row written, not committed")
            << int(SharedStore::Step::RowWritten) << int(EditOutcome::Status::Unreachable)
            << int(EditOutcome::Status::Applied);
        QTest::newRow("committed")
            << int(SharedStore::Step::Committed) << int(EditOutcome::Status::Applied)
            << int(EditOutcome::Status::AlreadyApplied);
    }

    void serverKilledMidEdit()
    {
        REQUIRE_SERVER();
#ifndef Q_OS_UNIX
        QSKIP("the private server is killed and started by a shell script");
#endif
        const QString serverDir = qEnvironmentVariable("KARVIO_TEST_MARIADB_DIR");
        if (serverDir.isEmpty())
            QSKIP("KARVIO_TEST_MARIADB_DIR is not set (scripts/test-mariadb.sh start sets it)");
        QFETCH(int, step);
        QFETCH(int, first);
        QFETCH(int, resent);
        const QString script = QStringLiteral(KARVIO_SOURCE_DIR "/scripts/test-mariadb.sh");
        bool killed = false;
        const auto revive = qScopeGuard([&] {
            if (killed)
                QProcess::execute(u"bash"_qs, {script, u"revive"_qs, serverDir});
        });

        SharedStore store(u"A"_qs);
        QVERIFY(openStore(store));
        QString name, error;
        QVERIFY2(store.publish(*smallMatch(), nextName(), &name, &error), qPrintable(error));
        SharedImage image;
        QVERIFY(store.fetch(name, &image, &error));
        store.stepHook = [&](SharedStore::Step s) {
            if (int(s) == step && !killed) {
                killed = QProcess::execute(u"bash"_qs, {script, u"kill"_qs, serverDir}) == 0;
            }
        };
        const EditId id = QUuid::createUuid();
        const MatchEdit registration = *competitorCreation(image.match(), u"Kaatunut"_qs, {}, {});
        const EditOutcome during = store.apply(image, id, registration);
        QVERIFY(killed);
        QCOMPARE(int(during.status), first);
        store.stepHook = {};
        QCOMPARE(QProcess::execute(u"bash"_qs, {script, u"revive"_qs, serverDir}), 0);
        killed = false;

        QVERIFY(openStore(store));
        const EditOutcome again = store.apply(image, id, registration);
        QCOMPARE(int(again.status), resent);
        SharedImage server;
        QVERIFY2(store.fetch(name, &server, &error), qPrintable(error));
        int count = 0;
        for (const TKilpailija &k : server.match().Kilpailijat)
            count += k.Nimi == "Kaatunut"sv ? 1 : 0;
        QCOMPARE(count, 1);
        QCOMPARE(server.seq, quint64(2));
    }
};

QTEST_GUILESS_MAIN(TestSharedStore)
#include "tst_sharedstore.moc"
