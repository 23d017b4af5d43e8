// The podium-then-class-blocks walk that the lists, the CSV, the report and
// the upload share: which rows each visits, in which order, with the
// differences they pass (empty podium rows, the order of the class blocks).
#include "ranking/listwalk.h"

#include <QTest>

#include <array>
#include <memory>

using namespace karvio;

namespace {

// The upload sends "Master" first.
constexpr std::array<std::string_view, 4> MasterFirst{classes::Master, classes::Int, classes::A,
                                                      classes::B};

std::span<const std::string_view> classOrder(const QString &name)
{
    if (name == "pistol")
        return classHeadings(BBPR);
    if (name == "rifle")
        return classHeadings(BBRS);
    return MasterFirst;
}

// Rows from 1 on, each "name:class"; an empty text is an empty row, and a
// name of "-" leaves the row without a name but with the class.
std::unique_ptr<LajiTaulu> tableOf(const QStringList &rows)
{
    auto table = std::make_unique<LajiTaulu>();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).isEmpty())
            continue;
        const QStringList parts = rows.at(i).split(':');
        TLajiKilpailija &row = (*table)[static_cast<int>(i + 1)];
        if (parts.at(0) != "-")
            row.Nimi.setText(parts.at(0));
        row.Luokka.setText(parts.at(1));
    }
    return table;
}

} // namespace

class TestListWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visits_data();
    void visits();
};

void TestListWalk::visits_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("emptyPodiumRows");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QStringList>("trace"); // "P<r>" podium row, "[class]", "<r>" class row

    const QStringList gap{"a:A", "", "c:B", "d:A", "e:B", "f:Int"};
    QTest::newRow("lists leave out an empty podium row")
        << gap << false << "pistol"
        << QStringList{"P1", "P3", "[Int]", "6", "[A]", "4", "[B]", "5"};
    QTest::newRow("the others put it out")
        << gap << true << "pistol"
        << QStringList{"P1", "P2", "P3", "[Int]", "6", "[A]", "4", "[B]", "5"};

    // One shooter: three podium lines or one, and every block is visited.
    QTest::newRow("one shooter, podium of three")
        << QStringList{"a:A"} << true << "pistol"
        << QStringList{"P1", "P2", "P3", "[Int]", "[A]", "[B]"};
    QTest::newRow("one shooter, podium of one")
        << QStringList{"a:A"} << false << "rifle"
        << QStringList{"P1", "[Int]", "[Master]", "[A]", "[B]"};

    // The podium goes out whatever its class; the blocks start at row 4.
    const QStringList rifles{"a:Master", "b:B", "c:Int",    "d:Int",
                             "e:Master", "f:A", "g:Master", "h:B"};
    QTest::newRow("rifle blocks") << rifles << true << "rifle"
                                  << QStringList{"P1", "P2", "P3",  "[Int]", "4",   "[Master]",
                                                 "5",  "7",  "[A]", "6",     "[B]", "8"};
    QTest::newRow("upload sends Master first")
        << rifles << true << "upload" << QStringList{"P1",    "P2", "P3",  "[Master]", "5",   "7",
                                                     "[Int]", "4",  "[A]", "6",        "[B]", "8"};

    // Class texts match byte for byte; "Eiluok" and "Master" have no pistol block.
    QTest::newRow("exact class texts")
        << QStringList{"a:A", "b:A", "c:A", "d:a", "e:Eiluok", "f:A ", "g:Master", "h:A"} << true
        << "pistol" << QStringList{"P1", "P2", "P3", "[Int]", "[A]", "8", "[B]"};

    // Rows up to the last used one are visited, named or not; none after it.
    QTest::newRow("blocks end at the last used row")
        << QStringList{"a:A", "b:A", "c:A", "-:B", "e:B", "-:B"} << true << "pistol"
        << QStringList{"P1", "P2", "P3", "[Int]", "[A]", "[B]", "4", "5"};
}

void TestListWalk::visits()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, emptyPodiumRows);
    QFETCH(QString, classes);
    QFETCH(QStringList, trace);

    const std::unique_ptr<LajiTaulu> table = tableOf(rows);
    QStringList seen;
    walkPodiumThenClasses(
        *table, PodiumWalk{classOrder(classes), emptyPodiumRows},
        [&seen](int r) { seen << "P" + QString::number(r); },
        [&seen](std::string_view cls) {
            seen << "[" + QString::fromLatin1(cls.data(), qsizetype(cls.size())) + "]";
        },
        [&seen](int r) { seen << QString::number(r); });
    QCOMPARE(seen, trace);
}

QTEST_GUILESS_MAIN(TestListWalk)
#include "tst_listwalk.moc"
