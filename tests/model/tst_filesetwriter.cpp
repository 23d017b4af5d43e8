// FileSetWriter in-process: a set where one file fails leaves every old file
// as it was, and a drawing writer that goes on after the disk is full (as
// QPdfWriter does) still gets the first failure reported.
#include "filesizelimit.h"
#include "model/filesetwriter.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace karvio;

namespace {

// Returns the text "<missing>" when the file cannot be opened, so a missing file fails a
// comparison with a readable value instead of an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileSetWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failingFileKeepsEveryOldFile_data()
    {
        QTest::addColumn<int>("failing");    // index of the file that cannot be written
        QTest::addColumn<bool>("sizeLimit"); // true: too large; false: its folder is missing
        // The failing file sits first, in the middle or last, so old files both before and after
        // it are checked.
        QTest::newRow("first, folder missing") << 0 << false;
        QTest::newRow("last, folder missing") << 2 << false;
        QTest::newRow("middle, too large") << 1 << true;
        QTest::newRow("last, too large") << 2 << true;
    }
    void failingFileKeepsEveryOldFile()
    {
        QFETCH(int, failing);
        QFETCH(bool, sizeLimit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::vector<OutputFile> files;
        // Each of three files first holds "old" and is queued to be replaced by 100 bytes of 'n'.
        for (int i = 0; i < 3; ++i) {
            const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(i));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
            files.push_back({path, QByteArray(100, 'n')});
        }
        // A size failure uses 20000 bytes, well past the 4096-byte limit set below; a folder
        // failure points the path into a "gone" subfolder that is never created.
        if (sizeLimit)
            files[static_cast<std::size_t>(failing)].bytes = QByteArray(20000, 'x');
        else
            files[static_cast<std::size_t>(failing)].path =
                dir.filePath(QStringLiteral("gone/f.txt"));

        QString error;
        bool written = true;
        {
#ifdef Q_OS_UNIX
            // The limit lives only inside this block, so the reads and checks after it run without
            // it.
            std::unique_ptr<test::FileSizeLimit> limit;
            if (sizeLimit)
                limit = std::make_unique<test::FileSizeLimit>(4096);
#else
            if (sizeLimit)
                QSKIP("no file-size limit here");
#endif
            // The whole set is passed in one call; on failure the message for the failing file
            // lands in error.
            written = FileSetWriter::write(files, &error);
        }
        QVERIFY(!written);
        const QString path =
            QDir::toNativeSeparators(files[static_cast<std::size_t>(failing)].path);
        // The message names the failing file in native separators, then a colon and the reason.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write ") + path + QStringLiteral(": ")),
                 qPrintable(error));
        if (sizeLimit)
            QVERIFY2(error.endsWith(QStringLiteral(": File too large")), qPrintable(error));
        // Every file must still hold "old", including those before the failing one, so the test
        // passes only if no replacement is kept when any file fails.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readFile(dir.filePath(QStringLiteral("f%1.txt").arg(i))), QByteArray("old"));
        // Exactly three files, hidden ones included, must remain, so any temporary file left
        // behind raises the count.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void drawerGoingOnAfterFailureStillFails()
    {
#ifndef Q_OS_UNIX
        QSKIP("no file-size limit here");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawn.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        // refused counts the writes that the device did not fully accept.
        int refused = 0;
        QString error;
        bool written = true;
        {
            // With a 4096-byte limit and 1000-byte writes, four writes fit and the fifth would
            // pass it; so 100 minus 4 gives the 96 refusals checked below.
            const test::FileSizeLimit limit(4096);
            written = FileSetWriter::writeDrawn(
                path,
                [&refused](QIODevice &device, QString *) {
                    // Like QPdfWriter: many small writes, answers not looked at.
                    for (int i = 0; i < 100; ++i) {
                        if (device.write(QByteArray(1000, 'p')) != 1000)
                            ++refused;
                    }
                    // The drawer reports success despite the refusals, so the failure must be
                    // found from the device itself.
                    return true;
                },
                &error);
        }
        QVERIFY(!written);
        QCOMPARE(
            error,
            QStringLiteral("Cannot write %1: File too large").arg(QDir::toNativeSeparators(path)));
        // The first failure is kept: nothing after it reaches the file.
        QCOMPARE(refused, 96);
        // The old content remains, since the failed drawing never takes the file's place.
        QCOMPARE(readFile(path), QByteArray("old"));
#endif
    }

    // Here the drawer itself reports failure, and its own reason, not a system one, ends the
    // message.
    void drawerFailingGivesItsReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawn.pdf"));
        QString error;
        QVERIFY(!FileSetWriter::writeDrawn(
            path,
            [](QIODevice &device, QString *reason) {
                // Bytes are written before the failure, and the checks below show that none of
                // them survive.
                device.write("%PDF");
                *reason = QStringLiteral("A new page could not be started.");
                return false;
            },
            &error));
        QCOMPARE(error, QStringLiteral("Cannot write %1: A new page could not be started.")
                            .arg(QDir::toNativeSeparators(path)));
        // Neither the target nor any temporary file is left in the folder.
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileSetWriter)
#include "tst_filesetwriter.moc"
