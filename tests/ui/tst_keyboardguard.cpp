// Typing reaches only the window in front: keys sent to a window that is
// hidden (never shown, or closed), posted to it just before it closed, or
// sent to a window under a modal dialog change nothing, on every window of
// a program run with a match loaded.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "scriptedprompts.h"
#include "ui/common/keyboardguard.h"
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
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

// The four ways a window can be out of the user's reach. The data function pairs each way with
// each of the ten windows.
enum class Way { NeverShown, Closed, PostedBeforeClose, UnderAModalDialog };

// What a keystroke could change in a window: its boxes' texts and its
// buttons' states.
QStringList windowState(const QWidget *window)
{
    // Each line edit, combo boxes' edits included, becomes "name=text" and each button "name+" or
    // "name-". Comparing the lists before and after shows whether a key changed anything visible.
    QStringList out;
    for (const QLineEdit *edit : window->findChildren<QLineEdit *>())
        out.append(edit->objectName() + '=' + edit->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        out.append(button->objectName() + (button->isChecked() ? "+" : "-"));
    return out;
}

// The widgets a key could be aimed at: the window and whatever takes focus in it.
QList<QWidget *> keyTargets(QWidget *window)
{
    // The window itself and every child that accepts focus in any way, so each key is tried at
    // every widget that could have taken it.
    QList<QWidget *> out{window};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus)
            out.append(w);
    }
    return out;
}

// A digit that edits a box, Space that toggles a focused button, and Return that can accept a
// dialog. The texts are needed for posted events, which do not derive their own.
const QList<std::pair<Qt::Key, QString>> Keys{
    {Qt::Key_5, "5"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}};

} // namespace

// Declaring the metatype lets Way serve as a QTest data column.
Q_DECLARE_METATYPE(Way)

class TestKeyboardGuard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    // The order must match the names array in the data function, which picks windows by index.
    QList<std::pair<const char *, QDialog *>> windows()
    {
        const Windows &w = m_app->windows();
        return {{"competitor entry", w.kilpSyotto},
                {"new competitor", w.uusiKilpailija},
                {"results entry", w.tulostenLisays},
                {"edit competitor", w.kilpKorjaus},
                {"print", w.tulostus},
                {"match information", w.kilpPerustiedot},
                {"teams", w.joukkueet},
                {"new team", w.uusiJoukkue},
                {"edit team", w.joukkueenKorjaus},
                {"database", w.database}};
    }

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        QApplication::setQuitOnLastWindowClosed(false);
        m_dir = std::make_unique<QTemporaryDir>();
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
        auto demo = std::make_unique<Match>();
        // The demo match is saved to a temporary file and opened through the main window, so the
        // windows hold the match as a real file load leaves them.
        makeDemoMatch(*demo, {20, 6, 1});
        const QString path = m_dir->filePath("demo.krv");
        QString error;
        QVERIFY2(MatchFiles::save(*demo, path, matchHeaderLines(*demo, false), &error),
                 qPrintable(error));
        QVERIFY(m_app->mainWindow().openMatchFile(path));
        // With the main window shown and exposed, there is a visible window in front for the keys
        // to miss.
        m_app->mainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_app->mainWindow()));
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
        // The directory goes last, after the program that opened its file.
        m_dir.reset();
    }

    void keysReachNoWindowOutOfSight_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Way>("way");
        const struct {
            const char *name;
            Way way;
        } ways[] = {{"never shown", Way::NeverShown},
                    {"closed", Way::Closed},
                    {"posted before it closed", Way::PostedBeforeClose},
                    {"under a modal dialog", Way::UnderAModalDialog}};
        const char *names[] = {
            "competitor entry",  "new competitor", "results entry", "edit competitor", "print",
            "match information", "teams",          "new team",      "edit team",       "database"};
        // Ten windows times four ways gives 40 rows.
        for (int i = 0; i < 10; ++i) {
            for (const auto &way : ways)
                QTest::addRow("%s, %s", names[i], way.name) << i << way.way;
        }
    }
    void keysReachNoWindowOutOfSight()
    {
        QFETCH(int, index);
        QFETCH(Way, way);
        QDialog *window = windows()[index].second;
        QVERIFY(window);
        Match &match = m_app->match();

        // The blocker is parented to the main window and shown only for the modal case. It is
        // destroyed when the test function returns.
        QDialog blocker(&m_app->mainWindow());
        if (way != Way::NeverShown) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::qWait(20);
        }
        if (way == Way::Closed)
            window->hide();
        if (way == Way::UnderAModalDialog) {
            blocker.setWindowModality(Qt::ApplicationModal);
            blocker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&blocker));
            QCOMPARE(QApplication::activeModalWidget(), &blocker);
        }
        // The flag is cleared first so that any change the keys make shows as modified. Only the
        // compared parts of the match are copied into a fresh Match.
        match.setModified(false);
        const auto before = std::make_unique<Match>();
        before->Kilpailijat = match.Kilpailijat;
        before->Joukkueet = match.Joukkueet;
        before->KilpNumeroLaskuri = match.KilpNumeroLaskuri;
        before->info = match.info;
        const QStringList shown = windowState(window);

        for (QWidget *target : keyTargets(window)) {
            for (const auto &[key, text] : Keys) {
                if (way == Way::PostedBeforeClose) {
                    // Posted events wait in the queue. They are delivered at processEvents below,
                    // after the window has been hidden.
                    QCoreApplication::postEvent(
                        target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
                    QCoreApplication::postEvent(
                        target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
                } else {
                    // keyClick delivers the key at once to the target.
                    QTest::keyClick(target, key);
                }
            }
        }
        if (way == Way::PostedBeforeClose)
            window->hide();
        QCoreApplication::processEvents();

        QVERIFY(!match.isModified());
        QVERIFY(match.Kilpailijat == before->Kilpailijat);
        QVERIFY(match.Joukkueet == before->Joukkueet);
        QCOMPARE(match.KilpNumeroLaskuri, before->KilpNumeroLaskuri);
        QVERIFY(match.info == before->info);
        QCOMPARE(windowState(window), shown);
        QVERIFY(m_prompts->asked.isEmpty());
        // Only under the modal dialog was the window left shown. Still being visible there shows
        // that Return did not accept and close it.
        QCOMPARE(window->isVisible(), way == Way::UnderAModalDialog);
    }

    // The case seen on a match day: the match information window, built but
    // never shown, got a "5" and an Enter and stored its first club with the 5.
    void hiddenMatchInformationKeepsTheClub()
    {
        // The window is never shown here, so it is in the state it was built in.
        auto *info = m_app->windows().kilpPerustiedot;
        const QString club = m_app->match().info.KilpSeura;
        auto *clubBox = info->findChild<QComboBox *>("SeuraCombo5");
        QVERIFY(clubBox);
        QTest::keyClick(clubBox->lineEdit(), Qt::Key_5);
        QTest::keyClick(clubBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_app->match().info.KilpSeura, club);
        QVERIFY(!m_app->match().isModified());
        // The club box must not keep the typed 5 either.
        QVERIFY(!clubBox->currentText().endsWith('5'));
    }

    // The guard lets typing through where it belongs: a shown window, and a
    // modal dialog's own boxes and the windows it opens.
    void typingReachesTheWindowInFront()
    {
        auto *info = m_app->windows().kilpPerustiedot;
        auto *place = info->findChild<QLineEdit *>("Edit1");
        // A box in a window that is not shown takes no keys.
        QVERIFY(!KeyboardGuard::takesKeyboard(place));
        // Being application-modal, the shown window blocks the main window, which is checked two
        // lines on.
        info->setWindowModality(Qt::ApplicationModal);
        info->show();
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QVERIFY(KeyboardGuard::takesKeyboard(place));
        QVERIFY(!KeyboardGuard::takesKeyboard(&m_app->mainWindow()));
        place->clear();
        QTest::keyClicks(place, "Rata");
        QCOMPARE(place->text(), "Rata");
        // A dialog owned by the modal window is still in front and takes keys.
        QDialog child(info);
        child.show();
        QVERIFY(QTest::qWaitForWindowExposed(&child));
        QVERIFY(KeyboardGuard::takesKeyboard(&child));
        // A completer's list is a popup of no parent: open, it takes the keys.
        QWidget popup(nullptr, Qt::Popup);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QVERIFY(KeyboardGuard::takesKeyboard(&popup));
        popup.hide();
        info->hide();
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot as a test, with init and cleanup
// around each data row.
QTEST_MAIN(TestKeyboardGuard)
#include "tst_keyboardguard.moc"
