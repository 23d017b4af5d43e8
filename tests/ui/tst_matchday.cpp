// A match day at the keyboard, on the real windows of one program run: every
// way out of an entry window recomputes, only real changes count as unsaved,
// text boxes take no more than their fields keep, and a load reaches the tabs
// and every open entry window.
#include "model/demomatch.h"
#include "model/disciplines.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/common/programsettings.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <utility>

using namespace karvio;

namespace {

// Window picks one of four entry windows through window(); WayOut is how a test closes the window.
enum class Window { Competitors, Results, Teams, Information };
enum class WayOut { Button, Escape, Frame };

using Adjust = std::function<void(Match &)>;

// Writes a demo match file set and returns the list file's path.
QString writeDemo(const QString &path, int competitors, quint32 seed, const Adjust &adjust = {})
{
    // Unlike the main window tests, path is the whole file name, and the third setting is the
    // seed; adjust changes the match before it is saved, so the loaded file differs from the plain
    // demo.
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, 6, seed});
    if (adjust)
        adjust(*match);
    QString error;
    // qFatal ends the process, so a set that cannot be written stops every remaining test.
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// The same match with its competitors and teams in reverse slot order: every
// name is still there, in another slot.
void reverseRegistries(Match &m)
{
    // Slots 1 to KaytetytPaikat are swapped from the ends inwards. With 20 competitors slot 3
    // trades with slot 20 + 1 - 3 = 18, which openWindowsFollowALoad expects.
    const int competitors = m.KaytetytPaikat();
    for (int i = 1, j = competitors; i < j; ++i, --j)
        std::swap(m.Kilpailijat[i], m.Kilpailijat[j]);
    // Teams are counted as the run of occupied slots from slot 1, stopping at the first free slot
    // or at MaxTeams.
    int teams = 0;
    while (teams < Match::MaxTeams && !m.Joukkueet[teams + 1].isFree())
        ++teams;
    for (int i = 1, j = teams; i < j; ++i, --j)
        std::swap(m.Joukkueet[i], m.Joukkueet[j]);
    // Both adjusters set the same place, so the information window can expect the same text
    // whichever one was used.
    m.info.KilpPaikka = QStringLiteral("Toinen rata");
}

// The slot of the team stored under `name`, or 0.
int findTeam(const Match &m, const QString &name)
{
    // Slots start at 1, so 0 can only mean that no occupied slot has the name.
    for (int slot = 1; slot <= Match::MaxTeams; ++slot) {
        if (!m.Joukkueet[slot].isFree() && m.Joukkueet[slot].JoukkNimi.text() == name)
            return slot;
    }
    return 0;
}

// The same match with every competitor and team under another name.
void renameEveryone(Match &m)
{
    // Competitor names become "Z" plus their first 20 characters, 21 characters in all, and team
    // names "Z" plus their first 8, 9 in all. Both fit the 25 and 10 characters that
    // textBoxesHoldWhatIsStored expects those fields to keep.
    for (TKilpailija &k : m.Kilpailijat) {
        if (!k.isFree())
            k.Nimi.setText(QString(QStringLiteral("Z") + k.Nimi.text().left(20)));
    }
    for (TJoukkue &t : m.Joukkueet) {
        // The "Z" start is what openWindowsFollowALoad searches the team list for.
        if (!t.isFree())
            t.JoukkNimi.setText(QString(QStringLiteral("Z") + t.JoukkNimi.text().left(8)));
    }
    m.info.KilpPaikka = QStringLiteral("Toinen rata");
}

} // namespace

// These declarations let QTest data columns carry the two enums.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(WayOut)

class TestMatchDay : public QObject
{
    Q_OBJECT

private:
    // As in the main window tests, these are built in init and destroyed in cleanup in reverse
    // order, because the application holds the prompts by reference.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    TForm1 &form() { return m_app->mainWindow(); }

    // Maps an enum value to one dialog pointer from the application's windows; nullptr comes back
    // only for a value outside the enum.
    QDialog *window(Window which)
    {
        const Windows &w = m_app->windows();
        switch (which) {
        case Window::Competitors:
            return w.kilpSyotto;
        case Window::Results:
            return w.tulostenLisays;
        case Window::Teams:
            return w.joukkueet;
        case Window::Information:
            return w.kilpPerustiedot;
        }
        return nullptr;
    }
    // findChild searches all descendants. A missing child ends the run at once, so the callers can
    // use the result without checking it.
    template <typename T> T *child(QWidget *parent, const QString &name)
    {
        auto *c = parent->findChild<T *>(name);
        if (!c)
            qFatal("no child named %s", qPrintable(name));
        return c;
    }
    void showWindow(QWidget *w)
    {
        // The wait lets the window system expose the window before keys and mouse clicks are sent
        // to it.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Loads a demo match through the main window, as Open File does.
    void loadDemo(int competitors = 20, quint32 seed = 1, const Adjust &adjust = {})
    {
        // The file is named after the seed: loads with different seeds make distinct files, which
        // the recent-matches check relies on, and the same seed writes over the same file.
        const QString path = writeDemo(m_dir->filePath(QStringLiteral("demo%1.krv").arg(seed)),
                                       competitors, seed, adjust);
        // openMatchFile asks no prompt. Every load must leave the match unmodified.
        QVERIFY(form().openMatchFile(path));
        QVERIFY(!match().isModified());
    }

private Q_SLOTS:
    void init()
    {
        // The default locale is Finnish, as in the main window tests, and closing a window does
        // not quit the application.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        QApplication::setQuitOnLastWindowClosed(false);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    // Frame, Esc and the window's own button all leave through the same
    // recomputation: a change made while the window was open is in the lists.
    void everyWayOutRecomputes_data()
    {
        QTest::addColumn<Window>("which");
        QTest::addColumn<WayOut>("way");
        QTest::addColumn<QString>("buttonName");
        // Three windows with the object names of their close buttons, crossed with three ways out:
        // nine rows named "<window> by <way>".
        const struct {
            const char *name;
            Window which;
            const char *button;
        } windows[] = {{"competitors", Window::Competitors, "LopetaSyotto"},
                       {"results", Window::Results, "Exit"},
                       {"teams", Window::Teams, "Button1"}};
        const struct {
            const char *name;
            WayOut way;
        } ways[] = {{"button", WayOut::Button}, {"Esc", WayOut::Escape}, {"frame", WayOut::Frame}};
        for (const auto &w : windows) {
            for (const auto &way : ways) {
                QTest::addRow("%s by %s", w.name, way.name)
                    << w.which << way.way << QString::fromLatin1(w.button);
            }
        }
    }
    void everyWayOutRecomputes()
    {
        QFETCH(Window, which);
        QFETCH(WayOut, way);
        QFETCH(QString, buttonName);
        loadDemo();
        QDialog *w = window(which);
        showWindow(w);
        // A change the lists do not show yet.
        match().info.KilpPaikka = QStringLiteral("Vehmaa");
        QVERIFY(!m_app->results().headerLines.join(u'\n').contains(QStringLiteral("Vehmaa")));
        switch (way) {
        case WayOut::Button:
            child<QPushButton>(w, buttonName)->click();
            break;
        case WayOut::Escape:
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        case WayOut::Frame:
            w->close();
            break;
        }
        // QTRY_VERIFY polls while events run, because a close started by a key or by the frame may
        // only finish in the event loop.
        QTRY_VERIFY(!w->isVisible());
        // The new place is now in the header lines, so closing the window recomputed the results.
        QVERIFY(m_app->results().headerLines.join(u'\n').contains(QStringLiteral("Vehmaa")));
    }

    // Looking is no change; changing one stored value always is.
    void modifiedOnlyByChanges_data()
    {
        // Four windows, each once only looked at and once with one value changed: eight rows.
        QTest::addColumn<Window>("which");
        QTest::addColumn<bool>("change");
        const struct {
            const char *name;
            Window which;
        } windows[] = {{"competitors", Window::Competitors},
                       {"results", Window::Results},
                       {"teams", Window::Teams},
                       {"information", Window::Information}};
        for (const auto &w : windows) {
            QTest::addRow("%s, look only", w.name) << w.which << false;
            QTest::addRow("%s, change one value", w.name) << w.which << true;
        }
    }
    void modifiedOnlyByChanges()
    {
        QFETCH(Window, which);
        QFETCH(bool, change);
        loadDemo();
        QDialog *w = window(which);
        showWindow(w);
        QVERIFY(!match().isModified());
        const Windows &all = m_app->windows();
        switch (which) {
        case Window::Competitors: {
            // Showing another competitor is looking too.
            all.kilpSyotto->competitorPick()->setEditText(match().Kilpailijat[3].Nimi.text());
            QCOMPARE(all.kilpSyotto->SyottoPaikka(), 3);
            if (change) {
                // Clicking the BBPR check box is the one change made to the competitor.
                auto *box = child<QCheckBox>(w, QStringLiteral("BBPR"));
                box->click();
            }
            child<QPushButton>(w, QStringLiteral("LopetaSyotto"))->click();
            break;
        }
        case Window::Results: {
            all.tulostenLisays->competitorPick()->setEditText(match().Kilpailijat[2].Nimi.text());
            QCOMPARE(all.tulostenLisays->TulosPaikka(), 2);
            if (change) {
                const TKilpailija &r = match().Kilpailijat[2];
                DisciplineIndex shot = 0;
                // Takes the first discipline, from 1 to DisciplineCount, that the competitor's
                // Lajit marks as shot.
                for (DisciplineIndex d = 1; d <= DisciplineCount && shot == 0; ++d) {
                    if (r.Lajit[d])
                        shot = d;
                }
                QVERIFY(shot != 0);
                QLineEdit *edit = all.tulostenLisays->row(shot).counts[0];
                edit->selectAll();
                // The value typed always differs from the stored one: if Kana is 9 the test types
                // 8, otherwise 9.
                QTest::keyClicks(edit, QString::number(r.Kana[shot] == 9 ? 8 : 9));
            }
            child<QPushButton>(w, QStringLiteral("Exit"))->click();
            break;
        }
        case Window::Teams:
            all.joukkueet->teamPick()->setEditText(match().Joukkueet[2].JoukkNimi.text());
            if (change) {
                // For a change, a whole team is stored through the new-team dialog: a name, a
                // group radio button and its OK button, Button2.
                TUusiJoukkue *dialog = all.uusiJoukkue;
                showWindow(dialog);
                child<QLineEdit>(dialog, QStringLiteral("JoukkNimi"))
                    ->setText(QStringLiteral("Uusi"));
                child<QRadioButton>(dialog, QStringLiteral("FPRadioButton3"))->click();
                child<QPushButton>(dialog, QStringLiteral("Button2"))->click();
            }
            child<QPushButton>(w, QStringLiteral("Button1"))->click();
            break;
        case Window::Information:
            // Edit1 gets the new place only when the row asks for a change; BitBtn1 closes the
            // window either way.
            if (change)
                child<QLineEdit>(w, QStringLiteral("Edit1"))->setText(QStringLiteral("Vehmaa"));
            child<QPushButton>(w, QStringLiteral("BitBtn1"))->click();
            break;
        }
        QTRY_VERIFY(!w->isVisible());
        // The match is modified exactly when a value was changed.
        QCOMPARE(match().isModified(), change);
    }

    // A text box takes no more than the field it is stored in keeps.
    void textBoxesHoldWhatIsStored_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("boxName");
        // Each row names a window, a box in it and the number of characters its field keeps. A
        // combo box is checked through its line edit.
        QTest::addColumn<int>("capacity");
        QTest::newRow("new competitor: name") << "TUusiKilpailija"
                                              << "KilpNimi2" << 25;
        QTest::newRow("new competitor: club") << "TUusiKilpailija"
                                              << "Seura" << 10;
        QTest::newRow("new competitor: nationality") << "TUusiKilpailija"
                                                     << "Kansallisuus" << 3;
        QTest::newRow("edit competitor: name") << "TKilpKorjaus"
                                               << "KilpNimi" << 25;
        QTest::newRow("edit competitor: club") << "TKilpKorjaus"
                                               << "SeuraCombo" << 10;
        QTest::newRow("competitor entry: name") << "TKilpSyotto"
                                                << "KilpailijaComboBox1" << 25;
        QTest::newRow("competitor entry: gun") << "TKilpSyotto"
                                               << "BBPRAse" << 10;
        QTest::newRow("competitor entry: model") << "TKilpSyotto"
                                                 << "SBRLMalli" << 10;
        QTest::newRow("competitor entry: caliber") << "TKilpSyotto"
                                                   << "BBPRKaliiperi" << 10;
        QTest::newRow("results: name") << "TTulostenLisays"
                                       << "TulostenLisaysComboBox1" << 25;
        QTest::newRow("results: shoot-off") << "TTulostenLisays"
                                            << "BBPRf1" << 2;
        QTest::newRow("new team: name") << "TUusiJoukkue"
                                        << "JoukkNimi" << 10;
        QTest::newRow("edit team: name") << "TJoukkueenKorjaus"
                                         << "JoukkNimi1" << 10;
        QTest::newRow("new team: member") << "TUusiJoukkue"
                                          << "JKilpailijaCombo1" << 25;
        QTest::newRow("edit team: member") << "TJoukkueenKorjaus"
                                           << "JKilpailijaCombo13" << 25;
    }
    void textBoxesHoldWhatIsStored()
    {
        QFETCH(QString, windowName);
        QFETCH(QString, boxName);
        QFETCH(int, capacity);
        // The window is found by object name among the main window's descendants.
        QWidget *w = form().findChild<QWidget *>(windowName);
        QVERIFY(w);
        QWidget *box = child<QWidget>(w, boxName);
        QLineEdit *edit = qobject_cast<QLineEdit *>(box);
        if (auto *combo = qobject_cast<QComboBox *>(box))
            edit = combo->lineEdit();
        QVERIFY(edit);
        // Forty characters is more than any capacity listed, the largest being 25, so the box must
        // cut the text down to its capacity.
        edit->setText(QString(40, u'x'));
        QCOMPARE(edit->text().size(), capacity);
    }

    // After a load the tabs show exactly the groups the loaded match shoots.
    void loadShowsTheTabsOfItsGroups()
    {
        // The first match shoots FP and not BBR, so the BBR tabs are hidden and FPP is shown.
        loadDemo(20, 1, [](Match &m) {
            m.info.kaytossa(MatchGroup::BBR) = false;
            m.info.kaytossa(MatchGroup::FP) = true;
        });
        QTabWidget *tabs = form().pageControl();
        const auto visible = [tabs](const QString &caption) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i) == caption)
                    return tabs->isTabVisible(i);
            }
            qFatal("no tab %s", qPrintable(caption));
        };
        QVERIFY(!visible(QStringLiteral("BBRH")));
        QVERIFY(!visible(QStringLiteral("BBR Agg")));
        QVERIFY(visible(QStringLiteral("FPP")));
        // FP is hidden by hand before the second load, so FPP coming back shows that the load
        // itself sets the tabs.
        form().setGroupTabsVisible(MatchGroup::FP, false);

        loadDemo(20, 2, [](Match &m) {
            // Every group but SBP is in use. The loop assumes the MatchGroup values run from 0 to
            // MatchGroupCount - 1.
            for (int g = 0; g < MatchGroupCount; ++g)
                m.info.kaytossa(static_cast<MatchGroup>(g)) = g != int(MatchGroup::SBP);
        });
        QVERIFY(visible(QStringLiteral("BBRH")));
        QVERIFY(visible(QStringLiteral("BBR Agg")));
        QVERIFY(visible(QStringLiteral("FPP")));
        QVERIFY(!visible(QStringLiteral("SBPR")));
    }

    // A window left open over a load shows the new match: the competitor or
    // team it showed is found again by name, or none is current and nothing
    // typed can reach a record.
    void openWindowsFollowALoad_data()
    {
        // Each window is checked once with its shown name still in the new match and once with
        // every name changed.
        QTest::addColumn<Window>("which");
        QTest::addColumn<bool>("kept");
        const struct {
            const char *name;
            Window which;
        } windows[] = {{"results", Window::Results},
                       {"competitors", Window::Competitors},
                       {"teams", Window::Teams},
                       {"information", Window::Information}};
        for (const auto &w : windows) {
            QTest::addRow("%s, name in the new match", w.name) << w.which << true;
            QTest::addRow("%s, name not in it", w.name) << w.which << false;
        }
    }
    void openWindowsFollowALoad()
    {
        QFETCH(Window, which);
        QFETCH(bool, kept);
        loadDemo(20, 1);
        QDialog *w = window(which);
        showWindow(w);
        // Only the cast matching the window's class gives a pointer. The teams window follows team
        // 2; the others follow competitor 3.
        auto *results = qobject_cast<TTulostenLisays *>(w);
        auto *competitors = qobject_cast<TKilpSyotto *>(w);
        auto *teams = qobject_cast<TJoukkueet *>(w);
        auto *information = qobject_cast<TKilpPerustiedot *>(w);
        const QString name =
            teams ? match().Joukkueet[2].JoukkNimi.text() : match().Kilpailijat[3].Nimi.text();
        if (results) {
            results->competitorPick()->setEditText(name);
            QCOMPARE(results->TulosPaikka(), 3);
        } else if (competitors) {
            competitors->competitorPick()->setEditText(name);
            QCOMPARE(competitors->SyottoPaikka(), 3);
        } else if (teams) {
            teams->teamPick()->setEditText(name);
            QCOMPARE(teams->pickedSlot(), 2);
        }

        // The same seed rewrites demo1.krv with either the reversed or the renamed registries.
        loadDemo(20, 1, kept ? Adjust(reverseRegistries) : Adjust(renameEveryone));
        QVERIFY(w->isVisible());
        QVERIFY(!match().isModified());
        // A kept competitor has moved from slot 3 to slot 18, and a kept team is found by name.
        // When nothing was kept the window must show slot 0.
        const int newSlot = kept ? (teams ? findTeam(match(), name) : 18) : 0;
        if (kept && !teams)
            QCOMPARE(match().Kilpailijat[newSlot].Nimi.text(), name);
        // A copy of every competitor slot, taken to prove later that editing one record leaves the
        // others alone.
        const auto competitorsLoaded = match().Kilpailijat;

        if (results) {
            QCOMPARE(results->TulosPaikka(), newSlot);
            const auto *number = child<QLabel>(w, QStringLiteral("KilpNumeroLabel"));
            // With its competitor gone the window shows no number and empty, disabled boxes.
            // Typing into a box then must not reach any record.
            if (!kept) {
                QVERIFY(number->text().isEmpty());
                for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                    for (const QLineEdit *edit : results->row(d).counts) {
                        QVERIFY(!edit->isEnabled());
                        QVERIFY(edit->text().isEmpty());
                    }
                }
                QTest::keyClicks(results->row(1).counts[0], QStringLiteral("9"));
                QVERIFY(!match().isModified());
                return;
            }
            const TKilpailija &shown = match().Kilpailijat[newSlot];
            QCOMPARE(number->text(), QString::number(shown.Kilpnumero));
            // The first discipline the moved competitor shoots; its box must show that
            // competitor's Kana.
            DisciplineIndex d = 1;
            while (!shown.Lajit[d])
                ++d;
            QCOMPARE(results->row(d).counts[0]->text(), QString::number(shown.Kana[d]));
            QLineEdit *chicken = results->row(d).counts[0];
            chicken->selectAll();
            // The box is selected first, so the 9 replaces its text. The change must land in slot
            // 18, the moved competitor, and nowhere else.
            QTest::keyClicks(chicken, QStringLiteral("9"));
            QCOMPARE(match().Kilpailijat[newSlot].Kana[d], 9);
            for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
                if (slot != newSlot)
                    QVERIFY2(match().Kilpailijat[slot] == competitorsLoaded[slot],
                             qPrintable(QStringLiteral("slot %1 changed").arg(slot)));
            }
        } else if (competitors) {
            QCOMPARE(competitors->SyottoPaikka(), newSlot);
            // The entry window shows a competitor, their name and enabled check boxes only when
            // the name was kept.
            QCOMPARE(competitors->showsCompetitor(), kept);
            QCOMPARE(competitors->shownName(), kept ? name : QString());
            for (const QCheckBox *box : w->findChildren<QCheckBox *>())
                QCOMPARE(box->isEnabled(), kept);
            QVERIFY(!match().isModified());
        } else if (teams) {
            QCOMPARE(teams->pickedSlot(), newSlot);
            QCOMPARE(teams->teamPick()->currentText(), kept ? name : QString());
            // The first member box shows the team's first member when the team was found again,
            // and is empty otherwise.
            const QString member =
                kept ? match().Joukkueet[newSlot].Kilpailija[1].text() : QString();
            QCOMPARE(teams->memberEdit(1)->text(), member);
            // The list shows the new match's teams, renamed or not.
            const auto renamed = teams->teamList()->findItems(
                QStringLiteral("Z"), Qt::MatchStartsWith | Qt::MatchRecursive, 1);
            QCOMPARE(renamed.isEmpty(), kept);
        } else if (information) {
            QCOMPARE(information->placeEdit()->text(), QStringLiteral("Toinen rata"));
            // The window shows the new place. Confirming writes the same text back, so the match
            // stays unmodified.
            information->confirm();
            QCOMPARE(match().info.KilpPaikka, QStringLiteral("Toinen rata"));
            QVERIFY(!match().isModified());
        }
    }

    // After a load emptied the results window (its competitor is gone), the
    // next competitor, picked by number or by opening the window again, is
    // shown whole before anything is taken from the boxes: no message about
    // an empty box, no change to any record.
    void emptiedResultsWindowWakesQuietly_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("number and Enter") << false;
        QTest::newRow("Exit, then open again") << true;
    }
    void emptiedResultsWindowWakesQuietly()
    {
        QFETCH(bool, reopen);
        loadDemo(20, 1);
        auto *results = m_app->windows().tulostenLisays;
        showWindow(results);
        results->competitorPick()->setEditText(match().Kilpailijat[3].Nimi.text());
        loadDemo(20, 1, renameEveryone);
        // After the renaming load the window shows no competitor. The prompt record is cleared so
        // that only what happens next is counted.
        QCOMPARE(results->TulosPaikka(), 0);
        m_prompts->clear();
        const auto loaded = match().Kilpailijat;

        if (reopen) {
            // finishEntry closes the window; shown again it starts at slot 1.
            results->finishEntry();
            showWindow(results);
            QCOMPARE(results->TulosPaikka(), 1);
        } else {
            QLineEdit *number = results->numberBox();
            // Typing competitor 5's Kilpnumero and pressing Enter picks slot 5.
            QTest::keyClicks(number, QString::number(match().Kilpailijat[5].Kilpnumero));
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(results->TulosPaikka(), 5);
        }
        // No prompt was asked and the message line is empty: nothing was read from the empty
        // boxes.
        QCOMPARE(m_prompts->kinds(), QStringList());
        QVERIFY(results->messageLine()->text().isEmpty());
        const TKilpailija &shown = match().Kilpailijat[results->TulosPaikka()];
        // For each discipline the boxes hold the new competitor's stored values: counts[0] Kana,
        // counts[3] Passi, the total Yhteensa. The first box is enabled only when Lajit marks the
        // discipline.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const auto &row = results->row(d);
            QCOMPARE(row.counts[0]->text(), QString::number(shown.Kana[d]));
            QCOMPARE(row.counts[3]->text(), QString::number(shown.Passi[d]));
            QCOMPARE(row.total->text(), QString::number(shown.Yhteensa[d]));
            QCOMPARE(row.counts[0]->isEnabled(), bool(shown.Lajit[d]));
        }
        // The whole competitor array equals the one loaded, and the match is unmodified.
        QVERIFY(match().Kilpailijat == loaded);
        QVERIFY(!match().isModified());
    }

    // The member pick lists hold every current competitor; a member who is no
    // competitor is marked, and storing such a team asks first.
    void teamMembersAreCompetitors()
    {
        loadDemo(20, 1);
        const Windows &w = m_app->windows();
        showWindow(w.uusiKilpailija);
        child<QLineEdit>(w.uusiKilpailija, QStringLiteral("KilpNimi2"))
            ->setText(QStringLiteral("Uusi Ampuja"));
        QTest::mouseClick(child<QPushButton>(w.uusiKilpailija, QStringLiteral("OK")),
                          Qt::LeftButton);
        // findCompetitor gives 0 for an unknown name, so a non-zero slot means the dialog stored
        // the competitor.
        const int created = match().findCompetitor("Uusi Ampuja");
        QVERIFY(created != 0);
        // The new name reaches the member boxes of both team dialogs straight away.
        QVERIFY(w.uusiJoukkue->memberCombo(1)->names().contains(QStringLiteral("Uusi Ampuja")));
        QVERIFY(
            w.joukkueenKorjaus->memberCombo(3)->names().contains(QStringLiteral("Uusi Ampuja")));

        w.kilpKorjaus->setCompetitorSlot(created);
        showWindow(w.kilpKorjaus);
        // The queued true answers the delete confirmation. After the delete the name is gone from
        // the member boxes.
        m_prompts->answers.enqueue(true);
        QTest::mouseClick(child<QPushButton>(w.kilpKorjaus, QStringLiteral("KilpPoisto")),
                          Qt::LeftButton);
        QCOMPARE(match().findCompetitor("Uusi Ampuja"), 0);
        QVERIFY(!w.uusiJoukkue->memberCombo(2)->names().contains(QStringLiteral("Uusi Ampuja")));

        // The mark follows the typing.
        TUusiJoukkue *create = w.uusiJoukkue;
        showWindow(create);
        // Each member box has its own warning label, named after the box with "Warning" added.
        QLabel *mark = child<QLabel>(create, QStringLiteral("JKilpailijaCombo2Warning"));
        create->memberCombo(2)->setEditText(QStringLiteral("Ei Ketaan"));
        // Shown for a name that is not a competitor; hidden for a competitor's name and for an
        // empty box.
        QVERIFY(mark->isVisible());
        create->memberCombo(2)->setEditText(match().Kilpailijat[4].Nimi.text());
        QVERIFY(!mark->isVisible());
        create->memberCombo(2)->clearEditText();
        QVERIFY(!mark->isVisible());
    }

    void unknownMemberAsksFirst_data()
    {
        // Four rows: a new team or an edited one, each with the question answered keep or not
        // keep.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("keep");
        QTest::newRow("new team, kept") << false << true;
        QTest::newRow("new team, not kept") << false << false;
        QTest::newRow("edited team, kept") << true << true;
        QTest::newRow("edited team, not kept") << true << false;
    }
    void unknownMemberAsksFirst()
    {
        QFETCH(bool, editing);
        QFETCH(bool, keep);
        loadDemo(20, 1);
        const Windows &w = m_app->windows();
        // The edit dialog works on team slot 1. The new-team dialog is first given a name, the BBP
        // group and a real first member, so that only member 2 is in question.
        QDialog *dialog = editing ? static_cast<QDialog *>(w.joukkueenKorjaus)
                                  : static_cast<QDialog *>(w.uusiJoukkue);
        if (editing)
            w.joukkueenKorjaus->setTeamSlot(1);
        showWindow(dialog);
        PickListCombo *member =
            editing ? w.joukkueenKorjaus->memberCombo(2) : w.uusiJoukkue->memberCombo(2);
        if (!editing) {
            w.uusiJoukkue->nameEdit()->setText(QStringLiteral("Uudet"));
            w.uusiJoukkue->groupChoice()->button(TeamGroup::BBP)->setChecked(true);
            w.uusiJoukkue->memberCombo(1)->setEditText(match().Kilpailijat[1].Nimi.text());
        }
        member->setEditText(QStringLiteral("Ei Ketaan"));
        // A copy of every team slot, taken to prove that answering not keep stores nothing.
        const auto teamsBefore = match().Joukkueet;
        m_prompts->clear();
        m_prompts->answers.enqueue(keep);
        QTest::mouseClick(editing ? w.joukkueenKorjaus->okButton() : w.uusiJoukkue->okButton(),
                          Qt::LeftButton);
        // Exactly one question is asked, and it names the unknown member.
        QCOMPARE(m_prompts->kinds(), QStringList{QStringLiteral("question")});
        QVERIFY(m_prompts->asked.front().text.contains(QStringLiteral("Ei Ketaan")));
        // Keeping closes the dialog and marks the match changed; not keeping leaves the dialog
        // open and every team slot as it was.
        QCOMPARE(dialog->isVisible(), !keep);
        QCOMPARE(match().isModified(), keep);
        // The edited team stays in slot 1, and the new team is expected in slot 7, the slot
        // teamDialogsStartEmptyForANewMatch also finds filled.
        const int slot = editing ? 1 : 7;
        if (!keep) {
            for (int t = 1; t <= Match::MaxTeams; ++t)
                QVERIFY(match().Joukkueet[t] == teamsBefore[t]);
            return;
        }
        QCOMPARE(match().Joukkueet[slot].Kilpailija[2].text(), QStringLiteral("Ei Ketaan"));
    }

    // The new-team dialog keeps its members and group for the next team of
    // the same club, but not into another match.
    void teamDialogsStartEmptyForANewMatch()
    {
        loadDemo(20, 1);
        TUusiJoukkue *create = m_app->windows().uusiJoukkue;
        showWindow(create);
        create->nameEdit()->setText(QStringLiteral("Uudet"));
        create->groupChoice()->button(TeamGroup::SBP)->setChecked(true);
        // Members 1 to 3 are competitors 1 to 3 of the loaded match.
        for (int m = 1; m <= 3; ++m)
            create->memberCombo(m)->setEditText(match().Kilpailijat[m].Nimi.text());
        QTest::mouseClick(create->okButton(), Qt::LeftButton);
        QVERIFY(!match().Joukkueet[7].isFree());
        // After OK the dialog still holds its members, ready for the next team.
        QCOMPARE(create->memberCombo(1)->currentText(), match().Kilpailijat[1].Nimi.text());

        loadDemo(20, 2);
        // After loading another match the new-team dialog's name, members and group are empty, and
        // so are the edit dialog's boxes.
        QVERIFY(create->nameEdit()->text().isEmpty());
        for (int m = 1; m <= 3; ++m)
            QVERIFY(create->memberCombo(m)->currentText().isEmpty());
        QVERIFY(create->groupChoice()->selectedText().isEmpty());
        TJoukkueenKorjaus *edit = m_app->windows().joukkueenKorjaus;
        QVERIFY(edit->nameEdit()->text().isEmpty());
        QVERIFY(edit->memberCombo(1)->currentText().isEmpty());
    }

    // The title names the match and marks unsaved changes; the save dialog
    // proposes the match's own file; the status line says what happened;
    // the last matches are offered again; "New match" empties the match.
    void behavesAsADesktopProgram()
    {
        // The test's own settings, never the user's.
        const QString settingsFolder = qEnvironmentVariable("KARVIO_SETTINGS_DIR");
        // KARVIO_SETTINGS_DIR must be set for the run. Clearing programSettings() empties the
        // recent list before the first load.
        QVERIFY(!settingsFolder.isEmpty());
        programSettings()->clear();
        loadDemo(20, 1);
        const QString first = m_dir->filePath(QStringLiteral("demo1.krv"));
        // [*] is where Qt shows the window-modified mark. The title names the opened file and the
        // mark stays off while nothing is unsaved.
        QCOMPARE(form().windowTitle(), QStringLiteral("demo1.krv[*] - Karvio"));
        QVERIFY(!form().isWindowModified());
        QCOMPARE(form().statusText(), QStringLiteral("Opened demo1.krv"));

        match().info.KilpPaikka = QStringLiteral("Lahti");
        match().markChanged();
        // QTRY_VERIFY polls, as the mark may follow the change only once events have run.
        QTRY_VERIFY(form().isWindowModified());

        const QString saved = m_dir->filePath(QStringLiteral("kisa.krv"));
        m_prompts->paths.enqueue(saved);
        form().saveMatch();
        QCOMPARE(m_prompts->asked.last().kind, QStringLiteral("save"));
        // The save dialog proposes the file the match was opened from. Once saved, the title and
        // status name the new file and the mark clears.
        QCOMPARE(m_prompts->asked.last().options.proposedFile, first);
        QCOMPARE(form().statusText(), QStringLiteral("Saved kisa.krv"));
        QCOMPARE(form().windowTitle(), QStringLiteral("kisa.krv[*] - Karvio"));
        QTRY_VERIFY(!form().isWindowModified());

        const QString csv = m_dir->filePath(QStringLiteral("tulos.csv"));
        m_prompts->paths.enqueue(csv);
        form().exportCsv();
        // The export reports nine CSV files and the folder, written with the platform's native
        // separators.
        QCOMPARE(form().statusText(), QStringLiteral("Exported 9 CSV files to %1")
                                          .arg(QDir::toNativeSeparators(m_dir->path())));

        // Newest first, each once.
        loadDemo(20, 2);
        const QString second = m_dir->filePath(QStringLiteral("demo2.krv"));
        // Newest first: demo2, then kisa.krv from the save, then demo1. The same list is written
        // to Karvio.ini under recentMatches.
        QCOMPARE(TForm1::recentMatches(), (QStringList{second, saved, first}));
        QCOMPARE(QSettings(settingsFolder + QStringLiteral("/Karvio.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("recentMatches"))
                     .toStringList(),
                 (QStringList{second, saved, first}));
        QMenu *recent = form().findChild<QMenu *>(QStringLiteral("RecentMatches1"));
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 3);
        // Five more files make eight in all, but the list keeps five, with demo7 first. The action
        // at index 1 is the second newest, demo6.
        for (int i = 3; i <= 7; ++i)
            loadDemo(5, quint32(i));
        QCOMPARE(TForm1::recentMatches().size(), 5);
        QCOMPARE(TForm1::recentMatches().first(), m_dir->filePath(QStringLiteral("demo7.krv")));
        // A recent match opens from the menu.
        recent->actions().at(1)->trigger();
        QCOMPARE(form().windowTitle(), QStringLiteral("demo6.krv[*] - Karvio"));

        // New match: asks first when something is unsaved, then empties.
        match().markChanged();
        // No unsaved choice is queued, so the question is answered with Cancel and the match keeps
        // its competitors.
        form().newMatch(); // Cancel: nothing happens
        QCOMPARE(m_prompts->asked.last().kind, QStringLiteral("unsaved"));
        QVERIFY(match().KaytetytPaikat() > 0);
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        form().newMatch();
        // After Discard the match is empty and unmodified, the title is the bare program name and
        // the status says "New match".
        QCOMPARE(match().KaytetytPaikat(), 0);
        QVERIFY(!match().isModified());
        QCOMPARE(form().windowTitle(), QStringLiteral("Karvio"));
        QCOMPARE(form().statusText(), QStringLiteral("New match"));
        m_prompts->paths.enqueue(QString());
        form().saveMatch();
        // An empty match proposes no file in the save dialog.
        QCOMPARE(m_prompts->asked.last().options.proposedFile, QString());
    }
};

QTEST_MAIN(TestMatchDay)
#include "tst_matchday.moc"
