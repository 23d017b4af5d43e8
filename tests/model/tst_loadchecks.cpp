// karvio-cli refusing what it cannot load as a user meets it: a match
// information file cut short, a file that is no regular file or far too
// large, and a line full of terminal escapes; and opening a match written
// under another locale, whose dates may put the month first.
#include "clirunner.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using karvio::test::CliRun;
using karvio::test::fileSet;
using karvio::test::readFile;
using karvio::test::runCli;
using karvio::test::writeFile;

// Runs karvio-cli with LC_ALL and LANG set to `locale`.
CliRun runCliIn(const QString &locale, const QStringList &arguments)
{
    // The default-constructed environment is empty, so runCli receives only these two locale
    // variables from here.
    QProcessEnvironment env;
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    return runCli(arguments, env);
}

// Ways to damage one file of the set: new bytes, a named pipe, a symlink to /dev/zero, or a large
// file with no data written.
enum class Damage { Replace, Fifo, LinkToDevZero, Sparse };

} // namespace

// Registered so that Damage can serve as a QTest column type.
Q_DECLARE_METATYPE(Damage)

class TestLoadChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resaveRefuses_data()
    {
        QTest::addColumn<int>("file"); // 0 list, 1 info, 2 competitors, 3 teams
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QByteArray>("content"); // Replace: the bytes; Sparse: the size
        QTest::addColumn<QString>("message");    // %1: the damaged file

        const QByteArray head("HyMAS\r\nHyvink\xe4\xe4\r\n13 Jun 2026\r\n14 Jun 2026\r\n"
                              "Lehtonen Jukka\r\nSM\r\n");
        QTest::newRow("match information cut after line 6")
            << 1 << Damage::Replace << head << "%1, line 7: missing, the file ends before it";
        QTest::newRow("match information cut in the flags")
            << 1 << Damage::Replace << head + "60\r\nTRUE\r\nTRUE\r\n"
            << "%1, line 10: missing, the file ends before it";
        QTest::newRow("date line with terminal escapes")
            << 1 << Damage::Replace
            << QByteArray("HyMAS\r\nHyvink\xe4\xe4\r\n\x1b[2J\x1b]0;x\x07") +
                   QByteArray(1000, 'A') + "\r\n"
            << "%1, line 3: '?[2J?]0;x?" + QString(30, QLatin1Char('A')) +
                   "...' is not a valid date";
        QTest::newRow("competitor file a pipe")
            << 2 << Damage::Fifo << QByteArray() << "Cannot open %1: not a regular file";
        QTest::newRow("match information file a pipe")
            << 1 << Damage::Fifo << QByteArray() << "Cannot open %1: not a regular file";
        QTest::newRow("competitor file a link to /dev/zero")
            << 2 << Damage::LinkToDevZero << QByteArray() << "Cannot open %1: not a regular file";
        // The file is 2900000 × 1516 bytes, about 4.4 GB; the message reports 2900000 competitors,
        // the size divided by 1516.
        QTest::newRow("competitor file of 4.4 GB")
            << 2 << Damage::Sparse << QByteArray::number(qint64(2900000) * 1516)
            << "%1 holds 2900000 competitors; a match holds at most 500";
        // 200 × 1024 × 1024 gives the 209715200 bytes in the message, far past its limit of
        // 1048576.
        QTest::newRow("match information file of 200 MB")
            << 1 << Damage::Sparse << QByteArray::number(200 * 1024 * 1024)
            << "%1 is too large (209715200 bytes) for a match file; it may hold at most 1048576 "
               "bytes";
    }
    void resaveRefuses()
    {
        QFETCH(int, file);
        QFETCH(Damage, damage);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
#ifndef Q_OS_UNIX
        // Pipes and links to /dev/zero can only be made on a Unix file system.
        if (damage == Damage::Fifo || damage == Damage::LinkToDevZero)
            QSKIP("needs a Unix file system");
#endif
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.krv"));
        // A demo match with five competitors gives a complete set to damage.
        QCOMPARE(runCli({QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                         QStringLiteral("5")})
                     .exitCode,
                 0);
        // fileSet gives the set's paths in the column's 0 to 3 order; file picks the one to
        // damage.
        const QString broken = fileSet(demo).at(file);
        // The file is removed first so that the pipe or link can take its path and the other kinds
        // of damage start from nothing.
        QVERIFY(QFile::remove(broken));
        switch (damage) {
        case Damage::Replace:
            QVERIFY(writeFile(broken, content));
            break;
        case Damage::Fifo:
#ifdef Q_OS_UNIX
            // The pipe is made with mode 0600 at the encoded path.
            QCOMPARE(::mkfifo(QFile::encodeName(broken).constData(), 0600), 0);
#endif
            break;
        case Damage::LinkToDevZero:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), broken));
            break;
        case Damage::Sparse: {
            QFile sparse(broken);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Resizing the empty file sets its size from content without writing any data.
            QVERIFY(sparse.resize(content.toLongLong()));
            break;
        }
        }

        const QString out = dir.filePath(QStringLiteral("out.krv"));
        const CliRun run = runCli({QStringLiteral("resave"), demo, out});
        // An exit code of -1 is taken to mean that karvio-cli never ended, and is reported apart
        // from a wrong exit code.
        QVERIFY2(run.exitCode != -1, "karvio-cli did not end");
        QCOMPARE(run.exitCode, 1);
        // stderr must hold exactly the message, with the path in native separators, and one
        // newline.
        QCOMPARE(QString::fromUtf8(run.err),
                 message.arg(QDir::toNativeSeparators(broken)) + QLatin1Char('\n'));
        // After a refused load, no file of the output set may exist.
        for (const QString &path : fileSet(out))
            QVERIFY2(!QFile::exists(path), qPrintable(path));
    }

    // A match written where the locale is C carries "13 Jun 2026"; a Finnish
    // machine opens it and writes its own dates.
    void cLocaleMatchOpensUnderFinnish()
    {
#ifdef Q_OS_WIN
        // Under Windows the program writes dates in its user's format, so the C locale cannot be
        // forced this way.
        QSKIP("the C locale is Unix's: a Windows program writes its user's dates");
#endif
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.krv"));
        // Under the C locale the demo writes its dates as "13 Jun 2026" and "14 Jun 2026".
        QCOMPARE(runCliIn(QStringLiteral("C"), {QStringLiteral("demo"), demo}).exitCode, 0);
        QVERIFY(readFile(fileSet(demo)[1]).contains("\r\n13 Jun 2026\r\n14 Jun 2026\r\n"));

        const QString again = dir.filePath(QStringLiteral("again.krv"));
        // Resaved under Finnish, those English dates must be read and written again in
        // day.month.year form.
        const CliRun run =
            runCliIn(QStringLiteral("fi_FI.UTF-8"), {QStringLiteral("resave"), demo, again});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(readFile(fileSet(again)[1]).contains("\r\n13.6.2026\r\n14.6.2026\r\n"));
        // The competitor and team files must come through byte for byte.
        QCOMPARE(readFile(fileSet(again)[2]), readFile(fileSet(demo)[2]));
        QCOMPARE(readFile(fileSet(again)[3]), readFile(fileSet(demo)[3]));
    }

    // Dates written as three numbers by another machine: the one order that
    // makes dates is taken; where both orders do, karvio-cli reads them in
    // this computer's own order and says so with both readings. Written
    // again, they are in this computer's format.
    void foreignDatesUnderEachLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("dates"); // lines 3 and 4 as read
        QTest::addColumn<QByteArray>("saved"); // lines 3 and 4 as written again
        QTest::addColumn<QString>("note");     // empty: none
        // 13 cannot be a month, so only month first makes these dates, and no note is needed.
        QTest::newRow("Finnish, month first")
            << "fi_FI.UTF-8" << QByteArray("6/13/2026\r\n6/14/2026")
            << QByteArray("13.6.2026\r\n14.6.2026") << QString();
        // 6/12 reads either way, but 6/13 only month first, so the end date settles the order of
        // the start as well.
        QTest::newRow("Finnish, the end settles the start")
            << "fi_FI.UTF-8" << QByteArray("6/12/2026\r\n6/13/2026")
            << QByteArray("12.6.2026\r\n13.6.2026") << QString();
        // Both dates read either way, so the Finnish day-first order is used and the note gives
        // both readings.
        QTest::newRow("Finnish, either way")
            << "fi_FI.UTF-8" << QByteArray("6/3/2026\r\n6/4/2026")
            << QByteArray("6.3.2026\r\n6.4.2026")
            << "The match dates in demo.krv are written \"6/3/2026\" and \"6/4/2026\", which "
               "can be read two ways. Which dates are meant? Read as 6 March 2026 - 6 April 2026, "
               "as this computer writes dates; the other reading is 3 June 2026 - 4 June 2026.\n";
        // Dates already in this machine's own format are taken as they are, with no note, even
        // though day first would also make dates.
        QTest::newRow("US, own format") << "en_US.UTF-8" << QByteArray("6/3/2026\r\n6/4/2026")
                                        << QByteArray("6/3/2026\r\n6/4/2026") << QString();
        // 13/6 works only day first; the dates are written again in the US month-first form.
        QTest::newRow("US, day first") << "en_US.UTF-8" << QByteArray("13/6/2026\r\n14/6/2026")
                                       << QByteArray("6/13/2026\r\n6/14/2026") << QString();
    }
    void foreignDatesUnderEachLocale()
    {
#ifdef Q_OS_WIN
        // Under Windows, LC_ALL does not change the date format the program writes.
        QSKIP("a Windows program writes its user's dates, whatever LC_ALL says");
#endif
        QFETCH(QString, locale);
        QFETCH(QByteArray, dates);
        QFETCH(QByteArray, saved);
        QFETCH(QString, note);
        QTemporaryDir dir;
        const QString demo = dir.filePath(QStringLiteral("demo.krv"));
        QCOMPARE(runCliIn(QStringLiteral("fi_FI.UTF-8"),
                          {QStringLiteral("demo"), demo, QStringLiteral("--competitors"),
                           QStringLiteral("5")})
                     .exitCode,
                 0);
        const QString info = fileSet(demo)[1];
        QByteArray bytes = readFile(info);
        const QByteArray written("\r\n13.6.2026\r\n14.6.2026\r\n");
        QVERIFY(bytes.contains(written));
        // The demo's Finnish dates are swapped for the row's, keeping the CRLF on either side.
        bytes.replace(written, QByteArray("\r\n" + dates + "\r\n"));
        QVERIFY(writeFile(info, bytes));

        const QString again = dir.filePath(QStringLiteral("again.krv"));
        const CliRun run = runCliIn(locale, {QStringLiteral("resave"), demo, again});
        QCOMPARE(run.exitCode, 0);
        // An empty note means that stderr must be empty.
        QCOMPARE(QString::fromUtf8(run.err), note);
        QVERIFY2(readFile(fileSet(again)[1]).contains(QByteArray("\r\n" + saved + "\r\n")),
                 readFile(fileSet(again)[1]).constData());
    }
};

// Builds a main without a GUI application; these tests only run karvio-cli and read its files.
QTEST_GUILESS_MAIN(TestLoadChecks)
#include "tst_loadchecks.moc"
