// The history window on real widgets: the edits newest first with their
// time, competitor and change, the filter by competitor, "Undo to here" and
// the lists that follow it, and a refused undo said in a box.
#include "edit/matchedit.h"
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/main/historywindow.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace karvio;

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    HistoryWindow *history() { return m_app->mainWindow().historyWindow(); }

    // A count typed into a competitor's row, as the results window hands it in.
    void typeCount(int slot, DisciplineIndex d, int target, qint32 count)
    {
        ScoreEdit edit{CompetitorRef::of(match(), slot), d, {}, {}};
        edit.before = DisciplineScores::of(match().Kilpailijat[slot], d);
        edit.after = edit.before;
        edit.after.counts[static_cast<std::size_t>(target)] = count;
        edit.after.total =
            edit.before.total - edit.before.counts[static_cast<std::size_t>(target)] + count;
        m_app->editor().seal();
        QVERIFY(m_app->editor().apply(edit));
    }
    QStringList rows()
    {
        QStringList out;
        const QAbstractItemModel *model = history()->list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 1).data().toString() + " | " +
                       model->index(r, 2).data().toString();
        return out;
    }
    // Virtanen Kari shoots BBPR, Aho Antti FPP; four counts typed.
    void fourEdits()
    {
        for (const auto &[name, d] :
             {std::pair{"Virtanen Kari", BBPR}, std::pair{"Aho Antti", FPP}}) {
            const int slot = match().createCompetitor(name, "HyMAS", "FIN");
            match().Kilpailijat[slot].Lajit[d] = true;
        }
        m_app->pickLists().refill(match());
        typeCount(1, BBPR, 0, 5);
        typeCount(2, FPP, 0, 7);
        typeCount(1, BBPR, 3, 3);
        typeCount(1, BBPR, 3, 4);
    }

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        QApplication::setQuitOnLastWindowClosed(false);
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
    }

    void newestFirstWithTimeAndChange()
    {
        fourEdits();
        m_app->mainWindow().findChild<QAction *>("History1")->trigger();
        QVERIFY(history()->isVisible());
        const QString arrow = QStringLiteral(" \u2192 ");
        QCOMPARE(rows(), (QStringList{"No. 1 Virtanen Kari | BBPR ram 3" + arrow + "4",
                                      "No. 1 Virtanen Kari | BBPR ram 0" + arrow + "3",
                                      "No. 2 Aho Antti | FPP chicken 0" + arrow + "7",
                                      "No. 1 Virtanen Kari | BBPR chicken 0" + arrow + "5"}));
        const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
        QVERIFY(time.match(history()->list()->model()->index(0, 0).data().toString()).hasMatch());

        // The list follows the history while the window is open: an edit
        // comes in on top, typing on in its box changes that line, an undo
        // takes it away, and the list is as a fresh one would be.
        typeCount(2, FPP, 1, 2);
        QCOMPARE(rows().front(), "No. 2 Aho Antti | FPP pig 0" + arrow + "2");
        ScoreEdit more{CompetitorRef::of(match(), 2), FPP, {}, {}};
        more.before = DisciplineScores::of(match().Kilpailijat[2], FPP);
        more.after = more.before;
        more.after.counts[1] = 23;
        more.after.total += 21;
        QVERIFY(m_app->editor().apply(more));
        QCOMPARE(rows().front(), "No. 2 Aho Antti | FPP pig 0" + arrow + "23");
        QCOMPARE(rows().size(), 5);
        const QStringList followed = rows();
        history()->showHistory();
        QCOMPARE(rows(), followed);
        QVERIFY(m_app->editor().undo());
        QCOMPARE(rows().size(), 4);
        QCOMPARE(rows().front(), "No. 1 Virtanen Kari | BBPR ram 3" + arrow + "4");
    }

    // A shared match: another PC's edits are listed among this PC's with who
    // made them, are not this PC's to undo, and an undo here takes away its
    // own line even when another PC's edit came after it.
    void otherPcsEditsListedWithWhoMadeThem()
    {
        fourEdits();
        history()->show();
        QVERIFY(history()->list()->isColumnHidden(HistoryModel::By));
        ScoreEdit theirs{CompetitorRef::of(match(), 2), FPP, {}, {}};
        theirs.before = DisciplineScores::of(match().Kilpailijat[2], FPP);
        theirs.after = theirs.before;
        theirs.after.counts[2] = 6;
        theirs.after.total += 6;
        QVERIFY(m_app->editor().applyRemote(theirs, nullptr, QStringLiteral("anna (Desk 2)"),
                                            QDateTime::currentDateTimeUtc()));
        QVERIFY(!history()->list()->isColumnHidden(HistoryModel::By));
        const QAbstractItemModel *model = history()->list()->model();
        const QString arrow = QStringLiteral(" \u2192 ");
        QCOMPARE(rows().front(), "No. 2 Aho Antti | FPP turkey 0" + arrow + "6");
        QCOMPARE(model->index(0, HistoryModel::By).data().toString(),
                 QStringLiteral("anna (Desk 2)"));
        QCOMPARE(model->index(1, HistoryModel::By).data().toString(), QStringLiteral("this PC"));
        QCOMPARE(m_app->editor().history().size(), std::size_t(4));

        history()->list()->selectRow(0);
        QVERIFY(!history()->undoButton()->isEnabled());
        history()->undoToHere();
        QCOMPARE(m_app->editor().history().size(), std::size_t(4));
        history()->list()->selectRow(1);
        QVERIFY(history()->undoButton()->isEnabled());

        QVERIFY(m_app->editor().undo());
        QCOMPARE(rows().size(), 4);
        QCOMPARE(rows().front(), "No. 2 Aho Antti | FPP turkey 0" + arrow + "6");
        QCOMPARE(rows().at(1), "No. 1 Virtanen Kari | BBPR ram 0" + arrow + "3");
        const QStringList followed = rows();
        history()->showHistory();
        QCOMPARE(rows(), followed);
        // The filter names the competitors of every PC's edits.
        QVERIFY(history()->filter()->findText(QStringLiteral("No. 2 Aho Antti")) > 0);
        history()->filter()->setCurrentIndex(
            history()->filter()->findText(QStringLiteral("No. 2 Aho Antti")));
        QCOMPARE(rows().size(), 2);
    }

    void filterByCompetitor()
    {
        fourEdits();
        history()->show();
        QComboBox *filter = history()->filter();
        QCOMPARE(filter->count(), 3);
        filter->setCurrentIndex(filter->findText("No. 2 Aho Antti"));
        QCOMPARE(rows().size(), 1);
        QVERIFY(rows().front().startsWith("No. 2 Aho Antti | FPP chicken"));
        // The choice stays while the history changes.
        typeCount(2, FPP, 1, 2);
        QCOMPARE(filter->currentText(), QStringLiteral("No. 2 Aho Antti"));
        QCOMPARE(rows().size(), 2);
        filter->setCurrentIndex(0);
        QCOMPARE(rows().size(), 5);
    }

    void undoToHereTakesBackTheLaterEditsToo()
    {
        fourEdits();
        m_app->mainWindow().recompute();
        history()->show();
        QVERIFY(!history()->undoButton()->isEnabled());
        // The third newest: Aho Antti's chicken.
        history()->list()->selectRow(2);
        QVERIFY(history()->undoButton()->isEnabled());
        QTest::mouseClick(history()->undoButton(), Qt::LeftButton);

        QCOMPARE(m_app->editor().history().size(), std::size_t(1));
        QCOMPARE(m_app->editor().redoable().size(), std::size_t(3));
        const TKilpailija &kari = match().Kilpailijat[1];
        QCOMPARE(kari.Kana[BBPR], 5);
        QCOMPARE(kari.Passi[BBPR], 0);
        QCOMPARE(match().Kilpailijat[2].Kana[FPP], 0);
        QCOMPARE(rows().size(), 1);
        // The lists follow at once.
        const QAbstractItemModel *fpp =
            m_app->mainWindow().listView(QStringLiteral("FPP"))->model();
        bool found = false;
        for (int r = 0; r < fpp->rowCount(); ++r) {
            if (fpp->data(fpp->index(r, 2)).toString().trimmed() == QStringLiteral("Aho Antti")) {
                found = true;
                QCOMPARE(fpp->data(fpp->index(r, 4)).toString().trimmed(), QStringLiteral("0"));
            }
        }
        QVERIFY(found);
        QVERIFY(m_prompts->asked.isEmpty());
    }

    void refusedUndoToHereStopsAndSaysWhy()
    {
        fourEdits();
        history()->show();
        // Written behind the edit layer's back: the oldest edit no longer fits.
        match().Kilpailijat[1].Kana[BBPR] = 9;
        history()->list()->selectRow(3);
        QTest::mouseClick(history()->undoButton(), Qt::LeftButton);
        // The three later edits went; the oldest is refused and stays.
        QCOMPARE(m_app->editor().history().size(), std::size_t(1));
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        QVERIFY(m_prompts->asked.front().text.startsWith("Cannot undo: "));
        QCOMPARE(match().Kilpailijat[1].Kana[BBPR], 9);
    }

    // Not a check: with KARVIO_SCREENSHOT_SECONDS set, a demo match with a
    // few edits and the history window stay on screen that long, for the
    // screenshot in docs/.
    void screenshotScene()
    {
        const int seconds = qEnvironmentVariableIntValue("KARVIO_SCREENSHOT_SECONDS");
        if (seconds <= 0)
            QSKIP("for screenshots only");
        makeDemoMatch(match(), DemoOptions{});
        m_app->pickLists().refill(match());
        m_app->mainWindow().recompute();
        for (int slot = 3; slot <= 12; slot += 3) {
            const TKilpailija &k = match().Kilpailijat[slot];
            for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                if (k.Lajit[d]) {
                    typeCount(slot, d, 3, k.Passi[d] > 0 ? k.Passi[d] - 1 : 1);
                    typeCount(slot, d, 1, k.Sika[d] + 1);
                    break;
                }
            }
        }
        m_app->mainWindow().recompute();
        m_app->mainWindow().pageControl()->setCurrentIndex(1);
        m_app->mainWindow().show();
        history()->show();
        history()->move(150, 120);
        // KARVIO_SCREENSHOT_FILTER names the competitor to show alone.
        const QString only = qEnvironmentVariable("KARVIO_SCREENSHOT_FILTER");
        if (!only.isEmpty())
            history()->filter()->setCurrentIndex(history()->filter()->findText(only));
        history()->list()->selectRow(1);
        QTest::qWait(seconds * 1000);
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
