// What a load of the largest match costs in memory: the records are decoded
// straight into the match the load replaces, so no second match of about a
// megabyte is built beside it and copied over. The program's operator new is
// replaced here to see every object the load builds; a test program of its
// own, so that no other test runs with it.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_bytes{0};
std::atomic<std::size_t> g_largest{0};

// Counts what operator new hands out while g_counting is set.
class NewCounter
{
public:
    NewCounter()
    {
        g_bytes = 0;
        g_largest = 0;
        g_counting = true;
    }
    ~NewCounter() { g_counting = false; }
    NewCounter(const NewCounter &) = delete;
    NewCounter &operator=(const NewCounter &) = delete;

    std::size_t bytes() const { return g_bytes; }
    std::size_t largest() const { return g_largest; }
};

} // namespace

void *operator new(std::size_t size)
{
    if (g_counting) {
        g_bytes += size;
        std::size_t largest = g_largest;
        while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
        }
    }
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using namespace karvio;

class TestLoadFootprint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("fi_FI"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Loaded over a match that differs everywhere, so every record is decoded.
    void loadBuildsNoSecondMatch()
    {
        QTemporaryDir dir;
        const QString krv = dir.filePath(QStringLiteral("iso.krv"));
        auto source = std::make_unique<Match>();
        makeDemoMatch(*source, {Match::MaxCompetitors, Match::MaxTeams, 1});
        QString error;
        QVERIFY(MatchFiles::save(*source, krv, matchHeaderLines(*source, false), &error));

        auto match = std::make_unique<Match>();
        makeDemoMatch(*match, {40, 5, 2});
        std::size_t bytes = 0;
        std::size_t largest = 0;
        {
            const NewCounter counter;
            QVERIFY2(MatchFiles::load(*match, krv, false, &error), qPrintable(error));
            bytes = counter.bytes();
            largest = counter.largest();
        }
        QVERIFY(match->Kilpailijat == source->Kilpailijat);
        QVERIFY(match->Joukkueet == source->Joukkueet);
        QCOMPARE(match->KilpNumeroLaskuri, source->KilpNumeroLaskuri);
        // A competitor record is about 1.6 kB, the match some 500 of them.
        const std::size_t fewRecords = 8 * sizeof(TKilpailija);
        QVERIFY2(bytes < fewRecords,
                 qPrintable(QStringLiteral("the load built %1 bytes of objects, the largest "
                                           "%2 bytes; the match itself is %3 bytes")
                                .arg(bytes)
                                .arg(largest)
                                .arg(sizeof(Match))));
    }
};

QTEST_GUILESS_MAIN(TestLoadFootprint)
#include "tst_loadfootprint.moc"
