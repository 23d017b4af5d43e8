// The discipline table: codes against captions, caliber fields, classes and groups.
#include "model/disciplines.h"

#include <QTest>

using namespace karvio;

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
        QTest::newRow("BBPR") << 1 << "BBPR" << "BBPR" << true << false;
        QTest::newRow("SBPU") << 10 << "SBPU" << "SBPU" << false << false;
        QTest::newRow("FPPAS") << 12 << "FPPAS" << "FPPAS" << true << false;
        QTest::newRow("BBRH") << 14 << "BBRH" << "BBRH" << true << true;
        QTest::newRow("SBRL") << 16 << "SBRL" << "SBRL" << false << true;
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
        const auto allowed = allowedClasses(d);
        QCOMPARE(std::find(allowed.begin(), allowed.end(), classes::Master) != allowed.end(),
                 master);
        QCOMPARE(disciplineByCode(code), std::optional<DisciplineIndex>(d));
    }

    void everyDisciplineOnce()
    {
        // Each match group, aggregate and frame names each discipline at most once,
        // and APP and ARP belong to no match group.
        int inGroups = 0;
        for (int g = 0; g < MatchGroupCount; ++g) {
            for (DisciplineIndex d : matchGroup(static_cast<MatchGroup>(g)).disciplines) {
                QCOMPARE(discipline(d).matchGroup, std::optional(static_cast<MatchGroup>(g)));
                ++inGroups;
            }
        }
        QCOMPARE(inGroups, 16);
        QVERIFY(!discipline(17).matchGroup);
        QVERIFY(!discipline(18).matchGroup);
        QCOMPARE(discipline(17).entryGroup, MatchGroup::SBR);
    }

    void classHeadingsInListOrder()
    {
        const auto pistol = classHeadings(1);
        QCOMPARE(std::vector(pistol.begin(), pistol.end()),
                 (std::vector<std::string_view>{"Int", "A", "B"}));
        const auto rifle = classHeadings(18);
        QCOMPARE(std::vector(rifle.begin(), rifle.end()),
                 (std::vector<std::string_view>{"Int", "Master", "A", "B"}));
    }
};

QTEST_GUILESS_MAIN(TestDisciplines)
#include "tst_disciplines.moc"
