// The results entry rules without the window: which texts are numbers, what a
// count change stores and shows as the running total, where it stops on a
// text that is no number, the shoot-off texts, and the pending SBPS shoot-off.
#include "ranking/resultentry.h"

#include <QTest>

#include <memory>

using namespace karvio;

namespace {

using Counts4 = std::array<qint32, 4>;

Counts4 countsOf(const TKilpailija &k, DisciplineIndex d)
{
    return {k.Kana[d], k.Sika[d], k.Kalkkuna[d], k.Passi[d]};
}

void setCounts(TKilpailija &k, DisciplineIndex d, const Counts4 &counts, qint32 total)
{
    k.Kana[d] = counts[0];
    k.Sika[d] = counts[1];
    k.Kalkkuna[d] = counts[2];
    k.Passi[d] = counts[3];
    k.Yhteensa[d] = total;
}

// A record with different values in every discipline, so that a write to the
// wrong discipline shows.
std::unique_ptr<TKilpailija> busyRecord()
{
    auto k = std::make_unique<TKilpailija>();
    k->Kilpnumero = 37;
    k->Nimi.setBytes(std::string_view("Virtanen Kari"));
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        setCounts(*k, d, {d, d + 1, d + 2, d + 3}, 4 * d + 6);
        for (int f = 1; f <= 5; ++f)
            k->f[f][d].setBytes(std::string_view("9"));
    }
    return k;
}

ShootOffTexts shootOffs(const TKilpailija &k, DisciplineIndex d)
{
    ShootOffTexts out;
    for (int f = 1; f <= 5; ++f)
        out[static_cast<std::size_t>(f - 1)] = k.f[f][d].text();
    return out;
}

// The slot the rules are told the record is in.
constexpr int Slot = 12;

// Stores what a rule's edit changes, as the edit layer would, after checking
// that the edit is about this record as it stands. Returns whether there was
// an edit.
bool store(TKilpailija &record, const std::optional<ScoreEdit> &edit)
{
    if (!edit)
        return false;
    const CompetitorRef expected{Slot, record.Kilpnumero, record.Nimi};
    if (!(edit->competitor == expected) ||
        !(edit->before == DisciplineScores::of(record, edit->discipline)))
        qFatal("the edit is not about the record as it stands");
    edit->after.storeInto(record, edit->discipline);
    return true;
}

// "none" stands for an absent value in the tables.
QString orNone(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("none");
}

} // namespace

class TestResultEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseInt32_data();
    void parseInt32();
    void isCountText_data();
    void isCountText();
    void fillCountRow_data();
    void fillCountRow();
    void enterCount_data();
    void enterCount();
    void enterShootOff_data();
    void enterShootOff();
    void clearShootOffsEmptiesOneRow();
    void clearPendingShootOffs_data();
    void clearPendingShootOffs();
};

void TestResultEntry::parseInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("plus sign") << "+12" << true << 12;
    QTest::newRow("minus sign") << "-12" << true << -12;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("one over") << "2147483648" << false << 0;
    QTest::newRow("one under") << "-2147483649" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("plus alone") << "+" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
    QTest::newRow("leading blank") << " 5" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("letter") << "4x" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("grouping") << "1,000" << false << 0;
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0665)) << false << 0;
    QTest::newRow("full-width digit") << QString(QChar(0xFF15)) << false << 0;
}

void TestResultEntry::parseInt32()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    qint32 parsed = 77;
    QCOMPARE(karvio::parseInt32(text, &parsed), ok);
    // A text that is no number leaves the value alone.
    QCOMPARE(parsed, ok ? value : 77);
}

void TestResultEntry::isCountText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("emptied box") << "" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("leading zeros") << "007" << true;
    QTest::newRow("largest") << "2147483647" << true;
    QTest::newRow("one over") << "2147483648" << false;
    QTest::newRow("minus sign") << "-" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("plus sign") << "+3" << false;
    QTest::newRow("letter") << "1a" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0665)) << false;
}

void TestResultEntry::isCountText()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QCOMPARE(karvio::isCountText(text), taken);
}

// Showing a record stores back what it holds; where a count shown changes,
// the total becomes the sum, as typing the counts would make it. Rows that
// showed nothing (no competitor was current) end the same way, silently.
void TestResultEntry::fillCountRow_data()
{
    QTest::addColumn<QStringList>("shown"); // the four count texts before
    QTest::addColumn<QString>("shownTotal");
    QTest::addColumn<int>("storedTotal");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("changed");
    // The record holds the counts 5, 4, 3, 2.
    QTest::newRow("same counts: total kept")
        << QStringList{"5", "4", "3", "2"} << "99" << 99 << 99 << false;
    QTest::newRow("one count differs")
        << QStringList{"5", "4", "3", "9"} << "21" << 99 << 14 << true;
    QTest::newRow("empty row of no competitor")
        << QStringList{"", "", "", ""} << "" << 99 << 14 << true;
    QTest::newRow("sum already stored")
        << QStringList{"0", "0", "0", "0"} << "0" << 14 << 14 << false;
    QTest::newRow("a text that was no number")
        << QStringList{"x", "4", "3", "2"} << "9" << 99 << 14 << true;
}

void TestResultEntry::fillCountRow()
{
    QFETCH(QStringList, shown);
    QFETCH(QString, shownTotal);
    QFETCH(int, storedTotal);
    QFETCH(int, total);
    QFETCH(bool, changed);
    auto record = busyRecord();
    setCounts(*record, 7, {5, 4, 3, 2}, storedTotal);
    const auto before = std::make_unique<TKilpailija>(*record);
    CountTexts texts;
    std::copy(shown.begin(), shown.end(), texts.begin());
    QCOMPARE(store(*record, karvio::fillCountRow(*record, Slot, 7, texts, shownTotal)), changed);
    QCOMPARE(countsOf(*record, 7), (Counts4{5, 4, 3, 2}));
    QCOMPARE(record->Yhteensa[7], total);
    // No other discipline is touched.
    record->Yhteensa[7] = storedTotal;
    QVERIFY(*record == *before);
}

void TestResultEntry::enterCount_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<Counts4>("storedCounts");
    QTest::addColumn<int>("storedTotal");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("shownTotal");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("newTotalText"); // "none": the total edit keeps its text
    QTest::addColumn<QString>("notANumber");   // "none": every text went through
    QTest::addColumn<Counts4>("counts");
    QTest::addColumn<int>("total");

    const QString none = QStringLiteral("none");

    // The running total of 5, 4, 3, 2 typed over the zeros, one step at a time.
    QTest::newRow("chicken 5") << BBPR << Counts4{0, 0, 0, 0} << 0
                               << QStringList{"5", "0", "0", "0"} << "0" << 0 << "5" << none
                               << Counts4{5, 0, 0, 0} << 5;
    QTest::newRow("pig 4") << BBPR << Counts4{5, 0, 0, 0} << 5 << QStringList{"5", "4", "0", "0"}
                           << "5" << 1 << "9" << none << Counts4{5, 4, 0, 0} << 9;
    QTest::newRow("turkey 3") << BBPR << Counts4{5, 4, 0, 0} << 9 << QStringList{"5", "4", "3", "0"}
                              << "9" << 2 << "12" << none << Counts4{5, 4, 3, 0} << 12;
    QTest::newRow("ram 2") << BBPR << Counts4{5, 4, 3, 0} << 12 << QStringList{"5", "4", "3", "2"}
                           << "12" << 3 << "14" << none << Counts4{5, 4, 3, 2} << 14;

    // An emptied count keeps the stored count, and the total is what the
    // total edit shows.
    QTest::newRow("emptied count")
        << BBPR << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "", "3", "2"} << "14" << 1 << none
        << none << Counts4{5, 4, 3, 2} << 14;
    QTest::newRow("typed total, a count empty")
        << FPP << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "", "3", "7"} << "20" << 3 << none
        << none << Counts4{5, 4, 3, 7} << 20;

    // A text that is no number stops the entry where it stands.
    QTest::newRow("letter in the changed count")
        << BBPR << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "4x", "3", "2"} << "14" << 1
        << none << "4x" << Counts4{5, 4, 3, 2} << 14;
    QTest::newRow("letter in another count")
        << BBPR << Counts4{5, 4, 3, 2} << 14 << QStringList{"6", "4", "x", "2"} << "14" << 0 << none
        << "x" << Counts4{5, 4, 3, 2} << 14;
    QTest::newRow("minus sign typed first")
        << SBPS << Counts4{5, 4, 3, 2} << 14 << QStringList{"-", "4", "3", "2"} << "14" << 0 << none
        << "-" << Counts4{5, 4, 3, 2} << 14;
    QTest::newRow("its digits follow")
        << SBPS << Counts4{5, 4, 3, 2} << 14 << QStringList{"-3", "4", "3", "2"} << "14" << 0 << "6"
        << none << Counts4{-3, 4, 3, 2} << 6;
    QTest::newRow("letter with a count empty")
        << BBPR << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "", "3", "z"} << "14" << 3 << none
        << "z" << Counts4{5, 4, 3, 2} << 14;
    // The count is stored before the emptied total edit stops the entry.
    QTest::newRow("emptied total, a count empty")
        << BBRH << Counts4{1, 4, 3, 2} << 10 << QStringList{"5", "", "3", "2"} << "" << 0 << none
        << "" << Counts4{5, 4, 3, 2} << 10;
    QTest::newRow("letter in the total, a count empty")
        << BBRH << Counts4{1, 4, 3, 2} << 10 << QStringList{"5", "", "3", "2"} << "1O" << 0 << none
        << "1O" << Counts4{5, 4, 3, 2} << 10;
    // With every count filled in the sum replaces whatever the total edit held.
    // The edits filled from the record store back what it holds: no change.
    QTest::newRow("shown as stored")
        << BBPR << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "4", "3", "2"} << "14" << 2 << "14"
        << none << Counts4{5, 4, 3, 2} << 14;
    QTest::newRow("sum replaces a wrong total")
        << SBRSOS << Counts4{5, 4, 3, 2} << 14 << QStringList{"5", "4", "3", "1"} << "x" << 3
        << "13" << none << Counts4{5, 4, 3, 1} << 13;

    // No range check; sums wrap at 32 bits like every stored number.
    QTest::newRow("negative counts")
        << SBPR << Counts4{0, 0, 0, 0} << 0 << QStringList{"-1", "-2", "0", "0"} << "0" << 1 << "-3"
        << none << Counts4{0, -2, 0, 0} << -3;
    QTest::newRow("sum wraps") << SBPR << Counts4{2147483647, 0, 0, 0} << 0
                               << QStringList{"2147483647", "1", "0", "0"} << "0" << 1
                               << "-2147483648" << none << Counts4{2147483647, 1, 0, 0}
                               << int(-2147483647 - 1);
    QTest::newRow("count over 32 bits")
        << SBPR << Counts4{0, 0, 0, 0} << 0 << QStringList{"2147483648", "0", "0", "0"} << "0" << 0
        << none << "2147483648" << Counts4{0, 0, 0, 0} << 0;
}

void TestResultEntry::enterCount()
{
    QFETCH(int, d);
    QFETCH(Counts4, storedCounts);
    QFETCH(int, storedTotal);
    QFETCH(QStringList, texts);
    QFETCH(QString, shownTotal);
    QFETCH(int, target);
    QFETCH(QString, newTotalText);
    QFETCH(QString, notANumber);
    QFETCH(Counts4, counts);
    QFETCH(int, total);

    const std::unique_ptr<TKilpailija> before = busyRecord();
    setCounts(*before, d, storedCounts, storedTotal);
    auto record = std::make_unique<TKilpailija>(*before);

    CountTexts countTexts;
    for (std::size_t t = 0; t < countTexts.size(); ++t)
        countTexts[t] = texts.at(static_cast<qsizetype>(t));
    const CountEntry entry = karvio::enterCount(*record, Slot, d, target, countTexts, shownTotal);
    const bool changed = store(*record, entry.edit);

    QCOMPARE(orNone(entry.total), newTotalText);
    QCOMPARE(orNone(entry.notANumber), notANumber);
    QCOMPARE(entry.complete, notANumber == QStringLiteral("none"));
    QCOMPARE(countsOf(*record, d), counts);
    QCOMPARE(record->Yhteensa[d], total);
    // A change only where a stored value differs.
    QCOMPARE(changed, !(*record == *before));
    // Nothing else of the record changes.
    setCounts(*record, d, storedCounts, storedTotal);
    QVERIFY(*record == *before);
}

void TestResultEntry::enterShootOff_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    // The busy record holds "9" in every shoot-off.
    QTest::newRow("first two characters") << FPP << 1 << "10x" << QByteArray("10");
    QTest::newRow("emptied edit keeps the score") << FPP << 1 << "" << QByteArray("9");
    QTest::newRow("one character") << BBPR << 5 << "7" << QByteArray("7");
    QTest::newRow("the stored score again") << BBPR << 5 << "9" << QByteArray("9");
    QTest::newRow("p is a score outside SBPS") << BBPS << 3 << "p" << QByteArray("p");
    QTest::newRow("p is stored in SBPS too") << SBPS << 3 << "p" << QByteArray("p");
    QTest::newRow("code page") << SBRSOS << 2 << QString::fromUtf8("\xc3\xa4\xe2\x82\xac")
                               << QByteArray("\xe4\x80");
    QTest::newRow("outside the code page") << SBRSOS << 2
                                           << QString::fromUtf8("\xd0\x96"
                                                                "1")
                                           << QByteArray("?1");
}

void TestResultEntry::enterShootOff()
{
    QFETCH(int, d);
    QFETCH(int, k);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);

    const std::unique_ptr<TKilpailija> before = busyRecord();
    auto record = std::make_unique<TKilpailija>(*before);
    const bool changed = store(*record, karvio::enterShootOff(*record, Slot, d, k, text));
    QCOMPARE(record->f[k][d].bytes(), stored);
    QCOMPARE(changed, !(*record == *before));
    record->f[k][d] = before->f[k][d];
    QVERIFY(*record == *before);
}

void TestResultEntry::clearShootOffsEmptiesOneRow()
{
    const std::unique_ptr<TKilpailija> before = busyRecord();
    auto record = std::make_unique<TKilpailija>(*before);
    QVERIFY(store(*record, clearShootOffs(*record, Slot, SBPU)));
    QCOMPARE(shootOffs(*record, SBPU), (ShootOffTexts{"", "", "", "", ""}));
    // Clearing an empty row again is no change.
    QVERIFY(!store(*record, clearShootOffs(*record, Slot, SBPU)));
    for (int f = 1; f <= 5; ++f)
        record->f[f][SBPU] = before->f[f][SBPU];
    QVERIFY(*record == *before);
}

void TestResultEntry::clearPendingShootOffs_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("p in f3") << QStringList{"10", "9", "p", "", ""}
                             << QStringList{"10", "9", "p", "", ""}
                             << QStringList{"10", "9", "", "", ""};
    QTest::newRow("every p") << QStringList{"p", "p", "p", "p", "p"}
                             << QStringList{"p", "p", "p", "p", "p"}
                             << QStringList{"", "", "", "", ""};
    QTest::newRow("capital P is a score")
        << QStringList{"P", "", "", "", ""} << QStringList{"P", "", "", "", ""}
        << QStringList{"P", "", "", "", ""};
    QTest::newRow("p with more is a score")
        << QStringList{"p1", "p ", "", "", ""} << QStringList{"p1", "p ", "", "", ""}
        << QStringList{"p1", "p ", "", "", ""};
    // The edit decides, not the stored score: an edit emptied after a "p"
    // leaves the stored "p".
    QTest::newRow("emptied edit") << QStringList{"p", "", "", "", ""}
                                  << QStringList{"", "", "", "", ""}
                                  << QStringList{"p", "", "", "", ""};
    QTest::newRow("p shown over a score")
        << QStringList{"9", "", "", "", ""} << QStringList{"p", "", "", "", ""}
        << QStringList{"", "", "", "", ""};
}

void TestResultEntry::clearPendingShootOffs()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, after);

    const std::unique_ptr<TKilpailija> before = busyRecord();
    // A "p" in every other row stays a score.
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
        before->f[2][d].setBytes(std::string_view("p"));
    for (int f = 1; f <= 5; ++f)
        before->f[f][SBPS].setText(stored.at(f - 1));
    auto record = std::make_unique<TKilpailija>(*before);

    ShootOffTexts texts;
    for (std::size_t f = 0; f < texts.size(); ++f)
        texts[f] = shown.at(static_cast<qsizetype>(f));
    const bool changed = store(*record, karvio::clearPendingShootOffs(*record, Slot, texts));

    for (int f = 1; f <= 5; ++f)
        QCOMPARE(record->f[f][SBPS].text(), after.at(f - 1));
    QCOMPARE(changed, !(*record == *before));
    for (int f = 1; f <= 5; ++f)
        record->f[f][SBPS] = before->f[f][SBPS];
    QVERIFY(*record == *before);
}

QTEST_GUILESS_MAIN(TestResultEntry)
#include "tst_resultentry.moc"
