// Undo and redo on the real windows: counts typed in the results window and
// taken back with Ctrl+Z from the box being typed in, and made again with
// Ctrl+Y and Ctrl+Shift+Z; an undo in the main window shown at once by the
// open results window; a competitor's creation and a team change undone; and
// a new match that leaves nothing to undo.
#include "edit/matcheditor.h"
#include "model/match.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

// Only the four count boxes, in the order Kana, Sika, Kalkkuna, Passi; their index t is the target
// index the tests type into, so "BBPR" + CountSuffixes[2] is the box BBPRKalkkuna.
const QStringList CountSuffixes{"Kana", "Sika", "Kalkkuna", "Passi"};

void typeInto(QLineEdit *edit, const QString &text)
{
    // The box gets the keyboard and its text is selected, so the typed digits replace the shown
    // value instead of being inserted next to it; the boxes show "0" when a count is empty.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QString displayText(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

} // namespace

// Each test slot gets a fresh KarvioApp from init and loses it in cleanup, so edits and undo
// history never carry over from one test to the next.
class TestEditUndo : public QObject
{
    Q_OBJECT

private:
    // The app is built on *m_prompts, so cleanup destroys m_app before the prompts it uses.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    TTulostenLisays *results() { return m_app->windows().tulostenLisays; }
    QLineEdit *box(const QString &name)
    {
        // A helper that returns a value cannot use QVERIFY, so a missing box stops the whole run
        // with qFatal.
        auto *e = results()->findChild<QLineEdit *>(name);
        if (!e)
            qFatal("no box named %s", qPrintable(name));
        return e;
    }
    // For "BBPR" this reads BBPRKana, BBPRSika, BBPRKalkkuna and BBPRPassi, then BBPRYhteensa as
    // the fifth entry.
    QStringList rowShown(const QString &code)
    {
        QStringList out;
        for (const QString &suffix : CountSuffixes)
            out << box(code + suffix)->text();
        out << box(code + "Yhteensa")->text();
        return out;
    }
    QAction *mainAction(const char *name)
    {
        auto *action = m_app->mainWindow().findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no action named %s", name);
        return action;
    }
    // The competitor lines of a list tab: name, the four counts and the total.
    QStringList listLines(const char *tab)
    {
        const QAbstractItemModel *list =
            m_app->mainWindow().listView(QString::fromLatin1(tab))->model();
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) {
            // Rows with no name in column 2 are not competitor lines and are skipped; column 3 is
            // left out, so a line reads like "Virtanen Kari|5|4|0|0|9".
            if (displayText(list, r, 2).isEmpty())
                continue;
            QStringList cells;
            for (int c : {2, 4, 5, 6, 7, 8})
                cells.append(displayText(list, r, c).trimmed());
            out.append(cells.join('|'));
        }
        return out;
    }
    int addCompetitor(const QString &name, DisciplineIndex d)
    {
        // The competitor is written straight into the match and marked for discipline d; refilling
        // the pick lists lets the windows offer the new name.
        const int slot = match().createCompetitor(name, "HyMAS", "FIN");
        match().Kilpailijat[slot].Lajit[d] = true;
        m_app->pickLists().refill(match());
        return slot;
    }
    // A key as the platform delivers it: to whatever has the keyboard.
    void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Sending to the QWindow rather than the widget means the focused QLineEdit sees Ctrl+Z
        // first, which is what the tests rely on.
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Hiding or closing the test windows must not end the application while further test slots
        // still run.
        QApplication::setQuitOnLastWindowClosed(false);
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
    }

    void countsTypedAreTakenBackFromTheBox()
    {
        const int slot = addCompetitor("Virtanen Kari", BBPR);
        results()->show();
        results()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(results()));
        // Typing 5, 4, 3 and 2 into the four boxes gives the total 14, one edit per box.
        for (int t = 0; t < 4; ++t)
            typeInto(box("BBPR" + CountSuffixes[t]), QString::number(5 - t));
        QCOMPARE(rowShown("BBPR"), (QStringList{"5", "4", "3", "2", "14"}));
        // The keyboard stays in the last box typed in, so the following keys start from inside a
        // QLineEdit.
        QVERIFY(box("BBPRPassi")->hasFocus());

        // Ctrl+Z in a box is the match's undo, not the box's own.
        for (int i = 0; i < 3; ++i)
            press(results(), Qt::Key_Z, Qt::ControlModifier);
        // Three undos take back Passi, Kalkkuna and Sika, newest first, leaving only Kana 5 and a
        // total of 5 both on screen and in the match.
        QCOMPARE(rowShown("BBPR"), (QStringList{"5", "0", "0", "0", "5"}));
        const TKilpailija &k = match().Kilpailijat[slot];
        QCOMPARE(k.Sika[BBPR], 0);
        QCOMPARE(k.Yhteensa[BBPR], 5);

        // Both redo keys make the edits again.
        press(results(), Qt::Key_Y, Qt::ControlModifier);
        press(results(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Y brings back Sika 4 and Ctrl+Shift+Z brings back Kalkkuna 3, so the total is 5+4+3
        // = 12; the following Ctrl+Z drops Kalkkuna again, giving 9.
        QCOMPARE(rowShown("BBPR"), (QStringList{"5", "4", "3", "0", "12"}));
        press(results(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowShown("BBPR"), (QStringList{"5", "4", "0", "0", "9"}));

        // Exit recomputes: the list shows what the undo left.
        QTest::mouseClick(results()->findChild<QPushButton *>("Exit"), Qt::LeftButton);
        QCOMPARE(listLines("BBPR"), (QStringList{"Virtanen Kari|5|4|0|0|9"}));
        // No question or message box was shown at any step.
        QVERIFY(m_prompts->asked.isEmpty());
    }

    void undoInTheMainWindowShowsInTheOpenResultsWindow()
    {
        addCompetitor("Virtanen Kari", FPP);
        m_app->mainWindow().show();
        m_app->mainWindow().showResultsEntry();
        QVERIFY(QTest::qWaitForWindowExposed(results()));
        typeInto(box("FPPKana"), "7");
        typeInto(box("FPPf1"), "10");
        QVERIFY(mainAction("Undo1")->isEnabled());

        mainAction("Undo1")->trigger();
        // The first undo takes back the newest edit, the 10 in FPPf1, and that box is left empty
        // rather than showing "0".
        QCOMPARE(box("FPPf1")->text(), QString());
        mainAction("Undo1")->trigger();
        QCOMPARE(rowShown("FPP"), (QStringList{"0", "0", "0", "0", "0"}));
        // After the second undo nothing is left to undo, so the action is disabled.
        QVERIFY(!mainAction("Undo1")->isEnabled());
        // The main window's lists follow its own undo at once.
        mainAction("Redo1")->trigger();
        QCOMPARE(rowShown("FPP"), (QStringList{"7", "0", "0", "0", "7"}));
        // The list shows the redone 7 without the results window's Exit being pressed.
        QCOMPARE(listLines("FPP"), (QStringList{"Virtanen Kari|7|0|0|0|7"}));
    }

    void competitorCreationUndone()
    {
        TKilpSyotto &entry = *m_app->windows().kilpSyotto;
        TUusiKilpailija &dialog = *m_app->windows().uusiKilpailija;
        entry.show();
        dialog.show();
        dialog.nameEdit()->setText("Nieminen Olli");
        QTest::mouseClick(dialog.findChild<QPushButton *>("OK"), Qt::LeftButton);
        const int slot = match().findCompetitorNamed(u"Nieminen Olli");
        QVERIFY(slot != 0);
        QCOMPARE(entry.shownName(), QStringLiteral("Nieminen Olli"));
        QVERIFY(entry.competitorPick()->names().contains("Nieminen Olli"));

        entry.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry));
        press(&entry, Qt::Key_Z, Qt::ControlModifier);
        // Undoing the creation frees the slot and sets the numbering counter back to 0; the name
        // also leaves the pick list and the shown competitor.
        QVERIFY(match().Kilpailijat[slot].isFree());
        QCOMPARE(match().KilpNumeroLaskuri, 0);
        QVERIFY(!entry.competitorPick()->names().contains("Nieminen Olli"));
        QVERIFY(!entry.showsCompetitor());

        press(&entry, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(match().Kilpailijat[slot].Nimi.text(), QStringLiteral("Nieminen Olli"));
        // Redo puts the same name back into the same slot, with number 1 given again.
        QCOMPARE(match().Kilpailijat[slot].Kilpnumero, 1);
        QVERIFY(entry.competitorPick()->names().contains("Nieminen Olli"));
    }

    void teamChangeUndone()
    {
        addCompetitor("Virtanen Kari", FPP);
        addCompetitor("Aho Antti", FPP);
        match().createTeam("Vaasa FP", "FP", "Virtanen Kari", "", "");
        const TJoukkue before = match().Joukkueet[1];
        TJoukkueenKorjaus *dialog = m_app->windows().joukkueenKorjaus;
        dialog->setTeamSlot(1);
        dialog->show();
        dialog->memberCombo(2)->setEditText("Aho Antti");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QCOMPARE(match().Joukkueet[1].Kilpailija[2].text(), QStringLiteral("Aho Antti"));

        mainAction("Undo1")->trigger();
        // The undo restores the whole team record to the copy taken before, not only member 2; the
        // match still counts as modified afterwards.
        QVERIFY(match().Joukkueet[1] == before);
        QVERIFY(match().isModified());
    }

    // An undo whose "before" no longer holds changes nothing and says why.
    void refusedUndoSaysWhy()
    {
        const int slot = addCompetitor("Virtanen Kari", BBPR);
        results()->show();
        typeInto(box("BBPRKana"), "5");
        // Written behind the edit layer's back, as only a test can.
        match().Kilpailijat[slot].Kana[BBPR] = 6;
        // The undo expects Kana 5 but finds 6, so it is refused: the value stays 6, one
        // information box starting "Cannot undo: " is shown, and Undo stays enabled because the
        // edit is still in the history.
        mainAction("Undo1")->trigger();
        QCOMPARE(match().Kilpailijat[slot].Kana[BBPR], 6);
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        QVERIFY(m_prompts->asked.front().text.startsWith("Cannot undo: "));
        QVERIFY(mainAction("Undo1")->isEnabled());
    }

    void newMatchLeavesNothingToUndo()
    {
        addCompetitor("Virtanen Kari", BBPR);
        results()->show();
        typeInto(box("BBPRKana"), "5");
        results()->hide();
        QVERIFY(mainAction("Undo1")->isEnabled());
        // Going on without saving.
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        m_app->mainWindow().newMatch();
        QVERIFY(!mainAction("Undo1")->isEnabled());
        QVERIFY(!mainAction("Redo1")->isEnabled());
        // A new match empties the edit history, so both actions are disabled.
        QVERIFY(m_app->editor().history().empty());
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(TestEditUndo)
#include "tst_editundo.moc"
