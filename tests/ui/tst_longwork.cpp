// Long work on real windows: a report written to a file or printed, and the
// CSV export of the worst-case match, each show their progress, and Cancel
// stops them with nothing half-done left behind and the user told so.
#include "checkedcards.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "scriptedprompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/output/printsetupdialog.h"
#include "ui/output/ttulostus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace karvio;

namespace {

// Builds a demo match of the given size, saves it as demo.krv in folder and returns that path;
// with 500 competitors the second figure passed is 500 / 5 = 100. A failed save stops the whole
// test run through qFatal instead of failing one test.
QString writeDemo(const QString &folder, int competitors)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, competitors / 5, 11});
    const QString path = folder + QStringLiteral("/demo.krv");
    QString error;
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// Runs `act` on the first modal window of type T once it is shown; a run
// opens its windows one after another, each in its own event loop.
template <typename T> void whenModal(std::function<void(T *)> act)
{
    // Parented to the application so the timer outlives this call, and named so cleanup can find
    // any that never fired.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("whenModal"));
    // An interval of zero fires on every pass of whichever event loop is running, including the
    // nested loop of a modal window, so this polls until a window of type T is the active modal
    // one.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // Any other active modal window fails the cast and is left alone, which lets several of
        // these timers wait at once, each for its own window type.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped and only scheduled for deletion before act runs: act may spin a nested loop,
            // and deleting the timer at once would destroy the lambda that is still executing.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// What a progress window showed before its Cancel was clicked.
struct Cancelled {
    // Read from the progress window before the click, because the click may close it.
    QString objectName;
    QString label;
    int maximum = 0;
    // Stays false when the progress window has no push button, and each test checks it.
    bool clicked = false;
};

void cancelWhenShown(Cancelled &seen)
{
    // Takes the first QPushButton child of the progress window to be its Cancel button.
    whenModal<QProgressDialog>([&seen](QProgressDialog *progress) {
        seen.objectName = progress->objectName();
        seen.label = progress->labelText();
        seen.maximum = progress->maximum();
        auto *cancel = progress->findChild<QPushButton *>();
        if (cancel) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            seen.clicked = true;
        }
    });
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too and the list is sorted, so comparing two snapshots also catches
    // a leftover hidden temporary file and does not depend on listing order.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

} // namespace

class TestLongWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Keeps the application from quitting when a test hides or closes its last window.
        QApplication::setQuitOnLastWindowClosed(false);
        // Each test gets a fresh folder, prompts and application, so no queued answer or written
        // file carries over.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
        // The worst case: every slot of the registry in use.
        QVERIFY(m_app->mainWindow().openMatchFile(writeDemo(m_dir->path(), 500)));
        // A checked match: printing asks nothing before the work starts.
        karvio::test::checkEveryCard(m_app->match());
        // The snapshot already holds demo.krv; each test compares against it to prove nothing was
        // added.
        m_before = filesIn(m_dir->path());
    }

    void cleanup()
    {
        // Deletes waiters whose window never appeared, so they cannot act on a window of the next
        // test.
        qDeleteAll(
            QCoreApplication::instance()->findChildren<QTimer *>(QStringLiteral("whenModal")));
        // The application is reset first because it was built on *m_prompts; the folder goes last,
        // taking its files with it.
        m_app.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    void cancelledReportFileIsNotWritten_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        // With true, an older file of the same name must come through the cancelled run byte for
        // byte.
        QTest::addColumn<bool>("existing"); // an older report of that name is there
        QTest::newRow("PDF") << int(ReportFileType::Pdf) << "report.pdf" << false;
        QTest::newRow("PDF over an older one") << int(ReportFileType::Pdf) << "report.pdf" << true;
        QTest::newRow("HTML") << int(ReportFileType::Html) << "report.html" << false;
    }

    void cancelledReportFileIsNotWritten()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QFETCH(bool, existing);
        const QString path = m_dir->filePath(file);
        if (existing) {
            QFile older(path);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older report");
            // The snapshot is retaken so the older report counts as already present.
            m_before = filesIn(m_dir->path());
        }
        TTulostus &print = *m_app->windows().tulostus;
        print.show();
        print.selectAll();
        // The answer to the save prompt; the single "save" expected in kinds() below is this
        // prompt.
        m_prompts->paths.enqueue(path);
        // Both waiters are registered before the click because the setup and progress windows open
        // inside the click's own event loops.
        whenModal<PrintSetupDialog>([type](PrintSetupDialog *setup) {
            setup->setChoice({PrintDestination::File, static_cast<ReportFileType>(type)});
            setup->accept();
        });
        Cancelled seen;
        cancelWhenShown(seen);
        QTest::mouseClick(print.findChild<QPushButton *>(QStringLiteral("TulostaButton1")),
                          Qt::LeftButton);

        // These checks run after the click returns, by which time the waiters have answered the
        // setup window and cancelled the progress window.
        QVERIFY(seen.clicked);
        QCOMPARE(seen.objectName, QStringLiteral("ReportProgress"));
        QVERIFY2(seen.label.contains(file), qPrintable(seen.label));
        QVERIFY(seen.maximum > 100);                       // a page a step
        QVERIFY(!QApplication::activeModalWidget());       // the progress window is gone
        QCOMPARE(m_prompts->kinds(), QStringList{"save"}); // no error box
        QCOMPARE(filesIn(m_dir->path()), m_before);
        if (existing) {
            QFile older(path);
            QVERIFY(older.open(QIODevice::ReadOnly));
            QCOMPARE(older.readAll(), QByteArray("older report"));
        }
        QCOMPARE(m_app->mainWindow().statusText(),
                 QStringLiteral("Report cancelled: %1 was not written.")
                     .arg(QDir::toNativeSeparators(path)));
        print.hide();
    }

    void cancelledPrintingPrintsNothing()
    {
#ifdef Q_OS_WIN
        if (QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("no printer is installed, and Windows' print dialog needs one");
#endif
        // With no printer installed the print dialog prints to a PDF file.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed: cancelling would talk to it");
        const QString path = m_dir->filePath(QStringLiteral("printed.pdf"));
        TTulostus &print = *m_app->windows().tulostus;
        print.show();
        print.selectAll();
        whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) {
            setup->setChoice({PrintDestination::Printer, ReportFileType::Pdf});
            setup->accept();
        });
        bool printDialog = false;
        whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
            printDialog = true;
            // The file name field is set only when the dialog has one; the file check at the end
            // needs it.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                name->setText(path);
            dialog->accept();
        });
        Cancelled seen;
        cancelWhenShown(seen);
        QTest::mouseClick(print.findChild<QPushButton *>(QStringLiteral("TulostaButton1")),
                          Qt::LeftButton);

        QVERIFY(printDialog);
        QVERIFY(seen.clicked);
        QCOMPARE(seen.objectName, QStringLiteral("ReportProgress"));
        QVERIFY2(seen.label.startsWith(QStringLiteral("Printing")), qPrintable(seen.label));
        // Not even the save prompt is asked, since printing takes its target from the print
        // dialog.
        QVERIFY(m_prompts->asked.isEmpty()); // no error box
        QCOMPARE(filesIn(m_dir->path()), m_before);
        QCOMPARE(m_app->mainWindow().statusText(),
                 QStringLiteral("Printing cancelled: nothing was sent to the printer."));

        // Printed to the end, the same run writes the file.
        whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) { setup->accept(); });
        whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                name->setText(path);
            dialog->accept();
        });
        // No cancelling waiter is set this time, so the progress window runs to the end.
        QTest::mouseClick(print.findChild<QPushButton *>(QStringLiteral("TulostaButton1")),
                          Qt::LeftButton);
        QFile printed(path);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // A PDF file begins with the "%PDF-" marker.
        QVERIFY(printed.readAll().startsWith("%PDF-"));
        print.hide();
    }

    void cancelledCsvExportWritesNothing()
    {
        TForm1 &form = m_app->mainWindow();
        form.show();
        const QString path = m_dir->filePath(QStringLiteral("export.csv"));
        // An older export of one of the nine files stays as it was.
        {
            // The export to export.csv also writes files named from it, such as exportBBP.csv and
            // exportBBPTeams.csv; this one stands in the way of the cancelled run.
            QFile older(m_dir->filePath(QStringLiteral("exportBBP.csv")));
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        m_before = filesIn(m_dir->path());
        m_prompts->paths.enqueue(path);
        Cancelled seen;
        cancelWhenShown(seen);
        form.exportCsv();

        QVERIFY(seen.clicked);
        QCOMPARE(seen.objectName, QStringLiteral("ExportProgress"));
        QVERIFY2(seen.label.contains(QStringLiteral("export.csv")), qPrintable(seen.label));
        QCOMPARE(m_prompts->kinds(), QStringList{"save"}); // no error box
        // The folder is unchanged: neither export.csv nor any of the other files was written, the
        // older one included.
        QCOMPARE(filesIn(m_dir->path()), m_before);
        {
            // Closed again before the export below: Windows replaces no file
            // that is open.
            QFile older(m_dir->filePath(QStringLiteral("exportBBP.csv")));
            QVERIFY(older.open(QIODevice::ReadOnly));
            QCOMPARE(older.readAll(), QByteArray("older"));
        }
        QCOMPARE(form.statusText(),
                 QStringLiteral("Export cancelled: no file was written."));

        // Not cancelled, the export writes all nine.
        m_prompts->paths.enqueue(path);
        form.exportCsv();
        // A second "save" and nothing else shows the uncancelled export raised no error box.
        QCOMPARE(m_prompts->kinds(), (QStringList{"save", "save"})); // no error box
        QVERIFY(QFile::exists(path));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("exportBBPTeams.csv"))));
        // The count in the status message matches the nine files.
        QVERIFY(form.statusText().startsWith(QStringLiteral("Exported 9")));
        form.hide();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
    // Sorted file names in the folder before the work under test starts.
    QStringList m_before;
};

// Creates the application object and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(TestLongWork)
#include "tst_longwork.moc"
