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
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

enum class Window { Competitors, Results, Teams, Information };
enum class WayOut { Button, Escape, Frame };

// Writes a demo match file set and returns the list file's path.
QString writeDemo(const QString &path, int competitors, quint32 seed,
                  void (*adjust)(Match &) = nullptr)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {competitors, 6, seed});
    if (adjust)
        adjust(*match);
    QString error;
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(WayOut)

class TestMatchDay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    TForm1 &form() { return m_app->mainWindow(); }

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
    template <typename T> T *child(QWidget *parent, const QString &name)
    {
        auto *c = parent->findChild<T *>(name);
        if (!c)
            qFatal("no child named %s", qPrintable(name));
        return c;
    }
    void showWindow(QWidget *w)
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Loads a demo match through the main window, as Open File does.
    void loadDemo(int competitors = 20, quint32 seed = 1, void (*adjust)(Match &) = nullptr)
    {
        const QString path = writeDemo(m_dir->filePath(QStringLiteral("demo%1.krv").arg(seed)),
                                       competitors, seed, adjust);
        QVERIFY(form().openMatchFile(path));
        QVERIFY(!match().isModified());
    }

private Q_SLOTS:
    void init()
    {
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
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(m_app->results().headerLines.join(u'\n').contains(QStringLiteral("Vehmaa")));
    }

    // Looking is no change; changing one stored value always is.
    void modifiedOnlyByChanges_data()
    {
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
                for (DisciplineIndex d = 1; d <= DisciplineCount && shot == 0; ++d) {
                    if (r.Lajit[d])
                        shot = d;
                }
                QVERIFY(shot != 0);
                QLineEdit *edit = all.tulostenLisays->row(shot).counts[0];
                edit->selectAll();
                QTest::keyClicks(edit, QString::number(r.Kana[shot] == 9 ? 8 : 9));
            }
            child<QPushButton>(w, QStringLiteral("Exit"))->click();
            break;
        }
        case Window::Teams:
            all.joukkueet->teamPick()->setEditText(match().Joukkueet[2].JoukkNimi.text());
            if (change) {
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
            if (change)
                child<QLineEdit>(w, QStringLiteral("Edit1"))->setText(QStringLiteral("Vehmaa"));
            child<QPushButton>(w, QStringLiteral("BitBtn1"))->click();
            break;
        }
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(match().isModified(), change);
    }

    // A text box takes no more than the field it is stored in keeps.
    void textBoxesHoldWhatIsStored_data()
    {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("boxName");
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
        QWidget *w = form().findChild<QWidget *>(windowName);
        QVERIFY(w);
        QWidget *box = child<QWidget>(w, boxName);
        QLineEdit *edit = qobject_cast<QLineEdit *>(box);
        if (auto *combo = qobject_cast<QComboBox *>(box))
            edit = combo->lineEdit();
        QVERIFY(edit);
        edit->setText(QString(40, u'x'));
        QCOMPARE(edit->text().size(), capacity);
    }

    // After a load the tabs show exactly the groups the loaded match shoots.
    void loadShowsTheTabsOfItsGroups()
    {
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
        form().setGroupTabsVisible(MatchGroup::FP, false);

        loadDemo(20, 2, [](Match &m) {
            for (int g = 0; g < MatchGroupCount; ++g)
                m.info.kaytossa(static_cast<MatchGroup>(g)) = g != int(MatchGroup::SBP);
        });
        QVERIFY(visible(QStringLiteral("BBRH")));
        QVERIFY(visible(QStringLiteral("BBR Agg")));
        QVERIFY(visible(QStringLiteral("FPP")));
        QVERIFY(!visible(QStringLiteral("SBPR")));
    }

    // The title names the match and marks unsaved changes; the save dialog
    // proposes the match's own file; the status line says what happened;
    // the last matches are offered again; "New match" empties the match.
    void behavesAsADesktopProgram()
    {
        QSettings(QStringLiteral("Karvio"), QStringLiteral("Karvio")).clear();
        loadDemo(20, 1);
        const QString first = m_dir->filePath(QStringLiteral("demo1.krv"));
        QCOMPARE(form().windowTitle(), QStringLiteral("demo1.krv[*] - Karvio"));
        QVERIFY(!form().isWindowModified());
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("Opened demo1.krv"));

        match().info.KilpPaikka = QStringLiteral("Lahti");
        match().markChanged();
        QTRY_VERIFY(form().isWindowModified());

        const QString saved = m_dir->filePath(QStringLiteral("kisa.krv"));
        m_prompts->paths.enqueue(saved);
        form().saveMatch();
        QCOMPARE(m_prompts->asked.last().kind, QStringLiteral("save"));
        QCOMPARE(m_prompts->asked.last().options.proposedFile, first);
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("Saved kisa.krv"));
        QCOMPARE(form().windowTitle(), QStringLiteral("kisa.krv[*] - Karvio"));
        QTRY_VERIFY(!form().isWindowModified());

        const QString csv = m_dir->filePath(QStringLiteral("tulos.csv"));
        m_prompts->paths.enqueue(csv);
        form().exportCsv();
        QCOMPARE(form().statusBar()->currentMessage(),
                 QStringLiteral("Exported 9 CSV files to %1")
                     .arg(QDir::toNativeSeparators(m_dir->path())));

        // Newest first, each once.
        loadDemo(20, 2);
        const QString second = m_dir->filePath(QStringLiteral("demo2.krv"));
        QCOMPARE(TForm1::recentMatches(), (QStringList{second, saved, first}));
        QMenu *recent = form().findChild<QMenu *>(QStringLiteral("RecentMatches1"));
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 3);
        for (int i = 3; i <= 7; ++i)
            loadDemo(5, quint32(i));
        QCOMPARE(TForm1::recentMatches().size(), 5);
        QCOMPARE(TForm1::recentMatches().first(), m_dir->filePath(QStringLiteral("demo7.krv")));
        // A recent match opens from the menu.
        recent->actions().at(1)->trigger();
        QCOMPARE(form().windowTitle(), QStringLiteral("demo6.krv[*] - Karvio"));

        // New match: asks first when something is unsaved, then empties.
        match().markChanged();
        form().newMatch(); // No: nothing happens
        QCOMPARE(m_prompts->asked.last().kind, QStringLiteral("question"));
        QVERIFY(match().KaytetytPaikat() > 0);
        m_prompts->answers.enqueue(true);
        form().newMatch();
        QCOMPARE(match().KaytetytPaikat(), 0);
        QVERIFY(!match().isModified());
        QCOMPARE(form().windowTitle(), QStringLiteral("Karvio"));
        QCOMPARE(form().statusBar()->currentMessage(), QStringLiteral("New match"));
        m_prompts->paths.enqueue(QString());
        form().saveMatch();
        QCOMPARE(m_prompts->asked.last().options.proposedFile, QString());
    }
};

QTEST_MAIN(TestMatchDay)
#include "tst_matchday.moc"
