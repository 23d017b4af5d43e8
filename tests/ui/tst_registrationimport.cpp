// Registrations in bulk through the main window, on real widgets: the menu
// opens a file, the preview shows the counts, each competitor and each row
// with an error, "Import" changes the match, the pick lists and the lists in
// one step, "Cancel" changes nothing; the export writes the registry.
#include "model/match.h"
#include "model/registrationfile.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/registrationimportdialog.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace karvio;
using namespace std::literals;

namespace {

// New Berg Bo, Aho Antti gaining APP, one row that cannot be imported and
// Virtanen Juha unchanged.
const QByteArray Registrations = "Name;Club;Nationality;Discipline;Class;Gun;Model;Caliber\r\n"
                                 "Berg Bo;OMAS;SWE;BBPR;A;S&W;629;.44 Mag\r\n"
                                 "Aho Antti;;;APP;Master;FWB;800;\r\n"
                                 "Carlsson Eva;SA;;BBPX;A;;;\r\n"
                                 "Virtanen Juha;;;BBPR;A;;;\r\n"
                                 "Berg Bo;OMAS;SWE;BBPC;B;Glock;Sportsmanship Model;\r\n";

// Picks the first three columns of a preview line, in the order the tests compare them: the file
// row numbers, the competitor's name and what the import would do with that competitor.
QStringList cells(const QTreeWidgetItem *item)
{
    return {item->text(0), item->text(1), item->text(2)};
}

} // namespace

// Each test runs on its own app, which init builds, with Virtanen Juha as competitor 1 and Aho
// Antti as competitor 2, plus a freshly written registrations file; cleanup destroys the app
// again.
class TestRegistrationImport : public QObject
{
    Q_OBJECT

private:
    // Answers the app's prompts: each path queued in `paths` answers one file dialog, and
    // `kinds()` and `asked` record which prompts came up and with what text. It is declared before
    // m_app, so it is destroyed after the app that holds on to it.
    ScriptedPrompts m_prompts;
    // Held by pointer so that cleanup can destroy the app and init can build a new one for every
    // test.
    std::unique_ptr<KarvioApp> m_app;
    // One directory serves the whole run; init rewrites the same registrations.csv in it before
    // each test, so a test that overwrites the file affects no other test.
    QTemporaryDir m_dir;
    QString m_file;

    Match &match() { return m_app->match(); }
    TForm1 &mainWindow() { return m_app->mainWindow(); }
    // Names offered by the competitor pick list of the entry window; the results window's list
    // below must show the same names after an import.
    QStringList entryNames() { return m_app->windows().kilpSyotto->competitorPick()->names(); }
    QStringList resultNames() { return m_app->windows().tulostenLisays->competitorPick()->names(); }

    // Finds the main window's action by object name and aborts the whole run if it is missing, so
    // no test goes on with a null action.
    QAction *action(const char *name)
    {
        auto *found = mainWindow().findChild<QAction *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no action %s", name);
        return found;
    }

    // Triggers the action; while its preview is open, `inPreview` runs on it.
    // Returns whether the preview came up.
    bool withPreview(QAction *trigger,
                     const std::function<void(RegistrationImportDialog &)> &inPreview)
    {
        // Set when the preview is found; it keeps the callback from running twice if the timer
        // fires again before stop() takes effect.
        bool seen = false;
        // The trigger blocks inside the dialogs' own event loops, so only a timer can reach the
        // preview while it is modal. Every 20 ms it checks whether the active modal widget is the
        // preview, skipping the file prompt and anything else.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog =
                qobject_cast<RegistrationImportDialog *>(QApplication::activeModalWidget());
            if (!dialog || seen)
                return;
            seen = true;
            poll.stop();
            inPreview(*dialog);
            if (dialog->isVisible()) // a failed check leaves it open: close it
                dialog->reject();
        });
        poll.start();
        // Returns only after the file prompt and any preview have closed; if no preview ever
        // became modal, `seen` stays false.
        trigger->trigger();
        poll.stop();
        return seen;
    }

private Q_SLOTS:
    // Starts from fresh prompts so that queued paths and recorded prompts from the last test are
    // gone.
    void init()
    {
        m_prompts = ScriptedPrompts();
        m_app = std::make_unique<KarvioApp>(m_prompts);
        Match &m = match();
        m.createCompetitor(QStringLiteral("Virtanen Juha"), QStringLiteral("HyMAS"),
                           QStringLiteral("FIN"));
        // Competitor 1 is registered in discipline 1, which the test uses as BBPR, with class A
        // and a score of 10, so that an import must leave its registration and score alone.
        TKilpailija &k = m.Kilpailijat[1];
        k.Lajit[1] = true;
        k.Luokka[1].setBytes(classes::A);
        k.Kana[1] = 10;
        k.Yhteensa[1] = 10;
        m.createCompetitor(QStringLiteral("Aho Antti"), QStringLiteral("SA"),
                           QStringLiteral("FIN"));
        m.Kilpailijat[2].Kana[17] = 4; // left from an earlier entry
        // Cleared after setup, so that a test can tell whether the import, and not the setup,
        // marked the match as changed.
        m.setModified(false);
        mainWindow().showNewMatch();

        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("registrations.csv"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The full write is checked, so that a short write fails here and not later as a puzzling
        // preview.
        QCOMPARE(file.write(Registrations), Registrations.size());
    }

    void cleanup() { m_app.reset(); }

    // Five data rows, file rows 2 to 6, give four preview lines: Berg Bo's rows 2 and 6 merge into
    // one line "2, 6", and the row that cannot be imported sorts first. The counts follow: Berg
    // new, Aho updated, Carlsson an error, Virtanen unchanged.
    void previewShowsEveryLineAndImports()
    {
        m_prompts.paths.enqueue(m_file);
        const bool seen =
            withPreview(action("ImportRegistrations1"), [&](RegistrationImportDialog &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Import registrations"));
                QCOMPARE(d.counts()->text(),
                         QStringLiteral("1 new, 1 updated, 1 row with errors (rows with errors are "
                                        "left out)"));
                QTreeWidget *lines = d.lines();
                QCOMPARE(lines->topLevelItemCount(), 4);
                // The row that cannot be imported comes first, with its reason.
                QCOMPARE(cells(lines->topLevelItem(0)),
                         (QStringList{"4", "Carlsson Eva",
                                      "Cannot be imported: unknown discipline 'BBPX'"}));
                QCOMPARE(cells(lines->topLevelItem(1)),
                         (QStringList{"2, 6", "Berg Bo",
                                      "New competitor: BBPR A (S&W 629 .44 Mag), BBPC B (Glock "
                                      "Sportsmans)"}));
                // The model name is cut to ten characters, "Sportsmans", and the line gets one
                // child carrying the warning.
                QCOMPARE(lines->topLevelItem(1)->childCount(), 1);
                QVERIFY(lines->topLevelItem(1)->child(0)->text(2).startsWith(
                    QStringLiteral("Warning: BBPC model 'Sportsmanship Model' is longer than 10")));
                QCOMPARE(cells(lines->topLevelItem(2)),
                         (QStringList{"3", "Aho Antti", "Update: gains APP Master (FWB 800)"}));
                QCOMPARE(cells(lines->topLevelItem(3)),
                         (QStringList{"5", "Virtanen Juha", "No change"}));
                QVERIFY(d.importButton()->isEnabled());
                // Nothing has happened yet.
                QVERIFY(match().Kilpailijat[3].isFree());
                QTest::mouseClick(d.importButton(), Qt::LeftButton);
            });
        QVERIFY(seen);
        // Only the open dialog was shown: importing asks for no confirmation and reports no error.
        QCOMPARE(m_prompts.kinds(), QStringList{"open"});
        QCOMPARE(m_prompts.asked[0].text, QStringLiteral("Import registrations"));

        // Berg takes the next free slot and number, 3, and is registered in disciplines 1 and 2,
        // which stand for BBPR and BBPC here.
        const TKilpailija &berg = match().Kilpailijat[3];
        QCOMPARE(berg.Nimi.text(), QStringLiteral("Berg Bo"));
        QCOMPARE(berg.Kilpnumero, 3);
        QVERIFY(berg.Lajit[1] && berg.Lajit[2]);
        const TKilpailija &aho = match().Kilpailijat[2];
        // Aho gains discipline 17 with class Master, while the score of 4 left there and
        // Virtanen's score of 10 stay as they were.
        QVERIFY(aho.Lajit[17]);
        QCOMPARE(aho.Luokka[17].view(), classes::Master);
        QCOMPARE(aho.Kana[17], 4);
        QCOMPARE(match().Kilpailijat[1].Kana[1], 10);
        QVERIFY(match().isModified());
        // The status line says what came in.
        QCOMPARE(mainWindow().statusText(),
                 QStringLiteral("Imported registrations from registrations.csv: 1 new, 1 updated, "
                                "1 row with errors"));

        // The pick lists and the lists follow at once.
        const QStringList names{"Aho Antti", "Berg Bo", "Virtanen Juha"};
        // Both pick lists list all three competitors in alphabetical order.
        QCOMPARE(entryNames(), names);
        QCOMPARE(resultNames(), names);
        const std::vector<OverviewRow> &overview = m_app->results().overview;
        QCOMPARE(overview.size(), std::size_t(3));
        const auto row = std::find_if(overview.begin(), overview.end(), [](const OverviewRow &r) {
            return r.name == QStringLiteral("Berg Bo");
        });
        QVERIFY(row != overview.end());
        QVERIFY2(row->disciplines.contains(QStringLiteral("BBPR")), qPrintable(row->disciplines));
        QCOMPARE(mainWindow().overviewView()->model()->rowCount(), 3);
        // BBPR now ranks Virtanen and Berg.
        const LajiTaulu &bbpr = m_app->results().lajiTaulu(1);
        QVERIFY(!bbpr[2].Nimi.isEmpty());
        QVERIFY(bbpr[3].Nimi.isEmpty());
    }

    // A copy of the match taken before the import lets the test compare every competitor and the
    // number counter after "Cancel".
    void cancelChangesNothing()
    {
        const auto before = std::make_unique<Match>(match());
        const QStringList namesBefore = entryNames();
        const std::vector<OverviewRow> overviewBefore = m_app->results().overview;
        m_prompts.paths.enqueue(m_file);
        const bool seen =
            withPreview(action("ImportRegistrations1"), [&](RegistrationImportDialog &d) {
                QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            });
        QVERIFY(seen);
        QVERIFY(match().Kilpailijat == before->Kilpailijat);
        QCOMPARE(match().KilpNumeroLaskuri, before->KilpNumeroLaskuri);
        QVERIFY(!match().isModified());
        QCOMPARE(entryNames(), namesBefore);
        QVERIFY(m_app->results().overview == overviewBefore);
    }

    // Escape rejects the preview just as "Cancel" does, and it leaves the match unchanged and
    // unmodified.
    void escapeCancelsToo()
    {
        const auto before = std::make_unique<Match>(match());
        m_prompts.paths.enqueue(m_file);
        QVERIFY(withPreview(action("ImportRegistrations1"), [&](RegistrationImportDialog &d) {
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
        QVERIFY(match().Kilpailijat == before->Kilpailijat);
        QVERIFY(!match().isModified());
    }

    // The file uses the Finnish header names and LF line ends. Both rows name Virtanen: row 2
    // repeats his registration, and row 3's class Z without a discipline only earns a warning. The
    // two rows merge into one line "2–3", where a dash marks neighbouring rows and a comma, as in
    // "2, 6", marks rows that are apart. With nothing to change, only Cancel stays enabled.
    void nothingToImportLeavesOnlyCancel()
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Nimi;Laji;Luokka\nVirtanen Juha;BBPR;A\nVirtanen Juha;;Z\n");
        file.close();
        m_prompts.paths.enqueue(m_file);
        QVERIFY(withPreview(action("ImportRegistrations1"), [&](RegistrationImportDialog &d) {
            QCOMPARE(d.counts()->text(), QStringLiteral("0 new, 0 updated, 0 rows with errors"));
            QVERIFY(!d.importButton()->isEnabled());
            QVERIFY(d.cancelButton()->isEnabled());
            QCOMPARE(d.lines()->topLevelItemCount(), 1);
            QCOMPARE(cells(d.lines()->topLevelItem(0)),
                     (QStringList{"2–3", "Virtanen Juha", "No change"}));
            QCOMPARE(d.lines()->topLevelItem(0)->child(0)->text(2),
                     QStringLiteral("Warning: Class 'Z' ignored: the row names no discipline"));
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        }));
        QVERIFY(!match().isModified());
    }

    // Without a Name column the reader rejects the header, so an error prompt follows the open
    // dialog, no preview appears and no competitor is added.
    void aFileThatCannotBeReadIsReported()
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Club;Discipline\r\nSA;BBPR\r\n");
        file.close();
        m_prompts.paths.enqueue(m_file);
        QVERIFY(!withPreview(action("ImportRegistrations1"), [](RegistrationImportDialog &) {}));
        QCOMPARE(m_prompts.kinds(), (QStringList{"open", "error"}));
        QVERIFY2(m_prompts.asked[1].text.endsWith(
                     QStringLiteral("row 1: the header has no Name (Nimi) column")),
                 qPrintable(m_prompts.asked[1].text));
        QVERIFY(match().Kilpailijat[3].isFree());
    }

    // A large file shows how far its reading and then its planning have come,
    // in a progress dialog fed by the reader; "Cancel" there stops the import
    // before the preview, without a message and without a change.
    void aLargeFileShowsItsProgress_data()
    {
        // Each row runs the same file once to the preview and once with a click on "Cancel" in the
        // progress dialog.
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to the preview") << false;
        QTest::newRow("cancelled") << true;
    }

    // 24000 rows repeat 300 names, "Ampuja 0" to "Ampuja 299". Each name keeps one club, because i
    // % 300 is fixed for it, and its disciplines go by i / 300, from 0 to 79. So the preview
    // counts 300 new competitors and no errors.
    void aLargeFileShowsItsProgress()
    {
        QFETCH(bool, cancel);
        QByteArray big = "Name;Club;Discipline;Class\r\n";
        for (int i = 0; i < 24000; ++i)
            big += QStringLiteral("Ampuja %1;Seura %2;%3;A\r\n")
                       .arg(i % 300)
                       .arg(i % 300 % 40)
                       .arg(discipline(1 + (i / 300) % DisciplineCount).captionText())
                       .toUtf8();
        // At about 28 bytes per row the file comes to roughly 670 000 bytes; the check makes sure
        // it really exceeds 512 KiB.
        QVERIFY(big.size() > 512 * 1024);
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(big), big.size());
        file.close();
        const auto before = std::make_unique<Match>(match());

        QStringList labels;
        QList<int> values;
        int maximum = 0;
        QString counts; // of the preview, once shown
        QTimer poll;
        // An interval of zero fires on every pass of the dialog's event loop, so that most steps
        // of the progress bar are recorded.
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *progress = qobject_cast<QProgressDialog *>(modal)) {
                QCOMPARE(progress->objectName(), QStringLiteral("ReadProgress"));
                maximum = progress->maximum();
                if (!labels.contains(progress->labelText()))
                    labels.append(progress->labelText());
                if (values.isEmpty() || values.back() != progress->value())
                    values.append(progress->value());
                // Clicking the progress dialog's button at the first poll cancels during the
                // reading, before any value beyond the first is seen.
                if (cancel)
                    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            } else if (auto *preview = qobject_cast<RegistrationImportDialog *>(modal)) {
                counts = preview->counts()->text();
                preview->reject();
            }
        });
        poll.start();
        m_prompts.paths.enqueue(m_file);
        action("ImportRegistrations1")->trigger();
        poll.stop();

        // The range runs from 0 to 2000: values below 1000 belong to the reading and values above
        // 1000 to the planning, so a last value above 1000 shows that the planning was reached.
        QCOMPARE(maximum, 2000); // the reading, then the planning
        QVERIFY2(!values.isEmpty() && values.front() < 1000,
                 qPrintable(QString::number(values.front())));
        QCOMPARE(labels.front(), QStringLiteral("Reading registrations.csv…"));
        QCOMPARE(m_prompts.kinds(), QStringList{"open"}); // no message, even when cancelled
        // No dialog is left open after either run.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(match().Kilpailijat == before->Kilpailijat);
        if (cancel) {
            // When cancelled, exactly one value and one label were recorded, and `counts` stays
            // empty because no preview appeared.
            QCOMPARE(values.size(), 1);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(counts, QString());
        } else {
            QCOMPARE(counts, QStringLiteral("300 new, 0 updated, 0 rows with errors"));
            QVERIFY2(values.back() > 1000, qPrintable(QString::number(values.back())));
            QCOMPARE(labels, (QStringList{"Reading registrations.csv…", "Checking 24000 rows…"}));
        }
    }

    // With no path queued, the open prompt returns nothing and counts as cancelled: no further
    // prompt, no change and no status text.
    void aCancelledFileDialogDoesNothing()
    {
        QVERIFY(!withPreview(action("ImportRegistrations1"), [](RegistrationImportDialog &) {}));
        QCOMPARE(m_prompts.kinds(), QStringList{"open"});
        QVERIFY(!match().isModified());
        QCOMPARE(mainWindow().statusText(), QString());
    }

    // The export writes exactly the bytes that RegistrationFile::bytes yields for the match, and
    // it does not mark the match as changed. The status counts the two competitors made in init.
    void exportWritesTheRegistry()
    {
        const QString out = m_dir.filePath(QStringLiteral("out.csv"));
        m_prompts.paths.enqueue(out);
        action("ExportRegistrations1")->trigger();
        QCOMPARE(m_prompts.kinds(), QStringList{"save"});
        QCOMPARE(m_prompts.asked[0].text, QStringLiteral("Export registrations"));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), RegistrationFile::bytes(match()));
        QVERIFY(!match().isModified());
        QCOMPARE(mainWindow().statusText(),
                 QStringLiteral("Exported 2 competitors' registrations to ") +
                     QDir::toNativeSeparators(out));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot with init before it and cleanup
// after it; the moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestRegistrationImport)
#include "tst_registrationimport.moc"
