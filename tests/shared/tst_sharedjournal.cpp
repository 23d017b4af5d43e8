// The journal of edits waiting for the server: read back in their order
// after the program ends, settled ones left out, an entry torn by a crash
// while it was written left out (and the edits before it kept), the file
// emptied once nothing waits, and a file of something else refused.
#include "edit/historycodec.h"
#include "model/match.h"
#include "shared/sharedjournal.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace karvio;

namespace {

std::vector<MatchEdit> someEdits()
{
    Match match;
    match.createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("HAS"),
                           QStringLiteral("FIN"));
    ScoreEdit score{CompetitorRef::of(match, 1), FPP, {}, {}};
    score.after.counts[0] = 9;
    score.after.total = 9;
    MatchInfo place = match.info;
    place.KilpPaikka = QStringLiteral("Hyvinkää");
    return {score, *competitorCreation(match, QStringLiteral("Berg Bo"), {}, {}),
            MatchInfoEdit{match.info, place}};
}

} // namespace

class TestSharedJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitingEditsComeBackInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.dat"));
        const std::vector<MatchEdit> edits = someEdits();
        std::vector<EditId> ids;
        {
            SharedJournal journal(path);
            QString error;
            QVERIFY2(journal.open(&error), qPrintable(error));
            QVERIFY(journal.waiting().empty());
            for (const MatchEdit &edit : edits) {
                ids.push_back(QUuid::createUuid());
                QVERIFY2(journal.append(ids.back(), edit, &error), qPrintable(error));
            }
            QVERIFY(journal.markSettled(ids[1], &error));
        }
        SharedJournal again(path);
        QString error;
        QVERIFY2(again.open(&error), qPrintable(error));
        QCOMPARE(again.waiting().size(), std::size_t(2));
        QCOMPARE(again.waiting()[0].id, ids[0]);
        QCOMPARE(again.waiting()[1].id, ids[2]);
        QCOMPARE(historycodec::encodeEdit(again.waiting()[0].edit),
                 historycodec::encodeEdit(edits[0]));
        QCOMPARE(historycodec::encodeEdit(again.waiting()[1].edit),
                 historycodec::encodeEdit(edits[2]));

        // Nothing waits: the file is emptied, and stays readable.
        QVERIFY(again.markSettled(ids[0], &error));
        QVERIFY(again.markSettled(ids[2], &error));
        QVERIFY(QFileInfo(path).size() < 16);
        SharedJournal empty(path);
        QVERIFY(empty.open(&error));
        QVERIFY(empty.waiting().empty());
    }

    // A crash while an entry was written leaves it cut short: it is left
    // out, what came before stays, and the next entry replaces the torn one.
    void tornEntryLeftOut_data()
    {
        QTest::addColumn<int>("cut");
        QTest::newRow("one byte of it") << 1;
        QTest::newRow("half of it") << -2;
        QTest::newRow("all but its check") << -4;
    }

    void tornEntryLeftOut()
    {
        QFETCH(int, cut);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.dat"));
        const std::vector<MatchEdit> edits = someEdits();
        const EditId first = QUuid::createUuid();
        QString error;
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
        {
            SharedJournal journal(path);
            QVERIFY(journal.open(&error));
            QVERIFY(journal.append(first, edits[0], &error));
            sizeBefore = QFileInfo(path).size();
            QVERIFY(journal.append(QUuid::createUuid(), edits[1], &error));
            sizeAfter = QFileInfo(path).size();
        }
        const qint64 entry = sizeAfter - sizeBefore;
        const qint64 keep = cut > 0 ? cut : cut == -2 ? entry / 2 : entry + cut;
        QByteArray bytes = karvio::test::readFile(path);
        bytes.truncate(sizeBefore + keep);
        QVERIFY(karvio::test::writeFile(path, bytes));

        SharedJournal journal(path);
        QVERIFY2(journal.open(&error), qPrintable(error));
        QCOMPARE(journal.waiting().size(), std::size_t(1));
        QCOMPARE(journal.waiting()[0].id, first);
        const EditId third = QUuid::createUuid();
        QVERIFY(journal.append(third, edits[2], &error));
        SharedJournal again(path);
        QVERIFY(again.open(&error));
        QCOMPARE(again.waiting().size(), std::size_t(2));
        QCOMPARE(again.waiting()[1].id, third);
    }

    void otherFileRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.dat"));
        QVERIFY(karvio::test::writeFile(path, "Club: HAS\r\n"));
        SharedJournal journal(path);
        QString error;
        QVERIFY(!journal.open(&error));
        QVERIFY2(error.contains(QStringLiteral("journal.dat")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestSharedJournal)
#include "tst_sharedjournal.moc"
