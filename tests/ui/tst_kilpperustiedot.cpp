// The match information window: what is copied in on showing and out on OK,
// what Cancel leaves alone, the record eligibility, the group tabs of the
// main window and the unsaved-changes flag.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace karvio;

namespace {

// The five groups in the order the Kaytossa and Laukaukset arrays use, as the expected arrays in
// okCopiesOutAndRebuildsTheHeader show: clicking SBP and BBR sets indexes 1 and 4.
constexpr std::array<MatchGroup, MatchGroupCount> AllGroups{
    MatchGroup::BBP, MatchGroup::SBP, MatchGroup::FP, MatchGroup::SBR, MatchGroup::BBR};

// Collects the texts of the tabs whose own visibility flag is off, in tab order. isTabVisible
// reads the per-tab flag, not whether anything is on screen, so this works while the main window
// itself is never shown.
QStringList hiddenTabs(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            out.append(tabs->tabText(i));
    }
    return out;
}

// Reads the main window's header list row by row, in order, so whole header blocks can be compared
// with one QCOMPARE.
QStringList headerLines(TForm1 &form)
{
    QStringList out;
    for (int i = 0; i < form.headerList()->count(); ++i)
        out.append(form.headerList()->item(i)->text());
    return out;
}

// Replaces an edit's text the way a user does: select all, delete, type.
// QTest cannot type characters outside ASCII; those are inserted as one edit.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Emptying through Delete, rather than setText, lets the widget see the same edit events a
    // user's keys would cause.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // A single character at or above 0x80, such as the ä in a place name, sends the whole text
    // through insert instead of key clicks.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// Only for editable combos, whose lineEdit() exists; controlsCarryTheirNames checks that the club
// and level combos are editable.
void typeInto(QComboBox *combo, const QString &text)
{
    typeInto(combo->lineEdit(), text);
}

// Writes a small match whose date lines read `start` and `end`, as another
// machine's short date format wrote them; returns the list file.
QString writeMatchDated(const QString &folder, const QByteArray &start, const QByteArray &end)
{
    // Builds a demo match, saves it, then overwrites two lines of its information file with the
    // given raw date text, so the load path sees dates in a foreign order.
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {5, 1, 1});
    match->dateFormat.setFormat(QStringLiteral("d.M.yyyy"));
    const QString path = folder + QStringLiteral("/demo.krv");
    QString error;
    // qFatal ends the whole test run, since the data rows that call this cannot go on without the
    // file.
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the match: %s", qPrintable(error));
    // The information file is found from the list file's path and is rewritten separately from the
    // list file.
    QFile info(MatchFileNames::fromListFile(path).info);
    if (!info.open(QIODevice::ReadOnly))
        qFatal("cannot read the match information file");
    // Splitting on '\n' leaves any '\r' on the untouched lines; each replaced line gets one added,
    // so joining with '\n' gives it a CR LF ending.
    QList<QByteArray> lines = info.readAll().split('\n');
    info.close();
    // The third and fourth lines, indexes 2 and 3, are the start and end date lines that this
    // helper is meant to replace.
    lines[2] = start + '\r';
    lines[3] = end + '\r';
    // Truncate drops the old content, so a shorter rewritten file leaves nothing behind; write
    // returns -1 on failure.
    if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate) || info.write(lines.join('\n')) < 0)
        qFatal("cannot write the match information file");
    return path;
}

// Clicks a check box or radio button on its indicator.
void clickBox(QAbstractButton *box)
{
    // The click lands 8 pixels in from the left edge, halfway down, where the indicator sits in a
    // left-to-right layout; a 20-pixel-high box is clicked at (8, 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// init and cleanup run around every test function and every data row, so each one gets a fresh
// application, window and prompt script, and no state carries over.
class TestKilpPerustiedot : public QObject
{
    Q_OBJECT

private:
    // Holds the scripted answers (paths, choices) and records what was asked (asked, kinds()). The
    // app is built over a reference to it, so it must outlive m_app.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
    // Not owned here; the window belongs to m_app and is valid only until cleanup destroys the
    // app.
    TKilpPerustiedot *m_window = nullptr;

    Match &match() { return m_app->match(); }
    MatchInfo &info() { return m_app->match().info; }
    // Finds a button by object name and returns null if none has it. BitBtn1 acts as OK and
    // BitBtn2 as Cancel in the tests below.
    QPushButton *button(const char *name)
    {
        return m_window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Waiting for exposure makes the later mouse clicks and geometry real. A failed QVERIFY here
    // returns only from this helper; the calling test goes on.
    void show()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    // With no position given, QTest clicks the centre of the button.
    void clickOk() { QTest::mouseClick(button("BitBtn1"), Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        // A fixed Finnish default locale keeps locale-dependent text, such as month names in a "d
        // MMM yyyy" format, the same on every machine.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Closing the window through its frame, as one dismissing row does, must not end the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
        m_prompts = std::make_unique<ScriptedPrompts>();
        // The app gets the script in place of real dialogs, so every question it asks is answered
        // from the queues and recorded.
        m_app = std::make_unique<KarvioApp>(*m_prompts);
        m_window = m_app->windows().kilpPerustiedot;
        QVERIFY(m_window);
    }
    void cleanup()
    {
        // The app goes first because it still refers to the prompts.
        m_app.reset();
        m_prompts.reset();
    }

    // Checks the names and texts the window's controls carry: the club list has 27 entries, the
    // level list has six entries starting at "Kans.", and the check boxes and radio buttons follow
    // the naming pattern below.
    void controlsCarryTheirNames()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Match Info"));
        QCOMPARE(m_window->clubCombo()->count(), 27);
        QCOMPARE(m_window->clubCombo()->itemText(0), QStringLiteral("BBC"));
        QCOMPARE(m_window->clubCombo()->itemText(26), QStringLiteral("YVA"));
        QVERIFY(m_window->clubCombo()->isEditable());
        QVERIFY(m_window->levelCombo()->isEditable());
        QStringList levels;
        for (int i = 0; i < m_window->levelCombo()->count(); ++i)
            levels.append(m_window->levelCombo()->itemText(i));
        QCOMPARE(levels, QStringList({"Kans.", "Enk.", "SM", "PM", "EM", "MM"}));
        QCOMPARE(m_window->levelCombo()->currentText(), QStringLiteral("Kans."));
        QVERIFY(m_window->startDateEdit()->calendarPopup());
        show();
        // The free-text date field is hidden once shown; other tests still set its text and expect
        // it copied on OK.
        QVERIFY(!m_window->dateTextEdit()->isVisible());
        // The check box names are not in group order: BBP's is CheckBox6, and the others run
        // CheckBox1 to CheckBox4.
        const char *checks[] = {"CheckBox6", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
        const char *groups[] = {"BBP", "SBP", "FP", "SBR", "BBR"};
        for (int g = 0; g < MatchGroupCount; ++g) {
            auto *check = m_window->findChild<QCheckBox *>(QString::fromLatin1(checks[g]));
            QVERIFY(check);
            QCOMPARE(check->text(), QString::fromLatin1(groups[g]));
            // Button b of group g is named RadioButton(g*3+b+1) and reads 40+20b. For FP (g = 2)
            // and b = 1, that is RadioButton8 reading "60".
            for (int b = 0; b < 3; ++b) {
                auto *radio = m_window->findChild<QRadioButton *>(
                    QStringLiteral("RadioButton%1").arg(g * 3 + b + 1));
                QVERIFY(radio);
                QCOMPARE(radio->text(), QString::number(40 + 20 * b));
                // Each frame's buttons are exclusive among themselves only.
                QCOMPARE(radio->isChecked(), b == 0);
            }
        }
    }

    // The counts are 0 until the first showing; a count that is not 40, 60 or
    // 80 becomes 40 even when the visit is cancelled.
    // Each showing, not only the first, starts with the first field focused.
    void everyShowingStartsAtTheFirstField()
    {
        // Two rounds, so the second showing must also begin at the club combo, not at the field
        // that had focus when the window was hidden.
        for (int visit = 0; visit < 2; ++visit) {
            show();
            // Only an active window has a focus widget, so the test waits for activation before
            // reading QApplication::focusWidget().
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_window->clubCombo()));
            // One Tab from the club combo must reach the place edit, which fixes the start of the
            // tab order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_window->placeEdit()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!m_window->isVisible());
        }
    }

    // A date typed as a person writes it, dots included, is the date meant;
    // one left half typed is dropped on leaving the box.
    void datesTakeTypedText_data()
    {
        // In "corrected with backspace", "23.6.2025" loses its last two characters to "23.6.20",
        // and "26" completes it as 23.6.2026. In "half typed" and "no such day", the box falls
        // back to the date it held, 13.6.2026 or 14.6.2026.
        QTest::addColumn<bool>("endDate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("format");
        QTest::newRow("day and month of two digits")
            << false << "22.6.2026" << QDate(2026, 6, 22) << "22.6.2026"
            << "d.M.yyyy";
        QTest::newRow("month of two digits")
            << false << "1.12.2026" << QDate(2026, 12, 1) << "1.12.2026"
            << "d.M.yyyy";
        QTest::newRow("leading zeros") << true << "01.06.2026" << QDate(2026, 6, 1) << "1.6.2026"
                                       << "d.M.yyyy";
        QTest::newRow("other separator") << true << "5,7,2027" << QDate(2027, 7, 5) << "5.7.2027"
                                         << "d.M.yyyy";
        QTest::newRow("corrected with backspace")
            << false << "23.6.2025\b\b26" << QDate(2026, 6, 23) << "23.6.2026"
            << "d.M.yyyy";
        QTest::newRow("half typed") << false << "22.6.20" << QDate(2026, 6, 13) << "13.6.2026"
                                    << "d.M.yyyy";
        QTest::newRow("no such day") << true << "31.6.2026" << QDate(2026, 6, 14) << "14.6.2026"
                                     << "d.M.yyyy";
        // Where the format shows month names, dates are typed as d.M.yyyy.
        QTest::newRow("format with month names")
            << false << "22.6.2026" << QDate(2026, 6, 22) << QString() << "d MMM yyyy";
    }
    void datesTakeTypedText()
    {
        QFETCH(bool, endDate);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QString, format);
        match().dateFormat.setFormat(format);
        // The other date leaves room for every date typed.
        info().Alkupvm = endDate ? QDate(2025, 1, 1) : QDate(2026, 6, 13);
        info().LoppuPvm = endDate ? QDate(2026, 6, 14) : QDate(2027, 12, 31);
        show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QDateEdit *box = endDate ? m_window->endDateEdit() : m_window->startDateEdit();
        // A Tab focus reason makes the date edit select its whole text, as arriving by Tab does,
        // so the typed characters replace it rather than insert into it.
        box->setFocus(Qt::TabFocusReason);
        // QTest types "\b" as the backspace key.
        QTest::keyClicks(box, typed);
        // Leaving by Tab is what makes the box settle the typed text; the date is read only after
        // focus has gone.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->date(), date);
        // The month-names row passes a null string, so its displayed text, which depends on locale
        // month abbreviations, is not compared.
        if (!shown.isNull())
            QCOMPARE(box->text(), shown);
        clickOk();
        // OK must carry the box's settled date into the match field of the box that was typed
        // into.
        QCOMPARE(endDate ? info().LoppuPvm : info().Alkupvm, date);
    }

    // Tab leaves a date box at once, whatever was typed into it, with the
    // typed date taken first; Shift+Tab likewise goes back. The keys go where
    // the keyboard sends them, to the focus widget.
    void oneTabLeavesADateBox_data()
    {
        QTest::addColumn<bool>("endDate");
        QTest::addColumn<QString>("typed"); // "Up" is the arrow key
        // Row "a year stepped": with everything marked, Up raises 2026 to 2027. Row "the day
        // stepped": with the day marked, Up turns 13 into 14.
        QTest::addColumn<int>("part");      // 0 the day, 1 the month marked first; -1 none
        QTest::addColumn<bool>("back");
        QTest::addColumn<QDate>("date");
        QTest::newRow("nothing typed") << false << "" << -1 << false << QDate(2026, 6, 13);
        QTest::newRow("a whole date") << false << "22.6.2026" << -1 << false << QDate(2026, 6, 22);
        QTest::newRow("a whole date, end")
            << true << "1.12.2026" << -1 << false << QDate(2026, 12, 1);
        // "22.6" lacks the year, so the start stays 13.6.2026 after Tab.
        QTest::newRow("half a date") << false << "22.6" << -1 << false << QDate(2026, 6, 13);
        QTest::newRow("a whole date, back")
            << true << "30.6.2026" << -1 << true << QDate(2026, 6, 30);
        // With the whole date marked, the arrow steps its last part.
        QTest::newRow("a year stepped") << false << "Up" << -1 << false << QDate(2027, 6, 13);
        // A part of the date marked (as a double click marks it) is typed
        // over or stepped alone.
        QTest::newRow("the day typed over") << false << "2" << 0 << false << QDate(2026, 6, 2);
        QTest::newRow("the day stepped") << false << "Up" << 0 << false << QDate(2026, 6, 14);
        QTest::newRow("the month typed over, back")
            << false << "7" << 1 << true << QDate(2026, 7, 13);
    }
    void oneTabLeavesADateBox()
    {
        QFETCH(bool, endDate);
        QFETCH(QString, typed);
        QFETCH(int, part);
        QFETCH(bool, back);
        QFETCH(QDate, date);
        info().Alkupvm = QDate(2026, 6, 13);
        info().LoppuPvm = QDate(2026, 12, 31);
        show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QDateEdit *box = endDate ? m_window->endDateEdit() : m_window->startDateEdit();
        // The start box is expected between the place edit and the end box in tab order, and the
        // end box between the start box and the director edit.
        QWidget *before = endDate ? static_cast<QWidget *>(m_window->startDateEdit())
                                  : static_cast<QWidget *>(m_window->placeEdit());
        QWidget *after = endDate ? static_cast<QWidget *>(m_window->directorEdit())
                                 : static_cast<QWidget *>(m_window->endDateEdit());
        // Arrive as a user does, by Tab from the field before.
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        if (part >= 0) {
            // "13.6.2026": the day is at 0, the month at 3.
            box->findChild<QLineEdit *>()->setSelection(part == 0 ? 0 : 3, part == 0 ? 2 : 1);
        }
        // Any text other than "Up" is typed character by character; the empty "nothing typed" row
        // sends no keys.
        if (typed == QLatin1StringView("Up"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        else
            QTest::keyClicks(QApplication::focusWidget(), typed);
        // Shift+Tab reaches widgets as Key_Backtab with Shift held, so that is what is sent.
        if (back)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Focus must move exactly one field, forward or back, whatever state the box was left in.
        QCOMPARE(QApplication::focusWidget(), back ? before : after);
        QCOMPARE(box->date(), date);
    }

    // Opening a match whose dates another machine wrote: an order that one
    // date settles, or the PC's own format, opens without a question; dates
    // that read both ways ask which reading is meant, written out in words,
    // and Cancel leaves the match as it was. The window then shows the dates.
    void foreignDatesOpenThroughTheMainWindow_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        // Choice 0 takes the day-first reading and 1 the month-first one, matching the order of
        // asked.choices checked below.
        QTest::addColumn<int>("choice"); // -2: no question; -1: Cancel
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The value the match holds before loading, which a cancelled question must leave in
        // place.
        const QDate before(2025, 1, 1);
        QTest::newRow("own format") << QByteArray("13.6.2026") << QByteArray("14.6.2026") << -2
                                    << QDate(2026, 6, 13) << QDate(2026, 6, 14);
        QTest::newRow("month first, day above 12")
            << QByteArray("6/13/2026") << QByteArray("6/14/2026") << -2 << QDate(2026, 6, 13)
            << QDate(2026, 6, 14);
        // 13 cannot be a month, so the end date forces month first, and the start then reads as 12
        // June rather than 6 December.
        QTest::newRow("the end settles the start")
            << QByteArray("6/12/2026") << QByteArray("6/13/2026") << -2 << QDate(2026, 6, 12)
            << QDate(2026, 6, 13);
        QTest::newRow("both ways, day first chosen")
            << QByteArray("6/3/2026") << QByteArray("6/4/2026") << 0 << QDate(2026, 3, 6)
            << QDate(2026, 4, 6);
        QTest::newRow("both ways, month first chosen")
            << QByteArray("6/3/2026") << QByteArray("6/4/2026") << 1 << QDate(2026, 6, 3)
            << QDate(2026, 6, 4);
        QTest::newRow("both ways, cancelled")
            << QByteArray("6/3/2026") << QByteArray("6/4/2026") << -1 << before << before;
    }
    void foreignDatesOpenThroughTheMainWindow()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        QFETCH(int, choice);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QTemporaryDir dir;
        const QString path = writeMatchDated(dir.path(), start, end);
        // Seeded values that the file does not hold, so a finished load is seen to overwrite them
        // and a cancelled one to keep them.
        info().Alkupvm = info().LoppuPvm = QDate(2025, 1, 1);
        info().KilpSeura = QStringLiteral("before");
        // With the PC's own format set to d.M.yyyy, the "own format" row reads without a question.
        match().dateFormat.setFormat(QStringLiteral("d.M.yyyy"));

        m_prompts->paths.enqueue(path);
        // A choice is queued only when a question is expected, so an unexpected question finds no
        // answer in the script.
        if (choice >= -1)
            m_prompts->choices.enqueue(choice);
        m_app->mainWindow().loadMatch();
        if (choice == -2) {
            QCOMPARE(m_prompts->kinds(), QStringList{"open"});
        } else {
            QCOMPARE(m_prompts->kinds(), (QStringList{"open", "choice"}));
            // The date question is the last one asked, after the file dialog.
            const ScriptedPrompts::Asked &asked = m_prompts->asked.last();
            QCOMPARE(asked.text,
                     QStringLiteral("The match dates in demo.krv are written \"6/3/2026\" and "
                                    "\"6/4/2026\", which can be read two ways. Which dates are "
                                    "meant?"));
            QCOMPARE(asked.choices,
                     (QStringList{"6 March 2026 - 6 April 2026", "3 June 2026 - 4 June 2026"}));
        }
        QCOMPARE(info().Alkupvm, first);
        QCOMPARE(info().LoppuPvm, last);
        // The club stays "before" only in the cancelled row; in every other row the loaded match
        // replaces it.
        QCOMPARE(info().KilpSeura == QStringLiteral("before"), choice == -1);
        // A load, even one settled by a chosen reading, must not mark the match as changed.
        QVERIFY(!match().isModified());

        show();
        QCOMPARE(m_window->startDateEdit()->date(), first);
        QCOMPARE(m_window->endDateEdit()->date(), last);
    }

    void firstShowingTurnsOddCountsInto40()
    {
        // BBP and FP stay at the initial 0 and BBR is set to 50. None of these is 40, 60 or 80, so
        // all three become 40, giving {40, 60, 40, 80, 40}.
        info().laukaukset(MatchGroup::SBP) = 60;
        info().laukaukset(MatchGroup::SBR) = 80;
        info().laukaukset(MatchGroup::BBR) = 50;
        show();
        // Esc dismisses the window, yet the counts stay normalised.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(info().Laukaukset, (std::array<qint32, 5>{40, 60, 40, 80, 40}));
        // Button index 0, 1 or 2 of a group stands for 40, 60 or 80 shots.
        QVERIFY(m_window->shotButton(MatchGroup::BBP, 0)->isChecked());
        QVERIFY(m_window->shotButton(MatchGroup::SBP, 1)->isChecked());
        QVERIFY(m_window->shotButton(MatchGroup::SBR, 2)->isChecked());
        QVERIFY(m_window->shotButton(MatchGroup::BBR, 0)->isChecked());
        // Filling the window is no edit of the match.
        QVERIFY(!match().isModified());
    }

    // Values set elsewhere (a load, another window) are what the window shows,
    // in the program-wide short date format; showing them changes nothing.
    void showingReflectsTheMatch()
    {
        info().KilpSeura = QStringLiteral("HyMAS");
        info().KilpPaikka = QStringLiteral("Hyvinkää");
        info().KilpPvm = QStringLiteral("13.-14.6.2026");
        info().KilpJohtaja = QStringLiteral("Lehtonen Jukka");
        info().Alkupvm = QDate(2026, 6, 13);
        info().LoppuPvm = QDate(2026, 6, 14);
        info().Taso = QStringLiteral("PM");
        info().kaytossa(MatchGroup::FP) = true;
        // An ISO-like format, distinct from the Finnish locale's, proves the date boxes use the
        // program-wide format rather than the locale.
        match().dateFormat.setFormat(QStringLiteral("yyyy-MM-dd"));
        show();
        QCOMPARE(m_window->clubCombo()->currentText(), QStringLiteral("HyMAS"));
        QCOMPARE(m_window->placeEdit()->text(), QStringLiteral("Hyvinkää"));
        QCOMPARE(m_window->dateTextEdit()->text(), QStringLiteral("13.-14.6.2026"));
        QCOMPARE(m_window->directorEdit()->text(), QStringLiteral("Lehtonen Jukka"));
        QCOMPARE(m_window->startDateEdit()->text(), QStringLiteral("2026-06-13"));
        QCOMPARE(m_window->endDateEdit()->text(), QStringLiteral("2026-06-14"));
        QCOMPARE(m_window->levelCombo()->currentText(), QStringLiteral("PM"));
        for (MatchGroup g : AllGroups)
            QCOMPARE(m_window->groupCheck(g)->isChecked(), g == MatchGroup::FP);
        // BitBtn2 dismisses without storing, so the values checked after it are the ones seeded
        // above.
        QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        QCOMPARE(info().Alkupvm, QDate(2026, 6, 13));
        QCOMPARE(info().Taso, QStringLiteral("PM"));
        QVERIFY(!match().isModified());
    }

    // Cancel, Esc and the window frame leave the match exactly as it was,
    // whatever was changed in the window, the dates and the level included,
    // and the unsaved-changes flag with it; the next showing shows the
    // match's values again.
    void dismissingLeavesTheMatchAsItWas_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("modified");
        // Three ways times two flag states give six rows, named like "Esc, unsaved match".
        for (const char *way : {"Cancel", "Esc", "frame"}) {
            QTest::addRow("%s, saved match", way) << QString::fromLatin1(way) << false;
            QTest::addRow("%s, unsaved match", way) << QString::fromLatin1(way) << true;
        }
    }
    void dismissingLeavesTheMatchAsItWas()
    {
        QFETCH(QString, way);
        QFETCH(bool, modified);
        info().KilpSeura = QStringLiteral("HyMAS");
        info().KilpPaikka = QStringLiteral("Hyvinkää");
        info().KilpPvm = QStringLiteral("kesäkuu");
        info().KilpJohtaja = QStringLiteral("Lehtonen Jukka");
        info().Alkupvm = QDate(2026, 6, 13);
        info().LoppuPvm = QDate(2026, 6, 14);
        info().Taso = QStringLiteral("PM");
        // Called before the snapshot, so whatever it sets is part of `before` and must survive the
        // dismissal unchanged.
        info().updateEnnatyskelpoinen();
        // BBP and FP are on, with BBP at 60 and FP at 80 shots, so every later click changes a
        // stored value.
        info().Kaytossa = {true, false, true, false, false};
        info().Laukaukset = {60, 40, 80, 40, 40};
        // The flag is seeded both ways, because a dismissal must neither set nor clear it.
        match().setModified(modified);
        const MatchInfo before = info();
        // The header is rebuilt from the seeded values first, so the later comparison catches any
        // rebuild done with the edited values.
        m_app->mainWindow().refreshHeaderLines();
        const QStringList header = headerLines(m_app->mainWindow());
        const QStringList tabs = hiddenTabs(m_app->mainWindow().pageControl());

        show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        typeInto(m_window->clubCombo(), QStringLiteral("OMAS"));
        typeInto(m_window->placeEdit(), QStringLiteral("Oulu"));
        typeInto(m_window->directorEdit(), QStringLiteral("Virtanen"));
        m_window->dateTextEdit()->setText(QStringLiteral("heinäkuu"));
        // A date typed whole, the other stepped with the arrow key.
        m_window->startDateEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(m_window->startDateEdit(), QStringLiteral("4.7.2026"));
        QCOMPARE(m_window->startDateEdit()->date(), QDate(2026, 7, 4));
        m_window->endDateEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->endDateEdit(), Qt::Key_Up);
        QVERIFY(m_window->endDateEdit()->date() != QDate(2026, 6, 14));
        typeInto(m_window->levelCombo(), QStringLiteral("Kans."));
        // These clicks turn BBP off and BBR on, move BBP to 80 shots and SBP to 60.
        clickBox(m_window->groupCheck(MatchGroup::BBP));
        clickBox(m_window->groupCheck(MatchGroup::BBR));
        clickBox(m_window->shotButton(MatchGroup::BBP, 2));
        clickBox(m_window->shotButton(MatchGroup::SBP, 1));

        if (way == QLatin1StringView("Cancel"))
            QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        else if (way == QLatin1StringView("Esc"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QVERIFY(m_window->close());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(info(), before);
        QCOMPARE(match().isModified(), modified);
        QCOMPARE(headerLines(m_app->mainWindow()), header);
        QCOMPARE(hiddenTabs(m_app->mainWindow().pageControl()), tabs);

        // The second showing must refill every control from the match rather than keep the
        // abandoned edits. BBP's stored 60, for example, checks button 1.
        show();
        QCOMPARE(m_window->clubCombo()->currentText(), QStringLiteral("HyMAS"));
        QCOMPARE(m_window->placeEdit()->text(), QStringLiteral("Hyvinkää"));
        QCOMPARE(m_window->directorEdit()->text(), QStringLiteral("Lehtonen Jukka"));
        QCOMPARE(m_window->dateTextEdit()->text(), QStringLiteral("kesäkuu"));
        QCOMPARE(m_window->startDateEdit()->date(), QDate(2026, 6, 13));
        QCOMPARE(m_window->endDateEdit()->date(), QDate(2026, 6, 14));
        QCOMPARE(m_window->levelCombo()->currentText(), QStringLiteral("PM"));
        QVERIFY(m_window->groupCheck(MatchGroup::BBP)->isChecked());
        QVERIFY(!m_window->groupCheck(MatchGroup::BBR)->isChecked());
        QVERIFY(m_window->shotButton(MatchGroup::BBP, 1)->isChecked());
        QVERIFY(m_window->shotButton(MatchGroup::SBP, 0)->isChecked());
        QCOMPARE(info(), before);
        QCOMPARE(match().isModified(), modified);
    }

    // OK stores the dates and the level with the copied values.
    void okStoresDatesAndLevel()
    {
        show();
        m_window->startDateEdit()->setDate(QDate(2026, 7, 4));
        m_window->endDateEdit()->setDate(QDate(2026, 7, 5));
        // Index 2 of the level list is "SM", which is why Taso is expected to read "SM" after OK.
        m_window->levelCombo()->setCurrentIndex(2);
        // Before OK nothing is copied out, so Alkupvm still holds MatchInfo::startDate().
        QCOMPARE(info().Alkupvm, MatchInfo::startDate());
        QCOMPARE(info().Taso, QStringLiteral("Kans."));
        QVERIFY(!match().isModified());
        clickOk();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(info().Alkupvm, QDate(2026, 7, 4));
        QCOMPARE(info().LoppuPvm, QDate(2026, 7, 5));
        QCOMPARE(info().Taso, QStringLiteral("SM"));
        // Level "SM" makes the match eligible for records.
        QVERIFY(info().Ennatyskelpoinen);
        QVERIFY(match().isModified());
        // Row 2 of the header is the date line, written in the default d.M.yyyy format.
        QCOMPARE(headerLines(m_app->mainWindow()).value(2),
                 QStringLiteral("Date: 4.7.2026 - 5.7.2026"));
    }

    // A first day after the last is refused on OK with a message naming both;
    // nothing is stored and the window stays open at the first day.
    void okRefusesStartAfterEnd()
    {
        show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        typeInto(m_window->placeEdit(), QStringLiteral("Oulu"));
        // The start is one day after the end, so OK must refuse.
        m_window->startDateEdit()->setDate(QDate(2026, 7, 6));
        m_window->endDateEdit()->setDate(QDate(2026, 7, 5));
        const MatchInfo before = info();
        clickOk();
        QVERIFY(m_window->isVisible());
        // Exactly one prompt, of the information kind, is expected.
        QCOMPARE(m_prompts->kinds(), QStringList{QStringLiteral("information")});
        const QString message = m_prompts->asked.constFirst().text;
        QVERIFY2(message.contains(QStringLiteral("6.7.2026")) &&
                     message.contains(QStringLiteral("5.7.2026")),
                 qPrintable(message));
        QCOMPARE(info(), before);
        QVERIFY(!match().isModified());
        // Focus goes back to the start date box so the user can correct it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_window->startDateEdit()));

        // One day is a match too.
        m_window->startDateEdit()->setDate(QDate(2026, 7, 5));
        clickOk();
        QVERIFY(!m_window->isVisible());
        // Still only the first message: the second OK raised no new question.
        QCOMPARE(m_prompts->asked.size(), 1);
        QCOMPARE(info().Alkupvm, QDate(2026, 7, 5));
        QCOMPARE(info().LoppuPvm, QDate(2026, 7, 5));
        // The place typed before the refused OK survives in the window and is stored by the
        // accepted one.
        QCOMPARE(info().KilpPaikka, QStringLiteral("Oulu"));
    }

    void okDerivesRecordEligibility_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("eligible");
        // Only the exact text "Kans." denies eligibility; the lower-case "kans." and a freely
        // typed level both grant it.
        QTest::newRow("SM") << "SM" << true;
        QTest::newRow("Kans.") << "Kans." << false;
        QTest::newRow("lower-case kans.") << "kans." << true;
        QTest::newRow("typed level") << "Seura" << true;
    }
    void okDerivesRecordEligibility()
    {
        QFETCH(QString, level);
        QFETCH(bool, eligible);
        // Start from the opposite state, so a stale value cannot pass.
        info().Ennatyskelpoinen = !eligible;
        show();
        typeInto(m_window->levelCombo(), level);
        // Cleared after typing, so the check after OK proves that OK itself set the flag.
        match().setModified(false);
        clickOk();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(info().Taso, level);
        QCOMPARE(info().Ennatyskelpoinen, eligible);
        QVERIFY(match().isModified());
        // Row 4 of the header is the eligibility sentence, and its trailing space is part of the
        // expected text.
        QCOMPARE(headerLines(m_app->mainWindow()).value(4),
                 eligible ? QStringLiteral("Kilpailut ovat ennätyskelpoiset ")
                          : QStringLiteral("Kilpailut eivät ole ennätyskelpoiset "));
    }

    // OK takes every text whole, sets the groups and shot counts and rebuilds
    // the header lines; with nothing edited, Modified stays unset.
    void okCopiesOutAndRebuildsTheHeader()
    {
        show();
        // The first showing turns the initial 0 counts into 40, yet OK with nothing edited must
        // still leave the match unmodified.
        QTest::mouseClick(button("BitBtn1"), Qt::LeftButton);
        QVERIFY(!match().isModified());
        match().setModified(false);

        show();
        typeInto(m_window->clubCombo(), QStringLiteral("Erämiesten Ampujat ry"));
        typeInto(m_window->placeEdit(), QStringLiteral("Hyvinkää"));
        typeInto(m_window->directorEdit(), QStringLiteral("Lehtonen Jukka"));
        m_window->dateTextEdit()->setText(QStringLiteral("kesäkuu"));
        m_window->startDateEdit()->setDate(QDate(2026, 6, 13));
        m_window->endDateEdit()->setDate(QDate(2026, 6, 14));
        // No group starts on, so clicking SBP and BBR leaves exactly those two on; SBP is set to
        // 60 and BBR to 80.
        clickBox(m_window->groupCheck(MatchGroup::SBP));
        clickBox(m_window->groupCheck(MatchGroup::BBR));
        clickBox(m_window->shotButton(MatchGroup::SBP, 1));
        clickBox(m_window->shotButton(MatchGroup::BBR, 2));
        // The display format is checked before OK, because the header's date line is expected in
        // the same d.M.yyyy form.
        QCOMPARE(m_window->startDateEdit()->text(), QStringLiteral("13.6.2026"));
        clickOk();

        QCOMPARE(info().KilpSeura, QStringLiteral("Erämiesten Ampujat ry"));
        QCOMPARE(info().KilpPaikka, QStringLiteral("Hyvinkää"));
        QCOMPARE(info().KilpJohtaja, QStringLiteral("Lehtonen Jukka"));
        QCOMPARE(info().KilpPvm, QStringLiteral("kesäkuu"));
        QCOMPARE(info().Kaytossa, (std::array<bool, 5>{false, true, false, false, true}));
        QCOMPARE(info().Laukaukset, (std::array<qint32, 5>{40, 60, 40, 40, 80}));
        QVERIFY(match().isModified());
        const QStringList expected{"Club: Erämiesten Ampujat ry", "Place: Hyvinkää",
                                   "Date: 13.6.2026 - 14.6.2026", "Match Director: Lehtonen Jukka",
                                   "Kilpailut eivät ole ennätyskelpoiset "};
        QCOMPARE(headerLines(m_app->mainWindow()), expected);
        // The results side must receive the same header lines the main window shows.
        QCOMPARE(m_app->results().headerLines, expected);
    }

    void groupCheckHidesAndShowsItsTabs_data()
    {
        QTest::addColumn<int>("group");
        // Each group's tabs are listed in the order they stand in the main window, as hiddenTabs
        // reports them.
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("BBP") << int(MatchGroup::BBP)
                             << QStringList{"BBPC", "BBPR", "BBPP", "BBPS", "BBPU", "BBP Agg"};
        QTest::newRow("SBP") << int(MatchGroup::SBP)
                             << QStringList{"SBPR", "SBPC", "SBPP", "SBPS", "SBPU", "SBP Agg"};
        QTest::newRow("FP") << int(MatchGroup::FP) << QStringList{"FPP", "FPPAS", "FPAgg"};
        QTest::newRow("SBR") << int(MatchGroup::SBR) << QStringList{"SBRL", "SBRS", "SBR Agg"};
        QTest::newRow("BBR") << int(MatchGroup::BBR) << QStringList{"BBRH", "BBRS", "BBR Agg"};
    }
    void groupCheckHidesAndShowsItsTabs()
    {
        QFETCH(int, group);
        QFETCH(QStringList, tabs);
        const auto g = static_cast<MatchGroup>(group);
        QTabWidget *pages = m_app->mainWindow().pageControl();
        // With every group on, only the clicked group's tabs can be hidden.
        info().Kaytossa.fill(true);

        show();
        clickBox(m_window->groupCheck(g));
        clickOk();
        QCOMPARE(hiddenTabs(pages), tabs);
        for (MatchGroup other : AllGroups)
            QCOMPARE(info().kaytossa(other), other != g);

        // On reopening, the box reflects the stored off state, and one more click turns the group,
        // and all its tabs, back on.
        show();
        QVERIFY(!m_window->groupCheck(g)->isChecked());
        clickBox(m_window->groupCheck(g));
        clickOk();
        QCOMPARE(hiddenTabs(pages), QStringList());
    }

    // All five off leaves exactly the four tabs that belong to no group.
    void allGroupsOffLeavesTheFixedTabs()
    {
        info().Kaytossa.fill(true);
        show();
        for (MatchGroup g : AllGroups)
            clickBox(m_window->groupCheck(g));
        clickOk();
        QTabWidget *pages = m_app->mainWindow().pageControl();
        QStringList visible;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i))
                visible.append(pages->tabText(i));
        }
        // The four tabs that stay are compared in tab order.
        QCOMPARE(visible, QStringList({"Competitors", "Standing Agg", "APP", "ARP"}));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKilpPerustiedot)
#include "tst_kilpperustiedot.moc"
