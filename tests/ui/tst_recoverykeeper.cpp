// The recovery copy with the real windows: a change is written, a save, a
// load or a close with nothing unsaved removes the copy, a "Yes" to the
// unsaved-changes question keeps the newest state, and the recovery dialog
// restores, discards (after asking) or keeps copies for later.
#include "edit/editdescription.h"
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/recoverystore.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/main/historywindow.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/recovery/recoverydialog.h"
#include "ui/recovery/recoverykeeper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

using namespace karvio;

namespace {

const QDateTime Start(QDate(2026, 6, 13), QTime(9, 0), Qt::UTC);

// Writes a demo match file set and returns the list file's path.
QString writeDemo(const QString &path, int competitors, quint32 seed)
{
    Match match;
    makeDemoMatch(match, {competitors, 4, seed});
    QString error;
    if (!MatchFiles::save(match, path, matchHeaderLines(match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// What the copy in `folder` holds as its match place, or why it cannot be read.
QString placeIn(const QString &folder)
{
    const RecoveryCopy copy = RecoveryStore::read(folder);
    Match match;
    QString error;
    if (!copy.error.isEmpty() || !RecoveryStore::load(copy, match, &error))
        return QStringLiteral("<unreadable: %1%2>").arg(copy.error, error);
    return match.info.KilpPaikka;
}

// One program run: the windows, scripted prompts and a keeper whose recovery
// folder is a temporary one. Other runs' programs count as ended.
struct Run {
    explicit Run(const QString &root, std::function<qint64()> clock = {},
                 const QDateTime &started = Start.addSecs(3600))
        : app(prompts), keeper(app.match(), app.results(), prompts, app.mainWindow(),
                               storeFor(root, started), std::move(clock))
    {
    }
    static RecoveryStore storeFor(const QString &root, const QDateTime &started)
    {
        RecoveryStore store(root, QCoreApplication::applicationPid(), started);
        store.isRunning = [](qint64 pid) { return pid == QCoreApplication::applicationPid(); };
        return store;
    }
    QString runFolder() const { return keeper.store().runFolder(); }
    void change(const QString &place)
    {
        app.match().info.KilpPaikka = place;
        app.match().markChanged();
    }

    ScriptedPrompts prompts;
    KarvioApp app;
    RecoveryKeeper keeper;
};

// A copy left by an earlier, ended run.
QString leaveCopy(const QString &root, qint64 pid, const QDateTime &time, int competitors,
                  const QString &source)
{
    auto match = std::make_shared<Match>();
    makeDemoMatch(*match, {competitors, 3, static_cast<quint32>(pid)});
    match->info.KilpPaikka = QStringLiteral("Paikka %1").arg(pid);
    const RecoveryStore store(root, pid, time);
    QString error;
    if (!store.write({match, matchHeaderLines(*match, false), source, time}, &error))
        qFatal("cannot write a recovery copy: %s", qPrintable(error));
    return store.runFolder();
}

QStringList rowTexts(const QTreeWidget *list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(column));
    return out;
}

} // namespace

class TestRecoveryKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fi_FI")));
        m_dir = std::make_unique<QTemporaryDir>();
        m_root = m_dir->filePath(QStringLiteral("recovery"));
    }
    void cleanup()
    {
        m_dir.reset();
        QLocale::setDefault(QLocale::c());
    }

    void copyRemovedOnCleanEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("save") << "save";
        QTest::newRow("load") << "load";
        QTest::newRow("close with nothing unsaved") << "close";
    }
    void copyRemovedOnCleanEnds()
    {
        QFETCH(QString, end);
        const QString demo = writeDemo(m_dir->filePath(QStringLiteral("kesa.krv")), 20, 1);
        Run run(m_root);
        TForm1 &form = run.app.mainWindow();
        QVERIFY(form.openMatchFile(demo));
        QVERIFY(!QFileInfo::exists(run.runFolder()));

        run.change(QStringLiteral("Kuopio"));
        QTRY_COMPARE_WITH_TIMEOUT(placeIn(run.runFolder()), QStringLiteral("Kuopio"), 20000);
        QCOMPARE(RecoveryStore::read(run.runFolder()).sourcePath, demo);

        if (end == QLatin1String("save")) {
            run.prompts.paths.enqueue(m_dir->filePath(QStringLiteral("syksy.krv")));
            form.saveMatch();
            QVERIFY(!run.app.match().isModified());
        } else if (end == QLatin1String("load")) {
            run.prompts.unsaved.enqueue(UnsavedChoice::Discard);
            run.prompts.paths.enqueue(demo);
            form.loadMatch();
            QVERIFY(run.app.match().info.KilpPaikka != QStringLiteral("Kuopio"));
            QVERIFY(!run.app.match().isModified());
        } else {
            // Nothing unsaved any more (as after an export), so no question.
            run.app.match().setModified(false);
            QVERIFY(form.close());
            QCOMPARE(run.prompts.kinds(), QStringList());
        }
        QVERIFY(!QFileInfo::exists(run.runFolder()));
        QVERIFY(QFileInfo::exists(demo));
    }

    // "Discard changes" (the old "Yes") to "Talletitko tiedot?" with changes
    // unsaved: the copy keeps the very last change, and the next start offers it.
    void discardOnExitKeepsTheNewestState()
    {
        const QString demo = writeDemo(m_dir->filePath(QStringLiteral("kesa.krv")), 20, 1);
        {
            Run run(m_root);
            QVERIFY(run.app.mainWindow().openMatchFile(demo));
            run.change(QStringLiteral("Kuopio"));
            QTRY_COMPARE_WITH_TIMEOUT(placeIn(run.runFolder()), QStringLiteral("Kuopio"), 20000);
            run.change(QStringLiteral("Kajaani"));
            run.prompts.unsaved.enqueue(UnsavedChoice::Discard);
            QVERIFY(run.app.mainWindow().close());
            QCOMPARE(run.prompts.kinds(), QStringList{QStringLiteral("unsaved")});
            QCOMPARE(run.prompts.asked.constFirst().text, QStringLiteral("Talletitko tiedot?"));
            QCOMPARE(placeIn(run.runFolder()), QStringLiteral("Kajaani"));
        }
        RecoveryStore next(m_root, 1, Start.addSecs(7200));
        next.isRunning = [](qint64) { return false; };
        const std::vector<RecoveryCopy> copies = next.list();
        QCOMPARE(copies.size(), std::size_t(1));
        QCOMPARE(copies[0].sourcePath, demo);
        QCOMPARE(copies[0].competitors, 20);
    }

    // A restored match can still undo what was typed before the copy was
    // written, and the history window lists it; the match files hold none of it.
    void restoredMatchKeepsItsHistory()
    {
        const QString demo = writeDemo(m_dir->filePath(QStringLiteral("kesa.krv")), 20, 1);
        QString folder;
        QStringList typed;
        {
            Run run(m_root);
            QVERIFY(run.app.mainWindow().openMatchFile(demo));
            MatchEditor &editor = run.app.editor();
            for (const QString &place : {QStringLiteral("Kuopio"), QStringLiteral("Kajaani")}) {
                MatchInfo info = run.app.match().info;
                info.KilpPaikka = place;
                QVERIFY(editor.apply(MatchInfoEdit{run.app.match().info, info}));
            }
            QVERIFY(editor.apply(competitorRemoval(run.app.match(), 3)));
            QVERIFY(editor.undo());
            for (const HistoryEntry &entry : editor.history())
                typed << describe(entry.edit).change;
            QTRY_COMPARE_WITH_TIMEOUT(placeIn(run.runFolder()), QStringLiteral("Kajaani"), 20000);
            run.keeper.waitUntilWritten();
            folder = run.runFolder();
            // The run ends without a word: as a crash leaves it.
        }
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files,
                 (QStringList{"checks.dat", "history.dat", "match.dat", "match.krv",
                              "matchJoukkueet.dat", "matchTulokset.dat", "recovery.ini"}));

        Run next(m_root, {}, Start.addSecs(7200));
        const RecoveryCopy copy = RecoveryStore::read(folder);
        QString error;
        QVERIFY2(next.keeper.restore(copy, &error), qPrintable(error));
        MatchEditor &editor = next.app.editor();
        QStringList restored;
        for (const HistoryEntry &entry : editor.history())
            restored << describe(entry.edit).change;
        QCOMPARE(restored, typed);
        QCOMPARE(editor.redoable().size(), std::size_t(1));
        HistoryWindow *history = next.app.mainWindow().historyWindow();
        history->show();
        QCOMPARE(history->list()->model()->rowCount(), 2);

        QVERIFY(editor.undo());
        QCOMPARE(next.app.match().info.KilpPaikka, QStringLiteral("Kuopio"));
        QVERIFY(editor.redo());
        QVERIFY(editor.redo()); // the removal undone before the crash
        QVERIFY(next.app.match().Kilpailijat[3].isFree());
        QCOMPARE(next.prompts.kinds(), QStringList());
    }

    // The cards ticked as checked before a crash are checked again after the
    // restore, counted on the Competitors tab, and their ticks can still be
    // undone; the match file the copy came from has no marks.
    void checkedCardsSurviveARestore()
    {
        const QString demo = writeDemo(m_dir->filePath(QStringLiteral("syksy.krv")), 20, 4);
        QString folder;
        std::vector<std::pair<int, DisciplineIndex>> ticked;
        {
            Run run(m_root);
            QVERIFY(run.app.mainWindow().openMatchFile(demo));
            MatchEditor &editor = run.app.editor();
            const Match &match = run.app.match();
            for (int slot = 1; slot <= Match::MaxCompetitors && ticked.size() < 3; ++slot) {
                for (DisciplineIndex d = 1; d <= DisciplineCount && ticked.size() < 3; ++d) {
                    if (!match.Kilpailijat[slot].isFree() && match.Kilpailijat[slot].Lajit[d]) {
                        QVERIFY(editor.apply(*cardCheck(match, slot, d, true)));
                        ticked.emplace_back(slot, d);
                        break;
                    }
                }
            }
            QCOMPARE(ticked.size(), std::size_t(3));
            // The description is written last: once it is there, the copy is whole.
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo::exists(run.runFolder() + QStringLiteral("/recovery.ini")), 20000);
            run.keeper.waitUntilWritten();
            folder = run.runFolder();
        }
        Run next(m_root, {}, Start.addSecs(7200));
        QString error;
        QVERIFY2(next.keeper.restore(RecoveryStore::read(folder), &error), qPrintable(error));
        const Match &match = next.app.match();
        for (const auto &[slot, d] : ticked)
            QVERIFY(match.checks.isChecked(slot, d));
        const CardCount count = countCards(match);
        QCOMPARE(count.checked, 3);
        QVERIFY(next.app.mainWindow().uncheckedCardsLabel()->text().contains(
            QStringLiteral("%1 of %2").arg(count.unchecked()).arg(count.cards)));
        QVERIFY(next.app.editor().undo());
        QVERIFY(!match.checks.isChecked(ticked.back().first, ticked.back().second));

        // The file the match came from holds no marks.
        Match fromFile;
        QVERIFY(MatchFiles::load(fromFile, demo, false, &error));
        QVERIFY(!fromFile.checks.any());
    }

    // "Cancel" (the old "No") to the question: nothing closes and the copy
    // stays as it was.
    void cancelOnExitKeepsTheProgramRunning()
    {
        Run run(m_root);
        run.change(QStringLiteral("Kuopio"));
        run.prompts.unsaved.enqueue(UnsavedChoice::Cancel);
        QVERIFY(!run.app.mainWindow().close());
        QTRY_COMPARE_WITH_TIMEOUT(placeIn(run.runFolder()), QStringLiteral("Kuopio"), 20000);
    }

    void restore()
    {
        const QString older = leaveCopy(m_root, 1111, Start, 7, QStringLiteral("/kisat/kevat.krv"));
        const QString newer =
            leaveCopy(m_root, 2222, Start.addSecs(60), 9, QStringLiteral("/kisat/kesa.krv"));
        Run run(m_root);
        RecoveryDialog dialog(run.keeper, run.prompts, run.keeper.store().list(),
                              &run.app.mainWindow());
        dialog.show();
        QTreeWidget *list = dialog.list();
        QCOMPARE(rowTexts(list, 1), (QStringList{QDir::toNativeSeparators("/kisat/kesa.krv"),
                                                 QDir::toNativeSeparators("/kisat/kevat.krv")}));
        QCOMPARE(rowTexts(list, 2), (QStringList{"9", "7"}));
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("restoreButton")),
                          Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.restored());
        Match &match = run.app.match();
        QCOMPARE(match.info.KilpPaikka, QStringLiteral("Paikka 1111"));
        QCOMPARE(match.KaytetytPaikat(), 7);
        QVERIFY(match.isModified());
        // The status line says what came back, and that it is not saved.
        RecoveryCopy restored;
        restored.time = Start;
        QCOMPARE(
            run.app.mainWindow().statusText(),
            QStringLiteral("Restored %1 as it was written %2, with 7 competitors; not saved yet")
                .arg(QDir::toNativeSeparators(QStringLiteral("/kisat/kevat.krv")),
                     RecoveryDialog::timeText(restored)));
        // The main window shows the restored match.
        QVERIFY(run.app.mainWindow().headerList()->count() > 0);
        QVERIFY(!run.app.results().headerLines.isEmpty());
        // It lives on as this run's copy; the old one is gone, the other kept.
        QVERIFY(!QFileInfo::exists(older));
        QVERIFY(QFileInfo::exists(newer));
        QCOMPARE(placeIn(run.runFolder()), QStringLiteral("Paikka 1111"));
        QCOMPARE(RecoveryStore::read(run.runFolder()).sourcePath,
                 QStringLiteral("/kisat/kevat.krv"));
        // The save dialog proposes the match it came from (on Windows, on
        // the current drive).
        run.app.mainWindow().saveMatch();
        QCOMPARE(run.prompts.asked.constLast().kind, QStringLiteral("save"));
        QCOMPARE(run.prompts.asked.constLast().options.proposedFile,
                 QFileInfo(QStringLiteral("/kisat/kevat.krv")).absoluteFilePath());
    }

    void discardAsksFirst()
    {
        const QString older = leaveCopy(m_root, 1111, Start, 7, QString());
        const QString newer = leaveCopy(m_root, 2222, Start.addSecs(60), 9, QString());
        Run run(m_root);
        RecoveryDialog dialog(run.keeper, run.prompts, run.keeper.store().list(),
                              &run.app.mainWindow());
        dialog.show();
        auto *discard = dialog.findChild<QPushButton *>(QStringLiteral("discardButton"));

        run.prompts.answers.enqueue(false);
        QTest::mouseClick(discard, Qt::LeftButton);
        QCOMPARE(run.prompts.kinds(), QStringList{QStringLiteral("question")});
        QVERIFY2(run.prompts.asked.constFirst().text.startsWith(
                     QStringLiteral("Discard the recovery copy of (a match not yet saved)")),
                 qPrintable(run.prompts.asked.constFirst().text));
        QCOMPARE(dialog.list()->topLevelItemCount(), 2);
        QVERIFY(QFileInfo::exists(newer));

        run.prompts.answers.enqueue(true);
        QTest::mouseClick(discard, Qt::LeftButton);
        QCOMPARE(dialog.list()->topLevelItemCount(), 1);
        QVERIFY(!QFileInfo::exists(newer));
        QVERIFY(QFileInfo::exists(older));
        QVERIFY(dialog.isVisible());

        // Discarding the last one closes the dialog, nothing restored.
        run.prompts.answers.enqueue(true);
        QTest::mouseClick(discard, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(older));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.restored());
        QVERIFY(!run.app.match().isModified());
    }

    // "Later" through the dialog as the program shows it at start: modal,
    // every copy kept, the match untouched. An unreadable copy is listed,
    // cannot be restored and stays.
    void laterKeepsEverything()
    {
        const QString good = leaveCopy(m_root, 1111, Start, 7, QString());
        const QString damaged = leaveCopy(m_root, 2222, Start.addSecs(60), 9, QString());
        QVERIFY(QFile::resize(damaged + QStringLiteral("/matchJoukkueet.dat"), 7));
        Run run(m_root);

        bool sawUnreadable = false;
        bool restoreDisabled = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<RecoveryDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            QTreeWidget *list = dialog->list();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(1).startsWith(QStringLiteral("Cannot be read"))) {
                    sawUnreadable = true;
                    list->setCurrentItem(list->topLevelItem(i));
                    restoreDisabled =
                        !dialog->findChild<QPushButton *>(QStringLiteral("restoreButton"))
                             ->isEnabled();
                }
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("laterButton")),
                              Qt::LeftButton);
        });
        poll.start();
        QVERIFY(!run.keeper.offerRestore());
        QVERIFY(sawUnreadable);
        QVERIFY(restoreDisabled);
        QVERIFY(QFileInfo::exists(good));
        QVERIFY(QFileInfo::exists(damaged + QStringLiteral("/matchJoukkueet.dat")));
        QVERIFY(!run.app.match().isModified());
        QCOMPARE(run.keeper.store().list().size(), std::size_t(2));
    }

    // One count typed every 0.2 s, on the keeper's clock: a crash at any
    // moment loses less than a second of the typing. The test moves the clock
    // on; a write that is due then follows at once.
    void copyKeepsUpWithTyping()
    {
        qint64 now = 0;
        Run run(m_root, [&now] { return now; });
        constexpr int TypingIntervalMs = 200;
        int worstLossMs = 0;
        for (int count = 1; count <= 40; ++count) {
            now = qint64(count) * TypingIntervalMs;
            run.change(QString::number(count));
            QCoreApplication::processEvents();
            run.keeper.waitUntilWritten();
            const QString place = placeIn(run.runFolder());
            bool isCount = false;
            const int held = place.toInt(&isCount);
            QVERIFY2(isCount || place.startsWith(QStringLiteral("<unreadable")), qPrintable(place));
            QVERIFY(held <= count);
            // Killed just before the next count: every count after `held` is lost.
            const int lossMs = (count - held) * TypingIntervalMs;
            QVERIFY2(
                lossMs < 1000,
                qPrintable(QStringLiteral("at count %1 the copy holds %2").arg(count).arg(held)));
            worstLossMs = std::max(worstLossMs, lossMs);
        }
        // Not a write at every count either.
        QVERIFY(worstLossMs > TypingIntervalMs);
    }

    // A copy that cannot be written is said once, not at every change.
    void writeFailureIsReportedOnce()
    {
        QFile blocker(m_dir->filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Run run(blocker.fileName() + QStringLiteral("/recovery"));
        run.change(QStringLiteral("Kuopio"));
        QTRY_COMPARE_WITH_TIMEOUT(run.prompts.kinds(), QStringList{QStringLiteral("error")}, 20000);
        QVERIFY2(run.prompts.asked.constFirst().text.startsWith(
                     QStringLiteral("The recovery copy of the match cannot be written: Cannot "
                                    "create the recovery folder")),
                 qPrintable(run.prompts.asked.constFirst().text));
        run.change(QStringLiteral("Kajaani"));
        run.keeper.writeNow();
        QCoreApplication::processEvents();
        QTest::qWait(100);
        QCOMPARE(run.prompts.kinds(), QStringList{QStringLiteral("error")});
    }

    void nothingToOffer()
    {
        Run run(m_root);
        QVERIFY(!run.keeper.offerRestore());
        QCOMPARE(run.prompts.kinds(), QStringList());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

QTEST_MAIN(TestRecoveryKeeper)
#include "tst_recoverykeeper.moc"
