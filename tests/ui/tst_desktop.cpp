// The desktop conventions on real widgets: the File menu's keys (Ctrl+N,
// Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q), the unsaved-work question's three
// answers, the keyboard where typing starts in every entry window, and a
// status line that hovering a menu does not wipe.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "scriptedprompts.h"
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

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

QString writeDemo(const QString &path)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {30, 6, 2});
    QString error;
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

QByteArray listFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    TForm1 &form() { return m_app->mainWindow(); }
    Match &match() { return m_app->match(); }
    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }

    // The main window in front, so that its keys reach it.
    bool activate()
    {
        form().show();
        form().activateWindow();
        return QTest::qWaitForWindowActive(&form());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(&form(), key, modifiers);
    }
    // A change typed somewhere, as an official makes one.
    void changeSomething()
    {
        MatchInfo info = match().info;
        info.KilpPaikka += QStringLiteral("x");
        m_app->editor().apply(MatchInfoEdit{match().info, info});
        QVERIFY(match().isModified());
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
        QVERIFY(activate());
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    // The keys stand on the File menu's items, where the menu shows them.
    void fileMenuKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("new") << "NewMatch1" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("open") << "Open1" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "SaveNow1" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << "Save1" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("quit") << "Exit2" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    void fileMenuKeys()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, key);
        auto *found = form().findChild<QAction *>(action);
        QVERIFY(found);
        QCOMPARE(found->shortcut(), key);
        auto *file = form().findChild<QMenu *>(QStringLiteral("File1"));
        QVERIFY(file->actions().contains(found));
    }

    // Ctrl+S saves into the match's own file without a dialog; a match
    // without a file asks where, as Save As does.
    void ctrlSSavesIntoTheOwnFile()
    {
        const QString demo = writeDemo(path("kisa.krv"));
        QVERIFY(form().openMatchFile(demo));
        changeSomething();
        press(Qt::Key_S);
        QCOMPARE(m_prompts->kinds(), QStringList());
        QVERIFY(!match().isModified());
        QVERIFY(listFile(demo).size() > 0);
        QCOMPARE(form().statusText(), QStringLiteral("Saved kisa.krv"));
        auto reread = std::make_unique<Match>();
        QString error;
        QVERIFY2(MatchFiles::load(*reread, demo, false, &error), qPrintable(error));
        QCOMPARE(reread->info.KilpPaikka, match().info.KilpPaikka);

        // A new match has no file: Ctrl+S asks, and a cancelled dialog saves nothing.
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        press(Qt::Key_N);
        changeSomething();
        m_prompts->clear();
        press(Qt::Key_S);
        // An empty match says so first, as Save As always did.
        QCOMPARE(m_prompts->kinds(), (QStringList{"information", "save"}));
        QVERIFY(match().isModified());
        m_prompts->clear();
        m_prompts->paths.enqueue(path("uusi.krv"));
        press(Qt::Key_S);
        QCOMPARE(m_prompts->kinds(), (QStringList{"information", "save"}));
        QVERIFY(!match().isModified());
        QCOMPARE(form().currentFile(), QFileInfo(path("uusi.krv")).absoluteFilePath());
        // From now on the match has its file.
        changeSomething();
        m_prompts->clear();
        press(Qt::Key_S);
        QCOMPARE(m_prompts->kinds(), QStringList());
        QVERIFY(!match().isModified());
    }

    // Ctrl+Shift+S, like the tool bar's "Save File", always asks, proposing
    // the match's own file.
    void saveAsAlwaysAsks()
    {
        const QString demo = writeDemo(path("kisa.krv"));
        QVERIFY(form().openMatchFile(demo));
        m_prompts->paths.enqueue(path("kopio.krv"));
        press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_prompts->kinds(), QStringList{"save"});
        QCOMPARE(m_prompts->asked[0].options.proposedFile, QFileInfo(demo).absoluteFilePath());
        QVERIFY(QFileInfo::exists(path("kopio.krv")));
        QCOMPARE(form().currentFile(), QFileInfo(path("kopio.krv")).absoluteFilePath());

        m_prompts->clear();
        QTest::mouseClick(form().findChild<QPushButton *>(QStringLiteral("BitBtn3")),
                          Qt::LeftButton);
        QCOMPARE(m_prompts->kinds(), QStringList{"save"});
    }

    // Ctrl+O opens, Ctrl+N starts a new match, Ctrl+Q closes; each asks
    // first while something is unsaved.
    void openNewAndQuitKeys()
    {
        const QString demo = writeDemo(path("kisa.krv"));
        m_prompts->paths.enqueue(demo);
        press(Qt::Key_O);
        QCOMPARE(m_prompts->kinds(), QStringList{"open"});
        QCOMPARE(match().KaytetytPaikat(), 30);

        changeSomething();
        m_prompts->clear();
        press(Qt::Key_N); // Cancel
        QCOMPARE(m_prompts->kinds(), QStringList{"unsaved"});
        QCOMPARE(match().KaytetytPaikat(), 30);
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        press(Qt::Key_N);
        QCOMPARE(match().KaytetytPaikat(), 0);

        changeSomething();
        m_prompts->clear();
        press(Qt::Key_Q); // Cancel
        QCOMPARE(m_prompts->kinds(), QStringList{"unsaved"});
        QVERIFY(form().isVisible());
        m_prompts->unsaved.enqueue(UnsavedChoice::Discard);
        press(Qt::Key_Q);
        QVERIFY(!form().isVisible());
    }

    // "Save" in the unsaved-work question saves, then goes on; a save that
    // does not happen keeps everything as it was.
    void saveAnswerSavesFirst()
    {
        const QString demo = writeDemo(path("kisa.krv"));
        const QString other = writeDemo(path("toinen.krv"));
        QVERIFY(form().openMatchFile(demo));
        changeSomething();
        const QString typed = match().info.KilpPaikka;

        // The match has its file: saved there, then the other one opens.
        m_prompts->unsaved.enqueue(UnsavedChoice::Save);
        m_prompts->paths.enqueue(other);
        form().loadMatch();
        QCOMPARE(m_prompts->kinds(), (QStringList{"unsaved", "open"}));
        QCOMPARE(form().currentFile(), QFileInfo(other).absoluteFilePath());
        auto reread = std::make_unique<Match>();
        QString error;
        QVERIFY(MatchFiles::load(*reread, demo, false, &error));
        QCOMPARE(reread->info.KilpPaikka, typed);

        // A new match asks where to save; cancelling that dialog cancels the exit.
        QVERIFY(!match().isModified());
        form().newMatch();
        changeSomething();
        m_prompts->clear();
        m_prompts->unsaved.enqueue(UnsavedChoice::Save);
        QVERIFY(!form().close());
        QCOMPARE(m_prompts->kinds(), (QStringList{"unsaved", "information", "save"}));
        QVERIFY(form().isVisible());
        QVERIFY(match().isModified());

        m_prompts->clear();
        m_prompts->unsaved.enqueue(UnsavedChoice::Save);
        m_prompts->paths.enqueue(path("uusi.krv"));
        QVERIFY(form().close());
        QCOMPARE(m_prompts->kinds(), (QStringList{"unsaved", "information", "save"}));
        QVERIFY(!match().isModified());
        QVERIFY(QFileInfo::exists(path("uusi.krv")));
    }

    // Each entry window starts with the keyboard where the official types first.
    void entryWindowsStartWhereTypingStarts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::newRow("competitors") << "TKilpSyotto"
                                     << "KilpailijaComboBox1";
        QTest::newRow("results") << "TTulostenLisays"
                                 << "KilpNumeroHaku";
        QTest::newRow("match information") << "TKilpPerustiedot"
                                           << "SeuraCombo5";
        QTest::newRow("teams") << "TJoukkueet"
                               << "JoukkueComboBox1";
        QTest::newRow("new team") << "TUusiJoukkue"
                                  << "JoukkNimi";
        QTest::newRow("edit team") << "TJoukkueenKorjaus"
                                   << "JoukkNimi1";
        QTest::newRow("new competitor") << "TUusiKilpailija"
                                        << "KilpNimi2";
        QTest::newRow("edit competitor") << "TKilpKorjaus"
                                         << "KilpNimi";
    }
    void entryWindowsStartWhereTypingStarts()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        QVERIFY(form().openMatchFile(writeDemo(path("kisa.krv"))));
        const Windows &w = m_app->windows();
        w.kilpKorjaus->setCompetitorSlot(1);
        w.joukkueenKorjaus->setTeamSlot(1);
        auto *dialog = form().findChild<QDialog *>(window);
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget *expected = dialog->findChild<QWidget *>(focus);
        QVERIFY(expected);
        // The window gives the keyboard to its focus widget when it comes to the front.
        QApplication::setActiveWindow(dialog);
        QWidget *has = QApplication::focusWidget();
        QVERIFY2(has && (has == expected || expected->isAncestorOf(has)),
                 qPrintable(has ? has->objectName() + QLatin1Char(' ') +
                                      QString::fromLatin1(has->metaObject()->className())
                                : QStringLiteral("nothing")));
        // What is typed goes there at once.
        if (auto *edit = qobject_cast<QLineEdit *>(has); edit && !edit->isReadOnly()) {
            QTest::keyClicks(has, QStringLiteral("7"));
            QVERIFY2(edit->text().contains(QLatin1Char('7')), qPrintable(edit->text()));
        }
        dialog->hide();
    }

    // The status line keeps what was done while a menu's items are hovered,
    // which shows their tips in the bar's temporary part.
    void statusLineStaysWhileAMenuIsHovered()
    {
        QVERIFY(form().openMatchFile(writeDemo(path("kisa.krv"))));
        QCOMPARE(form().statusText(), QStringLiteral("Opened kisa.krv"));
        auto *line = form().findChild<QLabel *>(QStringLiteral("StatusText"));
        QVERIFY(line && line->isVisible());

        auto *file = form().findChild<QMenu *>(QStringLiteral("File1"));
        form().menuBar()->setActiveAction(file->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(file));
        for (QAction *action : file->actions()) {
            file->setActiveAction(action); // hovered: its (empty) tip goes to the bar
            QStatusTipEvent tip(QStringLiteral("a tip"));
            QCoreApplication::sendEvent(&form(), &tip);
        }
        file->close();
        QStatusTipEvent cleared{QString()};
        QCoreApplication::sendEvent(&form(), &cleared);
        QCOMPARE(form().statusText(), QStringLiteral("Opened kisa.krv"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Opened kisa.krv"));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
