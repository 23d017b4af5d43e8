// Several karvio-cli processes scoring one shared match on the private
// server, as PCs on a range's network would: the file sets all end the same
// bytes as the server's; each edit is in the final state or was reported as
// a conflict, and no card ever lost an update (each applied edit found the
// card as the edit before it left it); no competitor number is given twice;
// a client with its clock three hours off changes nothing of that. A client
// killed at each step of an edit's transaction, started again, applies the
// edit exactly once. share then export-shared writes what resave writes.
#include "clirunner.h"
#include "sharedtesting.h"
#include "testfiles.h"

#include "edit/matchedit.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/recoverystore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

using namespace karvio;
using karvio::test::runCli;

namespace {

// Every CLI run and SQL query here goes to this one database; initTestCase asks for it fresh, so
// each test shares its match under a name of its own.
const QString Database = QStringLiteral("karvio_test_shared_clients");

// Holds only the database variable; runCli gets it as extra environment, and the four-client test
// inserts it into the system environment, where it replaces any inherited value of the same name.
QProcessEnvironment sharedEnvironment()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("KARVIO_SHARED_DB"), Database);
    return env;
}

// Files are paired by their position in each set and only the first four are compared, byte for
// byte; the message names the pair that differs.
void compareFileSets(const QString &a, const QString &b)
{
    const QStringList left = karvio::test::fileSet(a);
    const QStringList right = karvio::test::fileSet(b);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(karvio::test::readFile(left[i]) == karvio::test::readFile(right[i]),
                 qPrintable(left[i] + QStringLiteral(" differs from ") + right[i]));
}

// One client's log, read back.
struct Made {
    // The PC name the log was read for, as passed to read(), e.g. "PC2".
    QString client;
    QString line; // editLine() of the edit
};
// status is the settled line's third field ("applied", "already-there", "already-applied" or
// "conflict" in the four-client test), and seq is the server's sequence number that orders a
// card's edits in the replay.
struct Settled {
    QString status;
    quint64 seq = 0;
};

// Gathers the logs of all clients into maps keyed by edit id; read() is called once per client,
// and a later line with the same id replaces an earlier entry.
struct Logs {
    std::map<QString, Made> made;       // by edit id
    std::map<QString, Settled> settled; // by edit id
    std::map<QString, QString> theirs;  // conflicts: their editLine
    // Each "not-made" or "refused" line, prefixed with its client; the four-client test requires
    // it to stay empty.
    QStringList problems;
    int unchanged = 0; // lines that typed what the card already held

    void read(const QString &client, const QString &path)
    {
        // Lines are tab-separated with the record type first; the field-count tests guard each
        // index read, so short or unknown lines are skipped.
        const QList<QByteArray> lines = karvio::test::readFile(path).split('\n');
        for (const QByteArray &raw : lines) {
            // QString::split always returns at least one field, so the empty piece after the final
            // newline still has f[0] and matches no branch.
            const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
            // A made line keeps its edit id (field 1) and its editLine (field 4); fields 2 and 3
            // are not used here.
            if (f[0] == QLatin1StringView("made") && f.size() >= 5)
                made[f[1]] = {client, f[4]};
            else if (f[0] == QLatin1StringView("settled") && f.size() >= 4)
                settled[f[1]] = {f[2], f[3].toULongLong()};
            else if (f[0] == QLatin1StringView("unchanged"))
                ++unchanged;
            else if (f[0] == QLatin1StringView("conflict") && f.size() >= 3)
                theirs[f[1]] = f[2];
            else if (f[0] == QLatin1StringView("not-made") || f[0] == QLatin1StringView("refused"))
                problems << client + QLatin1Char(' ') + QString::fromUtf8(raw);
        }
    }
};

// "score 17 FPP 1,2,3,4,10,,,,, -> ..." into its card and the two values.
bool scoreLine(const QString &line, QString *card, QStringList *before, QStringList *after)
{
    // For the example above, group 1 is "17", group 2 "FPP", and "1,2,3,4,10,,,,," splits into ten
    // fields, five numbers then five empty ones, the same shape cardOf builds; static, so the
    // pattern is built once.
    static const QRegularExpression re(QStringLiteral("^score (\\d+) (\\w+) (\\S+) -> (\\S+)$"));
    const QRegularExpressionMatch m = re.match(line);
    // Lines of other edit kinds do not match, and the outputs are then left as they were.
    if (!m.hasMatch())
        return false;
    *card = m.captured(1) + QLatin1Char(' ') + m.captured(2);
    *before = m.captured(3).split(QLatin1Char(','));
    *after = m.captured(4).split(QLatin1Char(','));
    return true;
}

// Builds a card's state in the ten-field shape a score line logs, from a "number code" key such as
// "17 FPP"; the number and the code must exist in the match, since the slot and discipline are
// used without a check.
QStringList cardOf(const Match &match, const QString &card)
{
    const QStringList parts = card.split(QLatin1Char(' '));
    const int slot = match.findCompetitorNumber(parts[0].toInt());
    // Dereferenced unchecked: only the codes the scripts use reach here.
    const DisciplineIndex d = *disciplineByCode(parts[1]);
    const TKilpailija &k = match.Kilpailijat[slot];
    QStringList out{QString::number(k.Kana[d]), QString::number(k.Sika[d]),
                    QString::number(k.Kalkkuna[d]), QString::number(k.Passi[d]),
                    QString::number(k.Yhteensa[d])};
    // Fields 1 to 5 are written as hex of their bytes, so a value with no bytes gives an empty
    // field, lining up with the empty fields of a logged score line.
    for (int f = 1; f <= 5; ++f)
        out << QString::fromLatin1(k.f[f][d].bytes().toHex());
    return out;
}

} // namespace

class TestSharedClients : public QObject
{
    Q_OBJECT

    DbSettings m_settings;
    // One directory for the whole test object, so a file made by one test or data row, such as
    // small.krv, is still there for the next.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Shares a .krv under the given name and returns the CLI's trimmed standard output, the name
    // it shared under; a failed run is only warned about, so callers check the result.
    QString share(const QString &krv, const QString &name)
    {
        const auto run = runCli({QStringLiteral("share"), krv, QStringLiteral("--name"), name},
                                sharedEnvironment());
        if (run.exitCode != 0)
            qWarning("%s", run.err.constData());
        return QString::fromUtf8(run.out).trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // With no server the database step is left out rather than failed.
        if (!karvio::test::haveServer())
            return;
        QString error;
        // Also fills m_settings; a failure reports the error text it was given.
        QVERIFY2(karvio::test::freshSharedDatabase(Database, &m_settings, &error),
                 qPrintable(error));
    }

    // Round trip: a 500-competitor demo goes through share and export-shared and must come out as
    // the same four files resave writes from the demo file.
    void shareThenExportIsWhatResaveWrites()
    {
        REQUIRE_SERVER();
        const QString demo = path(QStringLiteral("worst.krv"));
        QCOMPARE(runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                         QStringLiteral("500")})
                     .exitCode,
                 0);
        QCOMPARE(
            runCli({QStringLiteral("resave"), demo, path(QStringLiteral("resaved.krv"))}).exitCode,
            0);
        // With no --name the match is shared under the file's base name, so "worst.krv" prints
        // "worst".
        const auto shared = runCli({QStringLiteral("share"), demo}, sharedEnvironment());
        QCOMPARE(shared.exitCode, 0);
        QCOMPARE(shared.out, QByteArray("worst\n"));
        const auto exported = runCli({QStringLiteral("export-shared"), QStringLiteral("worst"),
                                      path(QStringLiteral("exported.krv"))},
                                     sharedEnvironment());
        QVERIFY2(exported.exitCode == 0, exported.err.constData());
        compareFileSets(path(QStringLiteral("exported.krv")), path(QStringLiteral("resaved.krv")));

        // A name never shared makes export-shared exit with 1 and name the match on standard
        // error.
        const auto missing = runCli({QStringLiteral("export-shared"), QStringLiteral("nothing"),
                                     path(QStringLiteral("x.krv"))},
                                    sharedEnvironment());
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("There is no shared match nothing"));
    }

    // Four clients run 500 scripted edits each against one shared match at once; afterwards their
    // files, their logs and the server's rows are checked against each other.
    void fourClientsScoreOneMatch()
    {
        REQUIRE_SERVER();
        const QString demo = path(QStringLiteral("four.krv"));
        QCOMPARE(runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                         QStringLiteral("60"), QStringLiteral("--teams"), QStringLiteral("12")})
                     .exitCode,
                 0);
        const QString name = share(demo, QStringLiteral("four"));
        QCOMPARE(name, QStringLiteral("four"));
        // The demo as it was before sharing gives each card's starting state for the replay below.
        Match initial;
        QString error;
        QVERIFY2(MatchFiles::load(initial, demo, false, &error), qPrintable(error));

        // Random edits, many on a few hot cards so that PCs meet on them.
        constexpr int Clients = 4;
        constexpr int Edits = 500;
        // Fixed seed, so every run gives each client the same script.
        QRandomGenerator random(2026);
        std::vector<qint32> numbers;
        // The demo's 60 competitors are taken to sit in slots 1 to 60; their numbers are what the
        // scripts type.
        for (int slot = 1; slot <= 60; ++slot)
            numbers.push_back(initial.Kilpailijat[slot].Kilpnumero);
        const QStringList codes{QStringLiteral("FPP"), QStringLiteral("BBPR"),
                                QStringLiteral("SBRS")};
        for (int c = 0; c < Clients; ++c) {
            QString script;
            for (int i = 0; i < Edits; ++i) {
                // roll picks the kind: 0 to 69 score (70%), 70 to 79 shootoff, 80 to 87 club, 88
                // to 96 register, 97 to 99 team; club and register names carry client and edit
                // index, e.g. C2-17, so each is unique across clients.
                const int roll = random.bounded(100);
                // A hot edit (60%) takes one of the first four numbers and one of the first two
                // codes, so most edits land on just eight cards, where clients meet.
                const bool hot = random.bounded(100) < 60;
                const qint32 number =
                    numbers[std::size_t(hot ? random.bounded(4) : random.bounded(60))];
                const QString code = codes[random.bounded(hot ? 2 : 3)];
                // Four values, each 0 to 10.
                if (roll < 70)
                    script += QStringLiteral("score %1 %2 %3 %4 %5 %6\n")
                                  .arg(number)
                                  .arg(code)
                                  .arg(random.bounded(11))
                                  .arg(random.bounded(11))
                                  .arg(random.bounded(11))
                                  .arg(random.bounded(11));
                else if (roll < 80)
                    script += QStringLiteral("shootoff %1 %2 %3 %4\n")
                                  .arg(number)
                                  .arg(code)
                                  .arg(1 + random.bounded(5))
                                  .arg(random.bounded(11));
                else if (roll < 88)
                    script += QStringLiteral("club %1 C%2-%3\n").arg(number).arg(c).arg(i);
                else if (roll < 97)
                    script += QStringLiteral("register Uusi %1-%2 | SEURA | FIN\n").arg(c).arg(i);
                else // some 60 teams beside the 12: the 100 places are enough
                    script += QStringLiteral("team T%1-%2 | FP | Uusi %1-%2\n").arg(c).arg(i);
            }
            // Each client gets its own script file, script0.txt to script3.txt.
            QVERIFY(karvio::test::writeFile(path(QStringLiteral("script%1.txt").arg(c)),
                                            script.toUtf8()));
        }

        const QString finish = path(QStringLiteral("finish"));
        std::vector<std::unique_ptr<QProcess>> clients;
        // The run's start and end bracket the times the server must have stamped on the rows.
        const QDateTime started = QDateTime::currentDateTimeUtc();
#ifdef KARVIO_NO_FAKETIME
        const QString faketime;
#else
        // Without faketime on the PATH, or built with KARVIO_NO_FAKETIME, the last client runs on
        // the real clock.
        const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
#endif
        for (int c = 0; c < Clients; ++c) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(sharedEnvironment());
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            // Each client has its own folder, output file, log and PC name, and goes on until the
            // finish file exists; for the last client, faketime -f +3h runs the CLI with its clock
            // three hours ahead, the CLI and its arguments following.
            QStringList args{
                QStringLiteral("shared"),        name,
                QStringLiteral("--script"),      path(QStringLiteral("script%1.txt").arg(c)),
                QStringLiteral("--pace"),        QStringLiteral("5"),
                QStringLiteral("--poll-ms"),     QStringLiteral("250"),
                QStringLiteral("--folder"),      path(QStringLiteral("pc%1").arg(c)),
                QStringLiteral("--out"),         path(QStringLiteral("out%1.krv").arg(c)),
                QStringLiteral("--log"),         path(QStringLiteral("log%1.txt").arg(c)),
                QStringLiteral("--pc"),          QStringLiteral("PC%1").arg(c),
                QStringLiteral("--finish-when"), finish};
            // The last PC's clock is three hours ahead.
            if (c == Clients - 1 && !faketime.isEmpty())
                p->start(faketime, QStringList{QStringLiteral("-f"), QStringLiteral("+3h"),
                                               QStringLiteral(KARVIO_CLI)} +
                                       args);
            else
                p->start(QStringLiteral(KARVIO_CLI), args);
            QVERIFY(p->waitForStarted());
            clients.push_back(std::move(p));
        }
        // Once every PC's edits are settled the match no longer changes:
        // then each reads it once more and writes its file set.
        QElapsedTimer waited;
        // The clients get at most 240 s (240000 ms) to print "script done".
        waited.start();
        std::vector<QByteArray> out(Clients);
        // Output is appended, not replaced, because readAllStandardOutput drains the buffer and
        // "script done" may arrive split over two reads.
        const auto allDone = [&] {
            int done = 0;
            for (int c = 0; c < Clients; ++c) {
                out[std::size_t(c)] += clients[std::size_t(c)]->readAllStandardOutput();
                done += out[std::size_t(c)].contains("script done") ? 1 : 0;
            }
            return done == Clients;
        };
        // Each pass waits up to 50 ms per client; a client that exits before the finish file
        // exists fails the test with its standard error.
        while (!allDone() && waited.elapsed() < 240000) {
            for (auto &p : clients)
                p->waitForReadyRead(50);
            for (auto &p : clients)
                QVERIFY2(p->state() == QProcess::Running, p->readAllStandardError().constData());
        }
        // The empty finish file lets every client read the match once more, write its files and
        // exit.
        QVERIFY(karvio::test::writeFile(finish, QByteArray()));
        for (int c = 0; c < Clients; ++c) {
            QProcess &p = *clients[std::size_t(c)];
            // Each client gets 120 s to finish and must exit normally with code 0.
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                     p.readAllStandardError().constData());
        }
        const QDateTime ended = QDateTime::currentDateTimeUtc();

        // Every PC holds what the server holds, byte for byte.
        const QString server = path(QStringLiteral("server.krv"));
        // The server's state, exported, is the reference for each PC's --out file and for the
        // match.krv in its folder.
        const auto exported =
            runCli({QStringLiteral("export-shared"), name, server}, sharedEnvironment());
        QVERIFY2(exported.exitCode == 0, exported.err.constData());
        for (int c = 0; c < Clients; ++c) {
            compareFileSets(path(QStringLiteral("out%1.krv").arg(c)), server);
            compareFileSets(path(QStringLiteral("pc%1/match.krv").arg(c)), server);
        }
        Match final;
        QVERIFY2(MatchFiles::load(final, server, false, &error), qPrintable(error));

        // All four logs go into one Logs; edit ids must differ between clients, or entries would
        // replace each other.
        Logs logs;
        for (int c = 0; c < Clients; ++c)
            logs.read(QStringLiteral("PC%1").arg(c), path(QStringLiteral("log%1.txt").arg(c)));
        QVERIFY2(logs.problems.isEmpty(), qPrintable(logs.problems.join(QLatin1Char('\n'))));
        // Every script line logs either a made edit or an unchanged one, so together they come to
        // 4 × 500 = 2000.
        QCOMPARE(int(logs.made.size()) + logs.unchanged, Clients * Edits);

        // Each card's applied edits in the server's order: each found the
        // card as the one before left it (or already held its values).
        std::map<QString, std::vector<std::pair<quint64, QString>>> cards;
        std::set<QString> registered;
        int conflicts = 0;
        // Every made edit must have settled with one of four statuses; conflicts are counted and
        // checked apart, and the rest feed the replay.
        for (const auto &[id, made] : logs.made) {
            const auto settled = logs.settled.find(id);
            QVERIFY2(settled != logs.settled.end(), qPrintable(made.line));
            const QString &status = settled->second.status;
            QVERIFY2(status == QLatin1StringView("applied") ||
                         status == QLatin1StringView("already-there") ||
                         status == QLatin1StringView("already-applied") ||
                         status == QLatin1StringView("conflict"),
                     qPrintable(status + QLatin1Char(' ') + made.line));
            QString card;
            QStringList before, after;
            if (status == QLatin1StringView("conflict")) {
                ++conflicts;
                QVERIFY(logs.theirs.count(id));
                QStringList theirBefore, theirAfter;
                // For a score conflict both sides started from the same card values and wanted
                // different ones; a conflict of another kind is only counted; card is written
                // twice with the same key.
                if (scoreLine(logs.theirs[id], &card, &theirBefore, &theirAfter)) {
                    QVERIFY(scoreLine(made.line, &card, &before, &after));
                    QVERIFY2(theirAfter != after, qPrintable(made.line));
                    QCOMPARE(theirBefore, before);
                }
                continue;
            }
            // Only edits whose line matches the score pattern are replayed, ordered per card by
            // the seq of their settled line.
            if (scoreLine(made.line, &card, &before, &after))
                cards[card].emplace_back(settled->second.seq, id);
            // For a competitor line the part after " -> " loses its first word; the rest is
            // compared below with hex-encoded names in the final match.
            if (made.line.startsWith(QLatin1String("competitor ")))
                registered.insert(made.line.section(QStringLiteral(" -> "), 1).section(' ', 1));
        }
        // The hot cards make clients meet, so at least one conflict is expected.
        QVERIFY(conflicts > 0);
        for (auto &[card, edits] : cards) {
            // Pairs sort by seq first, giving the server's order.
            std::sort(edits.begin(), edits.end());
            QStringList state = cardOf(initial, card);
            for (const auto &[seq, id] : edits) {
                QString ignored;
                QStringList before, after;
                scoreLine(logs.made[id].line, &ignored, &before, &after);
                const QString &status = logs.settled[id].status;
                // An already-there edit changed nothing, so the card must already hold each field
                // the edit meant to change, and state stays as it was; fields the edit left alone
                // are not checked.
                if (status == QLatin1StringView("already-there")) {
                    for (int f = 0; f < 10; ++f) {
                        if (before[f] != after[f])
                            QCOMPARE(state[f], after[f]);
                    }
                    continue;
                }
                // Any other status applied the edit, which must have found the card as the
                // previous applied edit left it: if that one left 1,2,3,4,10,,,,, this one must
                // log exactly that as its before value.
                QVERIFY2(state == before,
                         qPrintable(card + QStringLiteral(" lost an update at seq ") +
                                    QString::number(seq)));
                state = after;
            }
            // After the last applied edit the exported match must hold that state for the card.
            QCOMPARE(cardOf(final, card), state);
        }

        // Every registration applied is there once; no number twice.
        std::set<qint32> used;
        std::map<QString, int> names;
        // Kilpailijat is walked whole with free slots skipped, so a number held by two competitors
        // fails here.
        for (const TKilpailija &k : final.Kilpailijat) {
            if (k.isFree())
                continue;
            QVERIFY2(used.insert(k.Kilpnumero).second,
                     qPrintable(QStringLiteral("number %1 twice").arg(k.Kilpnumero)));
            // Names are counted as hex of their bytes, the same form registered holds.
            ++names[QString::fromLatin1(k.Nimi.bytes().toHex())];
        }
        // The script registrations must have produced at least one competitor line.
        QVERIFY(!registered.empty());
        for (const QString &hexName : registered)
            QCOMPARE(names[hexName], 1);

        // Order and times are the server's: the PC three hours ahead left
        // the server's time on its rows.
        const QDateTime skewed =
            karvio::test::scalar(Database,
                                 QStringLiteral("SELECT MAX(changed_at) FROM shared_competitor"
                                                " WHERE changed_pc = 'PC%1'")
                                     .arg(Clients - 1))
                .toDateTime();
        // The newest changed_at on rows the last PC changed must exist.
        QVERIFY(skewed.isValid());
        // Its date and time are read as UTC, to compare with the UTC bounds.
        const QDateTime asUtc(skewed.date(), skewed.time(), Qt::UTC);
        // It must fall within the run, 60 s either side; a time from a clock three hours ahead
        // would fall outside.
        QVERIFY2(asUtc > started.addSecs(-60) && asUtc < ended.addSecs(60),
                 qPrintable(asUtc.toString(Qt::ISODate)));
    }

    // kill -9 of a client at each step of its edit's transaction; started
    // again on the same folder, it sends the edit from its journal, and the
    // server applies it exactly once.
    // A registration takes the match's sequence number first; a record edit
    // (a club changed) takes it with COMMIT, so it has no step of its own.
    void clientKilledAtEachStep_data()
    {
        // Registration rows have six steps, club rows five, so eleven rows in all.
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("registration");
        for (const char *step : {"begin", "sequence", "id", "row", "commit", "committed"})
            QTest::addRow("register, %s", step) << QString::fromLatin1(step) << true;
        for (const char *step : {"begin", "id", "row", "commit", "committed"})
            QTest::addRow("club, %s", step) << QString::fromLatin1(step) << false;
    }

    void clientKilledAtEachStep()
    {
        REQUIRE_SERVER();
#ifndef Q_OS_UNIX
        QSKIP("a client kills itself with SIGKILL");
#endif
        QFETCH(QString, step);
        QFETCH(bool, registration);
        const QString demo = path(QStringLiteral("small.krv"));
        // The first row makes the demo file and the rest reuse it; each row shares it under its
        // own name, e.g. "killed-reg-sequence".
        if (!QFile::exists(demo))
            QCOMPARE(runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                             QStringLiteral("10")})
                         .exitCode,
                     0);
        const QString tag =
            (registration ? QStringLiteral("reg-") : QStringLiteral("club-")) + step;
        const QString name = share(demo, QStringLiteral("killed-") + tag);
        QVERIFY(!name.isEmpty());
        Match original;
        QString error;
        QVERIFY2(MatchFiles::load(original, demo, false, &error), qPrintable(error));
        // First slot in use, from 1 upward; a club row changes its competitor's club.
        int slot = 1;
        while (slot < Match::MaxCompetitors && original.Kilpailijat[slot].isFree())
            ++slot;
        QVERIFY(!original.Kilpailijat[slot].isFree());
        const qint32 number = original.Kilpailijat[slot].Kilpnumero;
        const QString script = path(QStringLiteral("kill-%1.txt").arg(tag));
        QVERIFY(karvio::test::writeFile(
            script, registration ? QByteArray("register Kuollut Kalle | OSA | FIN\n")
                                 : QStringLiteral("club %1 Kuolleet\n").arg(number).toUtf8()));
        const QString folder = path(QStringLiteral("killed-%1").arg(tag));
        const QStringList common{
            QStringLiteral("shared"),   name,
            QStringLiteral("--folder"), folder,
            QStringLiteral("--log"),    path(QStringLiteral("killed-%1.log").arg(tag))};
        // The client runs its one-line script and kills itself at the given step; runCli reports
        // that as exit code -1.
        const auto killed = runCli(common + QStringList{QStringLiteral("--script"), script,
                                                        QStringLiteral("--crash-at"), step},
                                   sharedEnvironment());
        QCOMPARE(killed.exitCode, -1); // killed, no exit code

        // Started again on the same folder with no script, it finds the edit in its journal,
        // reports "waiting 1" and sends it.
        const auto again =
            runCli(common + QStringList{QStringLiteral("--out"), path(QStringLiteral("again.krv"))},
                   sharedEnvironment());
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QVERIFY2(again.out.contains("waiting 1"), again.out.constData());
        Match match;
        QVERIFY2(MatchFiles::load(match, path(QStringLiteral("again.krv")), false, &error),
                 qPrintable(error));
        // After a registration "Kuollut Kalle" appears exactly once, however far the first run
        // got; after a club edit the slot's club is "Kuolleet".
        if (registration) {
            int count = 0;
            for (const TKilpailija &k : match.Kilpailijat)
                count += k.Nimi.text() == QStringLiteral("Kuollut Kalle") ? 1 : 0;
            QCOMPARE(count, 1);
        } else {
            QCOMPARE(match.Kilpailijat[slot].Seura.text(), QStringLiteral("Kuolleet"));
        }
        // The match's sequence on the server must be 2 for every step, whether or not the killed
        // run's commit landed.
        const QString seq =
            QStringLiteral("SELECT seq FROM shared_match WHERE name = '%1'").arg(name);
        QCOMPARE(karvio::test::scalar(Database, seq).toInt(), 2);
    }

    // Two headless PCs: B's score edit of a card waits in its journal (B
    // stopped before sending it); meanwhile A ticks the card. B, started
    // again, sends the edit: the server refuses it, naming A's PC, and B's
    // copy ends with A's tick and the card as the server holds it.
    void tickMeetsAWaitingEdit()
    {
        REQUIRE_SERVER();
#ifndef Q_OS_UNIX
        QSKIP("a client kills itself with SIGKILL");
#endif
        // A ten-competitor demo, shared as "ticks"; B stops before sending a score edit, A ticks
        // the card, then B sends and is refused.
        const QString demo = path(QStringLiteral("ticks.krv"));
        QCOMPARE(runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                         QStringLiteral("10")})
                     .exitCode,
                 0);
        Match original;
        QString error;
        QVERIFY2(MatchFiles::load(original, demo, false, &error), qPrintable(error));
        int slot = 0;
        DisciplineIndex d = 0;
        // Finds the first slot in use with a discipline whose Lajit flag is set; both loops stop
        // once slot is set, so d is that slot's lowest such discipline.
        for (int s = 1; s <= Match::MaxCompetitors && slot == 0; ++s) {
            for (DisciplineIndex i = 1; i <= DisciplineCount && slot == 0; ++i) {
                if (!original.Kilpailijat[s].isFree() && original.Kilpailijat[s].Lajit[i]) {
                    slot = s;
                    d = i;
                }
            }
        }
        QVERIFY(slot != 0);
        // The key is "number code", the form score and check lines take.
        const QString card = QStringLiteral("%1 %2")
                                 .arg(original.Kilpailijat[slot].Kilpnumero)
                                 .arg(discipline(d).codeText());
        const QString name = share(demo, QStringLiteral("ticks"));
        QVERIFY(!name.isEmpty());
        // Runs one headless PC with its own folder, log and output file, named by pc; an empty
        // script or crashAt leaves that option out.
        const auto client = [&](const QString &pc, const QString &script, const QString &crashAt) {
            QStringList args{
                QStringLiteral("shared"),   name,
                QStringLiteral("--pc"),     pc,
                QStringLiteral("--folder"), path(QStringLiteral("ticks-") + pc),
                QStringLiteral("--log"),    path(QStringLiteral("ticks-%1.log").arg(pc)),
                QStringLiteral("--out"),    path(QStringLiteral("ticks-%1.krv").arg(pc))};
            if (!script.isEmpty()) {
                const QString file = path(QStringLiteral("ticks-%1.txt").arg(pc));
                karvio::test::writeFile(file, script.toUtf8());
                args << QStringLiteral("--script") << file;
            }
            if (!crashAt.isEmpty())
                args << QStringLiteral("--crash-at") << crashAt;
            return runCli(args, sharedEnvironment());
        };
        // B's edit is in its journal, never sent.
        QCOMPARE(client(QStringLiteral("B"), QStringLiteral("score %1 9 9 9 9\n").arg(card),
                        QStringLiteral("begin"))
                     .exitCode,
                 -1);
        // A's check line ticks the card and must report one edit applied.
        const auto a = client(QStringLiteral("A"), QStringLiteral("check %1\n").arg(card), {});
        QVERIFY2(a.exitCode == 0, a.err.constData());
        QVERIFY2(a.out.contains("applied 1"), a.out.constData());

        // B, started again with no script, sends the journaled score edit and must report it
        // refused, its log naming A's PC.
        const auto b = client(QStringLiteral("B"), {}, {});
        QVERIFY2(b.exitCode == 0, b.err.constData());
        QVERIFY2(b.out.contains("refused 1"), b.out.constData());
        const QString log =
            QString::fromUtf8(karvio::test::readFile(path(QStringLiteral("ticks-B.log"))));
        QVERIFY2(log.contains(QStringLiteral("checked on PC A by ")), qPrintable(log));

        // Nothing was overwritten: both PCs hold the match as it was shared,
        // and a tick is no part of the match files.
        const QString resaved = path(QStringLiteral("ticks-resaved.krv"));
        // Both outputs must equal a resave of the unshared demo: the refused score changed
        // nothing, and the tick adds nothing to the four files.
        QCOMPARE(runCli({QStringLiteral("resave"), demo, resaved}).exitCode, 0);
        for (const QString &pc : {QStringLiteral("A"), QStringLiteral("B")})
            compareFileSets(path(QStringLiteral("ticks-%1.krv").arg(pc)), resaved);
        // B's own copy holds A's tick beside the match files.
        const RecoveryCopy copy = RecoveryStore::read(path(QStringLiteral("ticks-B")));
        QVERIFY2(copy.error.isEmpty(), qPrintable(copy.error));
        Match local;
        QVERIFY2(RecoveryStore::load(copy, local, &error), qPrintable(error));
        // In B's own copy the card is ticked, it is the only ticked card, and its scores are still
        // the demo's.
        QVERIFY(local.checks.isChecked(slot, d));
        QCOMPARE(countCards(local).checked, 1);
        QVERIFY(DisciplineScores::of(local.Kilpailijat[slot], d) ==
                DisciplineScores::of(original.Kilpailijat[slot], d));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestSharedClients)
#include "tst_sharedclients.moc"
