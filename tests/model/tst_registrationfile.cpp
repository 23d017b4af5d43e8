// Reading registration files as spreadsheets and web forms write them (each
// separator, quoting, byte-order marks, Windows-1252, line ends, blank rows,
// unknown columns, Finnish headers), the faults that stop a read, and the
// fixed form the export writes.
#include "model/match.h"
#include "model/registrationfile.h"
#include "model/registrationplan.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

// A read row as one text: "row|name|club|nationality|discipline|class|gun|model|caliber|aggregate".
QString shown(const RegistrationRow &row)
{
    // The number is the record's place in the file counting from 1, blank records included, so
    // with the header first the first data row is 2; an empty cell still leaves its bar, which
    // keeps each field at a fixed position.
    QStringList parts{QString::number(row.row)};
    for (const QString &cell : row.cells)
        parts.append(cell);
    return parts.join(QLatin1Char('|'));
}

// One text per row in table order, so a failing QCOMPARE of two lists points at the row that
// differs.
QStringList shown(const RegistrationTable &table)
{
    QStringList out;
    for (const RegistrationRow &row : table.rows)
        out.append(shown(row));
    return out;
}

// The nine columns in the order the export writes them, ended by CR LF; an exported file is a
// UTF-8 byte-order mark, this line and then one line per row.
const QByteArray Header = "Name;Club;Nationality;Discipline;Class;Gun;Model;Caliber;Aggregate\r\n";

} // namespace

// Each slot ending in _data fills a table of named rows, and QtTest runs the slot of the same name
// once per row, reading the columns with QFETCH.
class TestRegistrationFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a file's raw bytes, the separator and encoding the reader must detect on its
    // own, and the rows it must return as shown() texts; nothing but the bytes is passed in, so
    // every case also tests detection.
    void readsWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QStringList>("rows");

        // Columns the header lacks still appear as empty fields, here Nationality between Club and
        // Discipline, so each field keeps its place in the shown text.
        QTest::newRow("semicolon, CR LF")
            << QByteArray("Name;Club;Discipline\r\nVirtanen Juha;HyMAS;BBPR\r\n") << ";"
            << "UTF-8" << QStringList{"2|Virtanen Juha|HyMAS||BBPR|||||"};
        QTest::newRow("comma, LF")
            << QByteArray("Name,Club,Discipline\nVirtanen Juha,HyMAS,BBPR\nAho Antti,SA,APP\n")
            << ","
            << "UTF-8"
            << QStringList{"2|Virtanen Juha|HyMAS||BBPR|||||", "3|Aho Antti|SA||APP|||||"};
        // The comma inside S&W, 629 stays in the cell because tab, not comma, is detected as the
        // separator.
        QTest::newRow("tab") << QByteArray("Name\tClub\tGun\r\nVirtanen Juha\tLS&PK\tS&W, 629\r\n")
                             << "\t"
                             << "UTF-8" << QStringList{"2|Virtanen Juha|LS&PK||||S&W, 629|||"};
        // Doubled quotes inside a quoted cell read as one quote, and the quoted comma does not
        // split the name.
        QTest::newRow("quoted separators and quotes")
            << QByteArray(
                   "Name,Club,Gun,Model\n\"Virtanen, Juha\",\"Hy\"\"MAS\",\"S&W\",\"6\"\"\"\n")
            << ","
            << "UTF-8" << QStringList{"2|Virtanen, Juha|Hy\"MAS||||S&W|6\"||"};
        // A line break inside quotes becomes a single space, whether CR LF or LF, and the two
        // physical lines form one record: the next record is numbered 3, not 4.
        QTest::newRow("quoted line breaks")
            << QByteArray("Name;Model\r\n\"Virtanen\r\nJuha\";\"629\nClassic\"\r\nAho Antti;x\r\n")
            << ";"
            << "UTF-8" << QStringList{"2|Virtanen Juha||||||629 Classic||", "3|Aho Antti||||||x||"};
        // The semicolon inside a quoted data cell must not win the separator detection; only the
        // commas outside quotes count, so comma is chosen.
        QTest::newRow("quoted header with the separator of a quoted cell")
            << QByteArray("\"Name\",\"Club\"\n\"Mäkelä; Sari\",\"LS&PK\"\n") << ","
            << "UTF-8" << QStringList{"2|Mäkelä; Sari|LS&PK|||||||"};
        // The byte-order mark is dropped rather than read as part of the first header name, which
        // would otherwise not match Name.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFName;Club\r\nMäkelä Sari;LS&PK\r\n") << ";"
            << "UTF-8" << QStringList{"2|Mäkelä Sari|LS&PK|||||||"};
        // Without a mark, bytes that form valid UTF-8 are still read as UTF-8.
        QTest::newRow("UTF-8 without byte-order mark")
            << QByteArray("Name;Club\r\nÖhman Åke;HyMAS\r\n") << ";"
            << "UTF-8" << QStringList{"2|Öhman Åke|HyMAS|||||||"};
        // These bytes are not valid UTF-8; they are read as Windows-1252 instead and the table
        // reports that encoding.
        QTest::newRow("Windows-1252")
            << QByteArray("Name;Club;Gun\r\nM\xE4kel\xE4 Sari;\xD6SA;\x80uro \x96 9\r\n") << ";"
            << "Windows-1252" << QStringList{"2|Mäkelä Sari|ÖSA||||€uro – 9|||"};
        // The explicit length is needed because the literal holds NUL bytes, which would otherwise
        // end the QByteArray at the first one; the expected text is built with fromUtf8 since it
        // holds a character outside Latin-1.
        QTest::newRow("UTF-16 with byte-order mark")
            << QByteArray("\xFF\xFEN\0a\0m\0e\0\t\0C\0l\0u\0b\0\r\0\n\0\xC4\0\x01\x01\t\0S\0A\0",
                          34)
            << "\t"
            << "UTF-16" << QStringList{QString::fromUtf8("2|Äā|SA|||||||")};
        // The final record is kept even though no line end follows it.
        QTest::newRow("last line without a line end")
            << QByteArray("Name;Club\nVirtanen Juha;HyMAS") << ";"
            << "UTF-8" << QStringList{"2|Virtanen Juha|HyMAS|||||||"};
        // A CR with no LF after it also ends a line, so three records are found.
        QTest::newRow("CR alone ends a line")
            << QByteArray("Name;Club\rVirtanen Juha;HyMAS\rAho Antti;SA\r") << ";"
            << "UTF-8" << QStringList{"2|Virtanen Juha|HyMAS|||||||", "3|Aho Antti|SA|||||||"};
        // Records that are empty or hold only separators or blanks are dropped yet still counted:
        // the header is record 2 and the kept rows are 5 and 7; the trailing separators in the
        // header cause no error.
        QTest::newRow("blank rows and trailing separators")
            << QByteArray("\r\nName;Club;;\r\n\r\n;;;\r\nAho Antti;SA;;;\r\n  \r\nBerg Bo;OMAS\r\n")
            << ";"
            << "UTF-8" << QStringList{"5|Aho Antti|SA|||||||", "7|Berg Bo|OMAS|||||||"};
        // Header names the reader does not know, and an empty header name, are ignored; only the
        // Name and Discipline cells land in the table.
        QTest::newRow("unknown and empty columns")
            << QByteArray(
                   "Email;Name;;Phone;Discipline;Paid\r\nx@y.fi;Aho Antti;z;040;BBPR;yes\r\n")
            << ";"
            << "UTF-8" << QStringList{"2|Aho Antti|||BBPR|||||"};
        // Header names are matched without regard to letter case and in any order; as the expected
        // row shows, the Finnish names fill the same fields as the export's English ones.
        QTest::newRow("Finnish headers in any order and case")
            << QByteArray("LAJI;nimi;Aggr;Kaliiperi;Malli;Ase;Luokka;Kansallisuus;Seura\r\n"
                          "BBPC;Aho Antti;C;.44;629;S&W;A;FIN;SA\r\n")
            << ";"
            << "UTF-8" << QStringList{"2|Aho Antti|SA|FIN|BBPC|A|S&W|629|.44|C"};
        // Blanks around a cell are trimmed, also around a quoted cell before its quotes go; header
        // names are trimmed too, or Name and Club would not match.
        QTest::newRow("surrounding spaces")
            << QByteArray("  Name ; Club \r\n  Virtanen Juha  ;  \"HyMAS\"  \r\n") << ";"
            << "UTF-8" << QStringList{"2|Virtanen Juha|HyMAS|||||||"};
        // A short record is padded: every cell it lacks reads as empty.
        QTest::newRow("fewer cells than columns")
            << QByteArray("Name;Club;Nationality;Discipline\r\nAho Antti\r\n") << ";"
            << "UTF-8" << QStringList{"2|Aho Antti||||||||"};
        // A quote that does not begin the cell opens no quoting and is kept as written.
        QTest::newRow("a quote inside an unquoted cell is a character")
            << QByteArray("Name;Model\r\nAho Antti;6\" barrel\r\n") << ";"
            << "UTF-8" << QStringList{"2|Aho Antti||||||6\" barrel||"};
        // A header with no line end and no data rows parses to a table with no rows; that is not
        // an error.
        QTest::newRow("a header alone") << QByteArray("Name") << ";"
                                        << "UTF-8" << QStringList{};
        // In a quoted cell one leading apostrophe is removed, undoing the export's guard: '=1+2
        // reads =1+2, ' SA  keeps its inner blanks, and the last cell undoubles to '"'" and loses
        // only its first apostrophe, leaving "'".
        QTest::newRow("a quoted cell guarded by an apostrophe is read as written")
            << QByteArray("Name;Club;Model\r\n\"'=1+2\";\"' SA \";\"'\"\"'\"\"\"\r\n") << ";"
            << "UTF-8" << QStringList{"2|=1+2| SA |||||\"'\"||"};
        // An unquoted cell is never unguarded, so its leading apostrophe stays.
        QTest::newRow("an apostrophe in an unquoted cell is a character")
            << QByteArray("Name;Club\r\n'Aho Antti;O'SA\r\n") << ";"
            << "UTF-8" << QStringList{"2|'Aho Antti|O'SA|||||||"};
    }

    // The error text is printed if parsing fails; every case has a Name column and a file without
    // one is refused, so has(Name) holds after each success.
    void readsWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, encoding);
        QFETCH(QStringList, rows);

        RegistrationTable table;
        QString error;
        QVERIFY2(RegistrationFile::parse(bytes, &table, &error), qPrintable(error));
        QCOMPARE(QString(table.separator), separator);
        QCOMPARE(table.encoding, encoding);
        QCOMPARE(shown(table), rows);
        QVERIFY(table.has(RegistrationColumn::Name));
    }

    // has() reports the known columns the header named, here by their Finnish names, while the
    // unknown Whatever column is ignored; nullptr is passed where no error text is wanted.
    void knowsWhichColumnsTheFileHas()
    {
        RegistrationTable table;
        QVERIFY(RegistrationFile::parse("Nimi,Laji,Whatever\nAho Antti,BBPR,x\n", &table, nullptr));
        QVERIFY(table.has(RegistrationColumn::Name));
        QVERIFY(table.has(RegistrationColumn::Discipline));
        QVERIFY(!table.has(RegistrationColumn::Class));
        QVERIFY(!table.has(RegistrationColumn::Gun));
    }

    // Each case pairs bytes the reader must refuse with its exact message; row numbers count
    // records from the start of the file, blank ones included.
    void refusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "the file has no header row";
        QTest::newRow("blank rows only")
            << QByteArray("\r\n;;\r\n  \r\n") << "the file has no header row";
        // The header is record 2 because of the blank line before it, and that is the record the
        // message names.
        QTest::newRow("no name column") << QByteArray("\r\nClub;Discipline\r\nSA;BBPR\r\n")
                                        << "row 2: the header has no Name (Nimi) column";
        // Name and Nimi both mean the Name column, so the header is refused, citing its own
        // record.
        QTest::newRow("a column twice") << QByteArray("Name;Club;Nimi\r\nAho;SA;Aho\r\n")
                                        << "row 1: the column Name appears twice in the header";
        // The quote opened on record 3 swallows the rest of the file, so the fault is reported at
        // the record where it opened.
        QTest::newRow("a quote never closed")
            << QByteArray("Name;Club\r\nAho Antti;SA\r\n\"Berg Bo;OMAS\r\nCarlsson;SA\r\n")
            << "row 3: a quoted cell is not closed";
    }

    // The table gets one row beforehand so the last check proves that a failed parse leaves its
    // output untouched.
    void refusesWhatCannotBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        RegistrationTable table;
        table.rows.append(RegistrationRow());
        QString why;
        QVERIFY(!RegistrationFile::parse(bytes, &table, &why));
        QCOMPARE(why, error);
        QCOMPARE(table.rows.size(), 1); // left as it was
    }

    // read() puts the native form of the path into its errors, both when the file cannot be opened
    // and, as path, colon and parse message, when its contents are refused.
    void readNamesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.csv"));
        RegistrationTable table;
        QString error;
        QVERIFY(!RegistrationFile::read(path, &table, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));

        // A file that exists but lacks a Name column fails with the parse error prefixed by the
        // path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Club\r\nSA\r\n");
        file.close();
        QVERIFY(!RegistrationFile::read(path, &table, &error));
        QCOMPARE(error, QDir::toNativeSeparators(path) +
                            QStringLiteral(": row 1: the header has no Name (Nimi) column"));
    }

    // Disciplines are named by code or by tab caption, in any letter case.
    void disciplineByCodeOrCaption_data()
    {
        // Each row pairs a cell text with the index of the only discipline it should tick; a
        // caption and a code may name the same index, as APP and SBRLOS both give 17.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("discipline");
        QTest::newRow("code") << "BBPR" << 1;
        QTest::newRow("lower case") << "fppas" << 12;
        QTest::newRow("caption APP") << "APP" << 17;
        QTest::newRow("code of APP") << "SBRLOS" << 17;
        QTest::newRow("caption ARP") << "arp" << 18;
        QTest::newRow("code of ARP") << "SBRSOS" << 18;
    }

    // The file is parsed, then planned against an empty match, giving one new competitor whose
    // Lajit flags are checked over indices 1 to DisciplineCount inclusive: only the expected index
    // may be set.
    void disciplineByCodeOrCaption()
    {
        QFETCH(QString, text);
        QFETCH(int, discipline);
        RegistrationTable table;
        QVERIFY(RegistrationFile::parse(("Name;Discipline\r\nAho Antti;" + text).toUtf8(), &table,
                                        nullptr));
        auto match = std::make_unique<Match>();
        const RegistrationPlan plan = planRegistrations(*match, table);
        QCOMPARE(plan.errorRowCount(), 0);
        QCOMPARE(plan.competitors.size(), 1);
        for (int d = 1; d <= DisciplineCount; ++d)
            QCOMPARE(plan.competitors[0].record.Lajit[d], d == discipline);
    }

    // Builds a registry by hand, compares the export byte for byte and reads it back; slot 1 is a,
    // slot 2 is removed, slot 3 is b and slot 4 is registered for nothing.
    void exportWritesTheFixedForm()
    {
        auto match = std::make_unique<Match>();
        // Slot 1: two disciplines with guns, not classified in one, C in SBP.
        const int a = match->createCompetitor(QStringLiteral("Mäkelä Sari"),
                                              QStringLiteral("LS&PK"), QStringLiteral("FIN"));
        // k refers into the registry, so the changes below are made on slot a itself.
        TKilpailija &k = match->Kilpailijat[a];
        // Indices 1 and 6 are exported as BBPR and SBPR, one line each, in index order.
        k.Lajit[1] = k.Lajit[6] = true;
        k.Luokka[1].setBytes(classes::A);
        // Eiluok is written as an empty Class cell, as the SBPR line shows.
        k.Luokka[6].setBytes(classes::Eiluok);
        k.Aseet[1].Ase.setText(QStringLiteral("S&W"));
        k.Aseet[1].Malli.setText(QStringLiteral("629"));
        k.Aseet[1].Kaliiperi.setText(QStringLiteral(".44 Mag"));
        k.Aseet[6].Ase.setText(QStringLiteral("Ruger"));
        // The SBP flags give C on the SBPR line; the BBPR line says P though this test sets no BBP
        // flag.
        k.SBPPAggr = false;
        k.SBPCAggr = true;
        k.Kana[1] = 9; // results are not part of the file
        // Slot 2 stays free; slot 3: quotes and the separator in texts, APP,
        // and no pistol aggregate choice on the air and rifle rows.
        match->createCompetitor(QStringLiteral("x"), {}, {});
        const int b = match->createCompetitor(QStringLiteral("O\"Neil; Pat"), QStringLiteral("A;B"),
                                              QStringLiteral("IRL"));
        // Slot 4: registered for nothing yet.
        match->createCompetitor(QStringLiteral("Öhman Åke"), {}, {});
        // Removing slot 2 after slot 4 was filled leaves a gap, and the export writes no line for
        // a free slot.
        match->removeCompetitor(2);
        // Index 13 comes out as BBRS before index 17 as APP; the BBRS line shows class Int though
        // none is set here.
        match->Kilpailijat[b].Lajit[17] = match->Kilpailijat[b].Lajit[13] = true;
        match->Kilpailijat[b].Luokka[17].setBytes(classes::Master);
        // The comma in 6,5x55 needs no quoting, since the separator is the semicolon.
        match->Kilpailijat[b].Aseet[13].Kaliiperi.setText(QStringLiteral("6,5x55"));

        // One line per ticked discipline, each repeating name, club and nationality; a competitor
        // with no discipline still gets one line with the rest empty; a cell holding the separator
        // or a quote is quoted, with inner quotes doubled.
        const QByteArray expected = "\xEF\xBB\xBF" + Header +
                                    "Mäkelä Sari;LS&PK;FIN;BBPR;A;S&W;629;.44 Mag;P\r\n"
                                    "Mäkelä Sari;LS&PK;FIN;SBPR;;Ruger;;;C\r\n"
                                    "\"O\"\"Neil; Pat\";\"A;B\";IRL;BBRS;Int;;;6,5x55;\r\n"
                                    "\"O\"\"Neil; Pat\";\"A;B\";IRL;APP;Master;;;;\r\n"
                                    "Öhman Åke;;;;;;;;\r\n";
        QCOMPARE(RegistrationFile::bytes(*match), expected);

        // What the export writes reads back cell for cell.
        RegistrationTable table;
        // The expected bytes read back as rows 2 to 6 with every cell as exported and its quotes
        // undoubled.
        QVERIFY(RegistrationFile::parse(expected, &table, nullptr));
        QCOMPARE(shown(table), (QStringList{
                                   "2|Mäkelä Sari|LS&PK|FIN|BBPR|A|S&W|629|.44 Mag|P",
                                   "3|Mäkelä Sari|LS&PK|FIN|SBPR||Ruger|||C",
                                   "4|O\"Neil; Pat|A;B|IRL|BBRS|Int|||6,5x55|",
                                   "5|O\"Neil; Pat|A;B|IRL|APP|Master||||",
                                   "6|Öhman Åke||||||||",
                               }));
    }

    // A text a spreadsheet would evaluate is written so that it shows as
    // text, and every text reads back exactly, even one that really starts
    // with the apostrophe the guard uses.
    void exportGuardsFormulasAndRoundTrips_data()
    {
        // text is what a competitor field holds, cell is the form the export writes for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cell"); // as the export writes it
        // A text is guarded when it begins with =, +, -, @, a tab, a CR, an apostrophe or a blank,
        // ends with a blank, or holds a line feed: it is quoted with an apostrophe put in front;
        // the last rows show these characters cause no guard further in.
        QTest::newRow("formula") << "=1+2" << QByteArray("\"'=1+2\"");
        QTest::newRow("plus") << "+358 40 1" << QByteArray("\"'+358 40 1\"");
        QTest::newRow("minus") << "-2+3" << QByteArray("\"'-2+3\"");
        QTest::newRow("minus alone") << "-" << QByteArray("\"'-\"");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("tab first") << "\t=1+2" << QByteArray("\"'\t=1+2\"");
        QTest::newRow("CR first") << "\r=1+2" << QByteArray("\"'\r=1+2\"");
        QTest::newRow("LF inside") << "Aho\nAntti" << QByteArray("\"'Aho\nAntti\"");
        // The guard comes first, then the doubling of quotes inside the guarded cell.
        QTest::newRow("formula with quotes and separator")
            << "=HYPERLINK(\"x\";1)" << QByteArray("\"'=HYPERLINK(\"\"x\"\";1)\"");
        // A text starting with an apostrophe gets a second one, so the read, which strips one,
        // gives it back: '' is written as '''.
        QTest::newRow("apostrophe first") << "'Aho" << QByteArray("\"''Aho\"");
        QTest::newRow("apostrophe alone") << "'" << QByteArray("\"''\"");
        QTest::newRow("two apostrophes") << "''" << QByteArray("\"'''\"");
        QTest::newRow("apostrophe and formula") << "'=1" << QByteArray("\"''=1\"");
        QTest::newRow("blank first") << " Aho" << QByteArray("\"' Aho\"");
        QTest::newRow("blank last") << "Aho " << QByteArray("\"'Aho \"");
        // Characters that trigger the guard at the start leave the cell unquoted when they appear
        // only inside.
        QTest::newRow("apostrophe inside") << "O'Neil" << QByteArray("O'Neil");
        QTest::newRow("minus inside") << "Aho-Berg" << QByteArray("Aho-Berg");
        QTest::newRow("equals inside") << "A=B" << QByteArray("A=B");
    }

    // Slot 1 holds the text as a name; slot 2 puts it into club, gun, model and caliber cut to 10
    // characters and into nationality cut to 3, so every written field is checked against the
    // guard.
    void exportGuardsFormulasAndRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, cell);
        auto match = std::make_unique<Match>();
        // The text as a name alone, and as every text of a registration.
        match->createCompetitor(text, {}, {});
        const int slot =
            match->createCompetitor(QStringLiteral("Berg Bo"), text.left(10), text.left(3));
        TKilpailija &k = match->Kilpailijat[slot];
        k.Lajit[1] = true;
        k.Aseet[1].Ase.setText(text.left(10));
        k.Aseet[1].Malli.setText(text.left(10));
        k.Aseet[1].Kaliiperi.setText(text.left(10));
        const QByteArray bytes = RegistrationFile::bytes(*match);
        // Slot 1 has no discipline, so its line is the guarded cell followed by eight empty cells;
        // the bytes are printed on failure to show what was written.
        QVERIFY2(bytes.contains(QByteArray("\r\n" + cell + ";;;;;;;;\r\n")), bytes.constData());

        RegistrationTable table;
        QString error;
        QVERIFY2(RegistrationFile::parse(bytes, &table, &error), qPrintable(error));
        // Two rows: the name-only line, then slot 2's BBPR line, whose cut texts the loop checks.
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[0][RegistrationColumn::Name], text);
        const RegistrationRow &row = table.rows[1];
        for (const RegistrationColumn c : {RegistrationColumn::Club, RegistrationColumn::Gun,
                                           RegistrationColumn::Model, RegistrationColumn::Caliber})
            QCOMPARE(row[c], text.left(10));
        QCOMPARE(row[RegistrationColumn::Nationality], text.left(3));

        // Imported into an empty match, the registry is the same, byte for byte.
        auto back = std::make_unique<Match>();
        // Importing the parsed table into a fresh match must rebuild equal records and export the
        // same bytes, so the guard round trips through a whole import.
        const RegistrationPlan plan = planRegistrations(*back, table);
        QCOMPARE(plan.errorRowCount(), 0);
        QVERIFY(applyRegistrations(*back, plan, &error));
        QVERIFY(back->Kilpailijat == match->Kilpailijat);
        QCOMPARE(RegistrationFile::bytes(*back), bytes);
    }

    // An empty match exports the byte-order mark and the header and nothing more.
    void exportOfAnEmptyMatchIsTheHeader()
    {
        auto match = std::make_unique<Match>();
        QCOMPARE(RegistrationFile::bytes(*match), "\xEF\xBB\xBF" + Header);
    }

    // A successful write leaves a file equal to bytes(); a path into folders that do not exist
    // fails with an error starting with Cannot write and the native path.
    void writeIsAllOrNothing()
    {
        QTemporaryDir dir;
        auto match = std::make_unique<Match>();
        match->createCompetitor(QStringLiteral("Aho Antti"), {}, {});
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        QString error;
        QVERIFY2(RegistrationFile::write(*match, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), RegistrationFile::bytes(*match));

        const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/out.csv"));
        QVERIFY(!RegistrationFile::write(*match, nowhere, &error));
        QVERIFY2(
            error.startsWith(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(nowhere)),
            qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestRegistrationFile)
#include "tst_registrationfile.moc"
