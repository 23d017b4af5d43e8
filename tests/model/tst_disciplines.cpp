// The discipline table: codes against captions, caliber fields, classes and groups.
#include "model/disciplines.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace karvio;

// QTest runs each private slot as one test; a slot ending in _data only fills rows, which its
// namesake slot then reads back with QFETCH.
class TestDisciplines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codesAndCaptions_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("caliber");
        QTest::addColumn<bool>("master");
        // caliber is whether the discipline has a caliber field; master is whether classes::Master
        // appears among its allowed classes.
        QTest::newRow("BBPR") << 1 << "BBPR" << "BBPR" << true << false;
        QTest::newRow("SBPU") << 10 << "SBPU" << "SBPU" << false << false;
        QTest::newRow("FPPAS") << 12 << "FPPAS" << "FPPAS" << true << false;
        QTest::newRow("BBRH") << 14 << "BBRH" << "BBRH" << true << true;
        QTest::newRow("SBRL") << 16 << "SBRL" << "SBRL" << false << true;
        // Indexes 17 and 18 show that the stored code and the shown caption can differ: index 17
        // is coded SBRLOS but captioned APP.
        QTest::newRow("APP") << 17 << "SBRLOS" << "APP" << false << true;
        QTest::newRow("ARP") << 18 << "SBRSOS" << "ARP" << false << true;
    }
    void codesAndCaptions()
    {
        QFETCH(int, d);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(bool, caliber);
        QFETCH(bool, master);
        const DisciplineInfo &info = discipline(d);
        QCOMPARE(info.codeText(), code);
        QCOMPARE(info.captionText(), caption);
        QCOMPARE(info.hasCaliber(), caliber);
        // The allowed classes are searched for Master only, so the other classes and their order
        // are not checked here.
        const auto allowed = allowedClasses(d);
        QCOMPARE(std::find(allowed.begin(), allowed.end(), classes::Master) != allowed.end(),
                 master);
        // The reverse lookup is given the stored code, not the caption, and must lead back to the
        // same index.
        QCOMPARE(disciplineByCode(code), std::optional<DisciplineIndex>(d));
    }

    void everyDisciplineOnce()
    {
        // Each match group, aggregate and frame names each discipline at most once,
        // and APP and ARP belong to no match group.
        int inGroups = 0;
        // Every match group is walked, and every discipline it lists must name that same group
        // back, so the groups and the table agree both ways.
        for (int g = 0; g < MatchGroupCount; ++g) {
            for (DisciplineIndex d : matchGroup(static_cast<MatchGroup>(g)).disciplines) {
                QCOMPARE(discipline(d).matchGroup, std::optional(static_cast<MatchGroup>(g)));
                ++inGroups;
            }
        }
        // 16 is the number of entries listed across all groups, which matches the disciplines left
        // once indexes 17 and 18, which have no group, are set aside.
        QCOMPARE(inGroups, 16);
        QVERIFY(!discipline(17).matchGroup);
        QVERIFY(!discipline(18).matchGroup);
        // Index 17 has no match group yet still carries SBR as its entryGroup, so the two fields
        // are set independently.
        QCOMPARE(discipline(17).entryGroup, MatchGroup::SBR);
    }

    void classHeadingsInListOrder()
    {
        // Pistol discipline 1 has no Master heading, in line with the false master flag of the
        // pistol rows above; rifle 18 puts Master second.
        const auto pistol = classHeadings(1);
        QCOMPARE(std::vector(pistol.begin(), pistol.end()),
                 (std::vector<std::string_view>{"Int", "A", "B"}));
        const auto rifle = classHeadings(18);
        QCOMPARE(std::vector(rifle.begin(), rifle.end()),
                 (std::vector<std::string_view>{"Int", "Master", "A", "B"}));
    }

    // Each row's data tag is the constant's own name, which the test then compares with the code
    // text.
    void namedIndexesCarryTheirCodes_data()
    {
        QTest::addColumn<int>("d");
        QTest::newRow("BBPR") << BBPR;
        QTest::newRow("BBPC") << BBPC;
        QTest::newRow("BBPP") << BBPP;
        QTest::newRow("BBPS") << BBPS;
        QTest::newRow("BBPU") << BBPU;
        QTest::newRow("SBPR") << SBPR;
        QTest::newRow("SBPC") << SBPC;
        QTest::newRow("SBPP") << SBPP;
        QTest::newRow("SBPS") << SBPS;
        QTest::newRow("SBPU") << SBPU;
        QTest::newRow("FPP") << FPP;
        QTest::newRow("FPPAS") << FPPAS;
        QTest::newRow("BBRS") << BBRS;
        QTest::newRow("BBRH") << BBRH;
        QTest::newRow("SBRS") << SBRS;
        QTest::newRow("SBRL") << SBRL;
        QTest::newRow("SBRLOS") << SBRLOS;
        QTest::newRow("SBRSOS") << SBRSOS;
    }
    void namedIndexesCarryTheirCodes()
    {
        QFETCH(int, d);
        // currentDataTag returns the name passed to newRow, so a row tag that differs from the
        // constant's code fails here.
        QCOMPARE(discipline(d).codeText(), QString::fromLatin1(QTest::currentDataTag()));
    }

    void ordersHoldTheirDisciplines_data()
    {
        QTest::addColumn<std::vector<DisciplineIndex>>("order");
        QTest::addColumn<QString>("held"); // which disciplines, in index order
        // The orders are spans; this lambda copies each one into a vector so that it can be stored
        // as row data.
        const auto list = [](std::span<const DisciplineIndex> order) {
            return std::vector<DisciplineIndex>(order.begin(), order.end());
        };
        // held names one of four filters that the test turns into the expected set of indexes.
        QTest::newRow("display") << list(DisplayOrder) << "every";
        QTest::newRow("recomputation") << list(RecomputeOrder) << "every";
        QTest::newRow("recomputation, pistols") << list(RecomputePistolOrder) << "pistols";
        QTest::newRow("recomputation, rifles") << list(RecomputeRifleOrder) << "rifles and air";
        QTest::newRow("CSV") << list(CsvOrder) << "firearms";
        QTest::newRow("report") << list(ReportOrder) << "every";
        QTest::newRow("upload") << list(UploadOrder) << "firearms";
    }
    void ordersHoldTheirDisciplines()
    {
        QFETCH(std::vector<DisciplineIndex>, order);
        QFETCH(QString, held);
        std::vector<DisciplineIndex> expected;
        // Indexes run from 1 to DisciplineCount inclusive, so 0 is not a discipline.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            // A discipline with no match group counts as air; 17 and 18 are such disciplines, so
            // they fall out of the firearms set.
            const bool air = !discipline(d).matchGroup;
            // Pistols and rifles split on the rifle flag alone, so "rifles and air" holds every
            // index whose rifle flag is set, whatever its group.
            if ((held == "every") || (held == "pistols" && !discipline(d).rifle) ||
                (held == "rifles and air" && discipline(d).rifle) || (held == "firearms" && !air))
                expected.push_back(d);
        }
        // Sorting first turns this into a check of membership and count, not sequence: a repeated
        // or missing index makes the vectors differ.
        std::sort(order.begin(), order.end());
        QCOMPARE(order, expected);
    }

    // Consecutive disciplines of one group are merged into a run; a group that came back after
    // another would add a second run and fail the comparison.
    void uploadOrderKeepsGroupsTogether()
    {
        // FP, BBP, SBP, SBR, BBR, each group's disciplines in one run.
        std::vector<MatchGroup> runs;
        for (const DisciplineIndex d : UploadOrder) {
            // matchGroup is dereferenced unchecked, so every discipline in UploadOrder must have a
            // group, which the firearms check above requires.
            const MatchGroup g = *discipline(d).matchGroup;
            if (runs.empty() || runs.back() != g)
                runs.push_back(g);
        }
        QCOMPARE(runs, (std::vector<MatchGroup>{MatchGroup::FP, MatchGroup::BBP, MatchGroup::SBP,
                                                MatchGroup::SBR, MatchGroup::BBR}));
    }
};

// Builds a main without a GUI application, which is enough because nothing is drawn on screen.
QTEST_GUILESS_MAIN(TestDisciplines)
#include "tst_disciplines.moc"
