// The results entry window, driven through its real widgets: counts and their
// running total, shoot-off scores, conversion errors, the pick list, the rows
// enabled by participation, Exit and its recomputation, and the keyboard path.
#include "edit/editdescription.h"
#include "edit/matcheditor.h"
#include "model/match.h"
#include "ranking/resultentry.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace karvio;

namespace {

const QStringList CountSuffixes{"Kana", "Sika", "Kalkkuna", "Passi"};

// Screen order of the rows, top to bottom, by code.
const QStringList ScreenOrder{"BBPR",  "BBPC", "BBPP", "BBPS",   "BBPU",   "FPP",
                              "FPPAS", "SBRS", "SBRL", "SBRSOS", "SBRLOS", "BBRS",
                              "BBRH",  "SBPR", "SBPC", "SBPP",   "SBPS",   "SBPU"};

QStringList rowEditNames(const QString &code)
{
    QStringList out;
    for (const QString &suffix : CountSuffixes)
        out.append(code + suffix);
    out.append(code + "Yhteensa");
    for (int k = 1; k <= 5; ++k)
        out.append(code + "f" + QString::number(k));
    return out;
}

// Replaces the text the way a user does: select all, then type.
void typeInto(QWidget *widget, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(widget, Qt::Key_Backspace);
    else
        QTest::keyClicks(widget, text);
}

QString displayText(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// Types a sequence the way an official's fingers do, through the window as
// the platform would deliver it, so each key goes wherever the keyboard is
// at that moment: "⏎" is Enter, "⌫" Backspace, "«text»" pastes the text, any
// other character is typed.
void typeSequence(QWidget *window, const QString &keys)
{
    QWindow *handle = window->windowHandle();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == u'⏎') {
            QTest::keyClick(handle, Qt::Key_Return);
        } else if (c == u'⌫') {
            QTest::keyClick(handle, Qt::Key_Backspace);
        } else if (c == u'«') {
            const qsizetype end = keys.indexOf(u'»', i);
            QGuiApplication::clipboard()->setText(keys.mid(i + 1, end - i - 1));
            QTest::keyClick(handle, Qt::Key_V, Qt::ControlModifier);
            i = end;
        } else {
            const auto key = c.isDigit()    ? Qt::Key(Qt::Key_0 + c.digitValue())
                             : c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - u'A'))
                                            : Qt::Key(c.unicode());
            QTest::keyClick(handle, key, Qt::NoModifier);
        }
    }
}

} // namespace

class TestTulostenLisays : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;

    Match &match() { return m_app->match(); }
    TTulostenLisays *window() { return m_app->windows().tulostenLisays; }
    TKilpailija &record(int slot) { return match().Kilpailijat[slot]; }

    QLineEdit *edit(const QString &name)
    {
        auto *e = window()->findChild<QLineEdit *>(name);
        if (!e)
            qFatal("no edit named %s", qPrintable(name));
        return e;
    }
    QPushButton *button(const QString &name)
    {
        auto *b = window()->findChild<QPushButton *>(name);
        if (!b)
            qFatal("no button named %s", qPrintable(name));
        return b;
    }
    QLabel *label(const QString &name) { return window()->findChild<QLabel *>(name); }
    QCheckBox *checkBox(const QString &code)
    {
        auto *box = window()->findChild<QCheckBox *>(QStringLiteral("Checked") + code);
        if (!box)
            qFatal("no check box for %s", qPrintable(code));
        return box;
    }
    // The card's tick turned over as an official does it: a click on the
    // row's box, or Ctrl+K with the keyboard in one of the row's boxes.
    void turnTick(const QString &way, const QString &code)
    {
        if (way == QLatin1String("click")) {
            QTest::mouseClick(checkBox(code), Qt::LeftButton);
        } else {
            edit(code + "Sika")->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(window()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        }
    }

    // A competitor shooting the given disciplines; the pick lists follow.
    int addCompetitor(const QString &name, std::initializer_list<DisciplineIndex> disciplines)
    {
        const int slot = match().createCompetitor(name, "Club", "FIN");
        for (DisciplineIndex d : disciplines)
            record(slot).Lajit[d] = true;
        m_app->pickLists().refill(m_app->match());
        return slot;
    }
    void showWindow()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void showActive()
    {
        showWindow();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    QString message() const { return m_app->windows().tulostenLisays->messageLine()->text(); }
    // The competitor lines of a list tab: place, name, the four counts, the
    // total and the first shoot-off.
    QStringList listLines(const char *tab)
    {
        const QAbstractItemModel *list =
            m_app->mainWindow().listView(QString::fromLatin1(tab))->model();
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) {
            if (displayText(list, r, 2).isEmpty())
                continue;
            QStringList cells;
            for (int c : {1, 2, 4, 5, 6, 7, 8, 9})
                cells.append(displayText(list, r, c).trimmed());
            out.append(cells.join('|'));
        }
        return out;
    }
    QStringList errors() const
    {
        QStringList out;
        for (const auto &a : m_prompts->asked) {
            if (a.kind == "error" || a.kind == "information")
                out.append(a.text);
        }
        return out;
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

    void countsStoreTheRunningTotal()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        showWindow();
        match().setModified(false);

        QSignalSpy totals(edit("BBPRYhteensa"), &QLineEdit::textChanged);
        for (int t = 0; t < 4; ++t)
            typeInto(edit("BBPR" + CountSuffixes[t]), QString::number(5 - t));
        QCOMPARE(totals.size(), 4);
        QStringList shown;
        for (const auto &args : totals)
            shown.append(args.at(0).toString());
        QCOMPARE(shown, (QStringList{"5", "9", "12", "14"}));

        const TKilpailija &r = record(slot);
        QCOMPARE(r.Kana[1], 5);
        QCOMPARE(r.Sika[1], 4);
        QCOMPARE(r.Kalkkuna[1], 3);
        QCOMPARE(r.Passi[1], 2);
        QCOMPARE(r.Yhteensa[1], 14);
        QVERIFY(match().isModified());
        QVERIFY(errors().isEmpty());
    }

    void emptiedCountKeepsStoredValues()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        showWindow();
        for (int t = 0; t < 4; ++t)
            typeInto(edit("BBPR" + CountSuffixes[t]), QString::number(5 - t));
        match().setModified(false);

        typeInto(edit("BBPRSika"), "");
        QCOMPARE(record(slot).Sika[1], 4);
        QCOMPARE(record(slot).Yhteensa[1], 14);
        QCOMPARE(edit("BBPRYhteensa")->text(), "14");
        // Nothing stored changed.
        QVERIFY(!match().isModified());

        // Typing into the total box stores nothing by itself; the next count
        // change stores what the box shows, since no sum can be formed.
        typeInto(edit("BBPRYhteensa"), "20");
        QCOMPARE(record(slot).Yhteensa[1], 14);
        typeInto(edit("BBPRKana"), "6");
        QCOMPARE(record(slot).Kana[1], 6);
        QCOMPARE(record(slot).Yhteensa[1], 20);

        // With the pig count back, the sum takes over again.
        typeInto(edit("BBPRSika"), "1");
        QCOMPARE(edit("BBPRYhteensa")->text(), "12");
        QCOMPARE(record(slot).Yhteensa[1], 12);
        QVERIFY(errors().isEmpty());
    }

    void countConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("stored");
        QTest::newRow("letter") << "x" << false << 0;
        QTest::newRow("digits then letter") << "10x" << false << 0;
        QTest::newRow("minus alone") << "-" << false << 0;
        QTest::newRow("plus alone") << "+" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("leading blank") << " 7" << false << 0;
        QTest::newRow("trailing blank") << "7 " << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("other digit script") << QString::fromUtf8("\u0667") << false << 0;
        QTest::newRow("above 32 bits") << "2147483648" << false << 0;
        QTest::newRow("negative") << "-7" << true << -7;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    }
    void countConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, stored);
        const int slot = addCompetitor("Ahven Aa", {6});
        record(slot).Kana[6] = 3;
        record(slot).Sika[6] = 1;
        record(slot).Yhteensa[6] = 4;
        showWindow();
        match().setModified(false);

        edit("SBPRKalkkuna")->setText(text);
        const TKilpailija &r = record(slot);
        if (valid) {
            QCOMPARE(r.Kalkkuna[6], stored);
            QCOMPARE(r.Yhteensa[6], static_cast<qint32>(4 + qint64(stored)));
            QVERIFY(match().isModified());
            QVERIFY(errors().isEmpty());
        } else {
            QVERIFY(errors().isEmpty()); // said in the window, never in a box of its own
            QCOMPARE(message(), "'" + text + "' is not a valid integer value");
            QCOMPARE(r.Kalkkuna[6], 0);
            QCOMPARE(r.Yhteensa[6], 4);
            QVERIFY(!match().isModified());
            QCOMPARE(edit("SBPRKalkkuna")->text(), text);
            QCOMPARE(edit("SBPRYhteensa")->text(), "4");
        }
    }

    // A hit count is never negative: the sign is refused like a letter, and
    // the digits after it are the count.
    void signIsRefusedDigitsAreStored()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        showWindow();
        typeInto(edit("BBPRPassi"), "-3");
        QCOMPARE(message(), "'-' is not a valid integer value");
        QVERIFY(errors().isEmpty());
        QCOMPARE(record(slot).Passi[1], 3);
        QCOMPARE(record(slot).Yhteensa[1], 3);
        QCOMPARE(edit("BBPRYhteensa")->text(), "3");
    }

    // A negative count of an old file is shown as stored and can be typed
    // over, not typed onto.
    void negativeCountOfAFileIsTypedOver()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        record(slot).Kana[1] = -2;
        record(slot).Yhteensa[1] = -2;
        showWindow();
        QCOMPARE(edit("BBPRKana")->text(), "-2");
        QVERIFY(message().isEmpty());
        QTest::keyClick(edit("BBPRKana"), Qt::Key_End);
        QTest::keyClicks(edit("BBPRKana"), "5");
        QCOMPARE(message(), "'-25' is not a valid integer value");
        QCOMPARE(edit("BBPRKana")->text(), "-2");
        QCOMPARE(record(slot).Kana[1], -2);
        typeInto(edit("BBPRKana"), "6");
        QCOMPARE(record(slot).Kana[1], 6);
        QCOMPARE(record(slot).Yhteensa[1], 6);
    }

    void emptyTotalBoxStopsAfterTheCount()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        showWindow();
        typeInto(edit("BBPRSika"), "");
        typeInto(edit("BBPRYhteensa"), "");
        match().setModified(false);

        typeInto(edit("BBPRKana"), "9");
        QCOMPARE(message(), "'' is not a valid integer value");
        QVERIFY(errors().isEmpty());
        QCOMPARE(record(slot).Kana[1], 9); // stored before the total failed
        QCOMPARE(record(slot).Yhteensa[1], 0);
        QVERIFY(!match().isModified());
    }

    // One handler serves all 180 edits: each must reach its own field of its
    // own discipline, and each change sets Modified.
    void everyEditWritesItsOwnField()
    {
        const int slot = addCompetitor("Ahven Aa", {});
        showWindow();
        using Field = OneBased<qint32, DisciplineSlots> TKilpailija::*;
        const std::array<Field, 4> fields{&TKilpailija::Kana, &TKilpailija::Sika,
                                          &TKilpailija::Kalkkuna, &TKilpailija::Passi};
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const QString code = discipline(d).codeText();
            for (int t = 0; t < 4; ++t) {
                const TKilpailija before = record(slot);
                match().setModified(false);
                const int value = d * 10 + t + 1;
                edit(code + CountSuffixes[t])->setText(QString::number(value));
                TKilpailija expected = before;
                (expected.*fields[t])[d] = value;
                expected.Yhteensa[d] = before.Yhteensa[d] - (before.*fields[t])[d] + value;
                QVERIFY2(record(slot) == expected, qPrintable(code + CountSuffixes[t]));
                QVERIFY2(match().isModified(), qPrintable(code + CountSuffixes[t]));
            }
            for (int k = 1; k <= 5; ++k) {
                const TKilpailija before = record(slot);
                match().setModified(false);
                const QString score = QString::number(d % 10) + QString::number(k);
                edit(code + "f" + QString::number(k))->setText(score);
                TKilpailija expected = before;
                expected.f[k][d].setText(score);
                QVERIFY2(record(slot) == expected, qPrintable(code + "f" + QString::number(k)));
                QVERIFY2(match().isModified(), qPrintable(code + "f" + QString::number(k)));
            }
        }
        QVERIFY(errors().isEmpty());
    }

    void shootOffStoresTwoCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("digits and a letter") << "10x" << QByteArray("10");
        QTest::newRow("one digit") << "9" << QByteArray("9");
        QTest::newRow("letter") << "p" << QByteArray("p");
        QTest::newRow("code page") << QString::fromUtf8("\u00e4\u00f65") << QByteArray("\xe4\xf6");
    }
    void shootOffStoresTwoCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        const int slot = addCompetitor("Ahven Aa", {11});
        showWindow();
        edit("FPPf1")->setText(typed);
        QCOMPARE(record(slot).f[1][11].bytes(), stored);
        // The edit takes no more than the two characters stored.
        QCOMPARE(edit("FPPf1")->text(), typed.left(2));

        // Emptying the edit keeps the score, and so changes nothing.
        match().setModified(false);
        typeInto(edit("FPPf1"), "");
        QCOMPARE(record(slot).f[1][11].bytes(), stored);
        QVERIFY(!match().isModified());
    }

    void typedShootOffKeepsItsFirstTwoCharacters()
    {
        const int slot = addCompetitor("Ahven Aa", {11});
        showWindow();
        typeInto(edit("FPPf1"), "10x");
        QCOMPARE(record(slot).f[1][11].bytes(), QByteArray("10"));
    }

    void clearFinalsEmptiesOneRow()
    {
        const int slot = addCompetitor("Ahven Aa", {1, 4, 11});
        showWindow();
        for (int k = 1; k <= 5; ++k) {
            edit("FPPf" + QString::number(k))->setText(QString::number(k));
            edit("BBPSf" + QString::number(k))->setText(QString::number(k));
        }
        edit("BBPRf1")->setText("7");
        match().setModified(false);

        QTest::mouseClick(button("ClearFinalsFPP"), Qt::LeftButton);
        for (int k = 1; k <= 5; ++k) {
            QVERIFY(edit("FPPf" + QString::number(k))->text().isEmpty());
            QVERIFY(record(slot).f[k][11].isEmpty());
            QCOMPARE(record(slot).f[k][4].bytes(), QByteArray::number(k));
        }
        QCOMPARE(record(slot).f[1][1].bytes(), QByteArray("7"));
        QVERIFY(match().isModified());

        // The BBPS button keeps its own spelling and empties BBPS alone.
        QTest::mouseClick(button("ClarFinalsBBPS"), Qt::LeftButton);
        for (int k = 1; k <= 5; ++k)
            QVERIFY(record(slot).f[k][4].isEmpty());
        QCOMPARE(record(slot).f[1][1].bytes(), QByteArray("7"));
    }

    void clearFinalsWorksOnARowNotShot()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        record(slot).f[2][2].setText(u"12");
        showWindow();
        QVERIFY(!edit("BBPCf2")->isEnabled());
        QVERIFY(button("ClearFinalsBBPC")->isEnabled());
        QTest::mouseClick(button("ClearFinalsBBPC"), Qt::LeftButton);
        QVERIFY(record(slot).f[2][2].isEmpty());
        QVERIFY(edit("BBPCf2")->text().isEmpty());
    }

    void exitForgetsPendingSbpsShootOffs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("storedAfterExit");
        QTest::newRow("SBPS p") << "SBPS" << 3 << "p" << QByteArray();
        QTest::newRow("SBPS first p") << "SBPS" << 1 << "p" << QByteArray();
        QTest::newRow("SBPS capital P") << "SBPS" << 3 << "P" << QByteArray("P");
        QTest::newRow("SBPS pp") << "SBPS" << 5 << "pp" << QByteArray("pp");
        QTest::newRow("SBPS score") << "SBPS" << 2 << "10" << QByteArray("10");
        QTest::newRow("BBPS p") << "BBPS" << 3 << "p" << QByteArray("p");
        QTest::newRow("SBRS p") << "SBRS" << 3 << "p" << QByteArray("p");
    }
    void exitForgetsPendingSbpsShootOffs()
    {
        QFETCH(QString, code);
        QFETCH(int, k);
        QFETCH(QString, typed);
        QFETCH(QByteArray, storedAfterExit);
        const DisciplineIndex d = *disciplineByCode(code);
        const int slot = addCompetitor("Ahven Aa", {d});
        showWindow();
        QLineEdit *shootOff = edit(code + "f" + QString::number(k));
        typeInto(shootOff, typed);
        QCOMPARE(record(slot).f[k][d].bytes(), typed.toLatin1().left(2));

        QTest::mouseClick(button("Exit"), Qt::LeftButton);
        QVERIFY(!window()->isVisible());
        QCOMPARE(record(slot).f[k][d].bytes(), storedAfterExit);
        QCOMPARE(shootOff->text(), typed);
    }

    void rowsFollowParticipation()
    {
        const int first = addCompetitor("Ahven Aa", {1, 9});
        const int second = addCompetitor("Mänty Mm", {11});
        record(first).Kana[2] = 7; // stored in a discipline not shot
        record(first).f[1][2].setText(u"5");
        showWindow();
        QCOMPARE(window()->TulosPaikka(), first);

        auto enabledRows = [this] {
            QStringList out;
            for (const QString &code : ScreenOrder) {
                const QStringList names = rowEditNames(code);
                const bool on = edit(names.first())->isEnabled();
                for (const QString &name : names)
                    if (edit(name)->isEnabled() != on)
                        qFatal("row %s half enabled", qPrintable(code));
                if (on)
                    out.append(code);
            }
            return out;
        };
        QCOMPARE(enabledRows(), (QStringList{"BBPR", "SBPS"}));
        QCOMPARE(edit("BBPCKana")->text(), "7");
        QCOMPARE(edit("BBPCf1")->text(), "5");
        for (const QString &code : ScreenOrder) {
            const QString name =
                code == "BBPS" ? QString("ClarFinalsBBPS") : QString("ClearFinals" + code);
            QVERIFY2(button(name)->isEnabled(), qPrintable(name));
        }

        window()->competitorPick()->setCurrentIndex(
            window()->competitorPick()->findText("Mänty Mm"));
        QCOMPARE(window()->TulosPaikka(), second);
        QCOMPARE(enabledRows(), QStringList{"FPP"});

        // Participation changed elsewhere shows only when a competitor is shown again.
        record(second).Lajit[13] = true;
        QCOMPARE(enabledRows(), QStringList{"FPP"});
        window()->showResults();
        QCOMPARE(enabledRows(), (QStringList{"FPP", "BBRS"}));
    }

    void showingStartsAtFirstNumberedSlot()
    {
        addCompetitor("Poistettu Pp", {1});
        const int second = addCompetitor("Ahven Aa", {1});
        addCompetitor("Mänty Mm", {1});
        match().removeCompetitor(1);
        record(second).Kana[1] = 5;
        record(second).Sika[1] = 4;
        record(second).Yhteensa[1] = 99; // counts differ from the screen: recomputed
        record(second).Yhteensa[2] = 7;  // counts equal to the screen: kept
        record(second).f[3][1].setText(u"10");

        showWindow();
        QCOMPARE(window()->TulosPaikka(), second);
        QCOMPARE(window()->competitorPick()->currentText(), "Ahven Aa");
        QCOMPARE(label("KilpNumeroLabel")->text(), QString::number(record(second).Kilpnumero));
        QCOMPARE(label("Label2")->text(), "Ahven Aa");
        QCOMPARE(edit("BBPRYhteensa")->text(), "9");
        QCOMPARE(record(second).Yhteensa[1], 9);
        QCOMPARE(edit("BBPCYhteensa")->text(), "7");
        QCOMPARE(record(second).Yhteensa[2], 7);
        QCOMPARE(edit("BBPRf3")->text(), "10");
        QVERIFY(match().isModified()); // edits changed while showing

        // Shown again with every value as on screen: no change at all.
        window()->hide();
        match().setModified(false);
        const TKilpailija before = record(second);
        showWindow();
        QVERIFY(record(second) == before);
        QVERIFY(!match().isModified());
        QVERIFY(errors().isEmpty());
    }

    // The name under the list is always the competitor shown, also on a new
    // showing after another competitor was picked.
    void nameBelowFollowsTheCompetitorShown()
    {
        addCompetitor("Ahven Aa", {1});
        const int second = addCompetitor("Mänty Mm", {1});
        showActive();
        QTest::keyClicks(window()->numberBox(), QString::number(record(second).Kilpnumero));
        QTest::keyClick(window()->numberBox(), Qt::Key_Return);
        QCOMPARE(label("Label2")->text(), "Mänty Mm");
        button("Exit")->click();
        showWindow();
        QCOMPARE(window()->competitorPick()->currentText(), "Ahven Aa");
        QCOMPARE(label("Label2")->text(), "Ahven Aa");
    }

    void showingWithNoCompetitorsUsesSlotOne()
    {
        showWindow();
        QCOMPARE(window()->TulosPaikka(), 1);
        QVERIFY(window()->competitorPick()->currentText().isEmpty());
        QCOMPARE(label("KilpNumeroLabel")->text(), "0");
        for (const QString &code : ScreenOrder) {
            const QStringList names = rowEditNames(code);
            for (qsizetype i = 0; i < names.size(); ++i) {
                QVERIFY2(!edit(names[i])->isEnabled(), qPrintable(names[i]));
                // counts and total show 0, the five shoot-offs nothing
                QCOMPARE(edit(names[i])->text(), i < 5 ? QString("0") : QString());
            }
        }
        QVERIFY(!match().isModified());
        QVERIFY(record(1) == TKilpailija());
    }

    void pickListText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("current"); // name of the competitor made current
        QTest::newRow("exact name") << "Mänty Mm"
                                    << "Mänty Mm";
        QTest::newRow("other case") << "mänty mm"
                                    << "Ahven Aa";
        QTest::newRow("partly typed") << "Mänty"
                                      << "Ahven Aa";
        QTest::newRow("empty") << ""
                               << "Ahven Aa";
        QTest::newRow("longer than a name")
            << QString("Kuusinen Kalle Kustaa KaaXYZ") << "Kuusinen Kalle Kustaa Kaa";
    }
    void pickListText()
    {
        QFETCH(QString, text);
        QFETCH(QString, current);
        addCompetitor("Ahven Aa", {1});
        addCompetitor("Mänty Mm", {1});
        addCompetitor("Kuusinen Kalle Kustaa Kaa", {1});
        showWindow();
        match().setModified(false);

        window()->competitorPick()->setEditText(text);
        const int slot = window()->TulosPaikka();
        QCOMPARE(record(slot).Nimi.text(), current);
        QCOMPARE(label("Label2")->text(), current);
        QCOMPARE(label("KilpNumeroLabel")->text(), QString::number(record(slot).Kilpnumero));
        QVERIFY(!match().isModified()); // picking alone changes nothing stored
    }

    // Whatever the pick list shows in between, typing goes into the record on screen.
    void keystrokesStayWithTheCompetitorShown()
    {
        const int first = addCompetitor("Ahven Aa", {1});
        const int second = addCompetitor("Mänty Mm", {1});
        record(second).Kana[1] = 8;
        record(second).Yhteensa[1] = 8;
        showWindow();
        PickListCombo *combo = window()->competitorPick();

        typeInto(edit("BBPRSika"), "3");
        combo->setCurrentIndex(combo->findText("Mänty Mm"));
        QCOMPARE(edit("BBPRKana")->text(), "8");
        QCOMPARE(edit("BBPRSika")->text(), "0");
        typeInto(edit("BBPRPassi"), "2");
        QCOMPARE(record(second).Passi[1], 2);
        QCOMPARE(record(second).Yhteensa[1], 10);
        QCOMPARE(record(first).Sika[1], 3);
        QCOMPARE(record(first).Passi[1], 0);
        QCOMPARE(record(first).Yhteensa[1], 3);

        // A name typed in part keeps the second competitor current.
        combo->setEditText("Ahv");
        typeInto(edit("BBPRKalkkuna"), "4");
        QCOMPARE(record(second).Kalkkuna[1], 4);
        QCOMPARE(record(first).Kalkkuna[1], 0);

        combo->setEditText("Ahven Aa");
        QCOMPARE(window()->TulosPaikka(), first);
        QCOMPARE(edit("BBPRSika")->text(), "3");
        QCOMPARE(edit("BBPRKalkkuna")->text(), "0");
        QCOMPARE(record(second).Yhteensa[1], 14);
        QCOMPARE(record(first).Yhteensa[1], 3);
    }

    void leavingTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("recomputes");
        QTest::newRow("Exit button") << "button" << true;
        QTest::newRow("Esc") << "esc" << true;
        QTest::newRow("window frame") << "close" << true;
    }
    void leavingTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(bool, recomputes);
        const int slot = addCompetitor("Ahven Aa", {1});
        showWindow();
        for (int t = 0; t < 4; ++t)
            typeInto(edit("BBPR" + CountSuffixes[t]), QString::number(10 - t));
        if (how == "button")
            QTest::mouseClick(button("Exit"), Qt::LeftButton);
        else if (how == "esc")
            QTest::keyClick(edit("BBPRPassi"), Qt::Key_Escape);
        else
            window()->close();
        QVERIFY(!window()->isVisible());
        QCOMPARE(record(slot).Yhteensa[1], 34); // kept whichever way

        auto *view = m_app->mainWindow().listView(QStringLiteral("BBPR"));
        QVERIFY(view);
        const QAbstractItemModel *list = view->model();
        int found = -1;
        for (int r = 0; r < list->rowCount(); ++r) {
            if (displayText(list, r, 2) == "Ahven Aa")
                found = r;
        }
        QCOMPARE(found >= 0, recomputes);
        if (recomputes)
            QCOMPARE(displayText(list, found, 8), "34");
    }

    void tabRunsAlongRowsInScreenOrder()
    {
        QList<DisciplineIndex> all;
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
            all.append(d);
        const int slot = match().createCompetitor("Ahven Aa", "Club", "FIN");
        for (DisciplineIndex d : all)
            record(slot).Lajit[d] = true;
        showActive();
        window()->competitorPick()->setFocus(Qt::TabFocusReason);

        QStringList expected;
        for (const QString &code : ScreenOrder)
            expected += rowEditNames(code);
        expected << "Button1"
                 << "Exit";
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, expected);

        // Backtab walks back the same way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), "SBPUf5");
    }

    void tabSkipsRowsNotShot()
    {
        addCompetitor("Ahven Aa", {5, 12, 9});
        showActive();
        window()->competitorPick()->setFocus(Qt::TabFocusReason);
        QStringList expected = rowEditNames("BBPU") + rowEditNames("FPPAS") + rowEditNames("SBPS");
        expected << "Button1";
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, expected);
    }

    // The whole road from the keyboard alone: pick a competitor by typing the
    // name, type the card with Tab between the boxes, leave with Esc.
    void keyboardAloneEntersAWholeCard()
    {
        addCompetitor("Ahven Aa", {1, 11});
        const int slot = addCompetitor("Koivu Kk", {1, 11});
        showActive();
        QCOMPARE(window()->TulosPaikka(), 1);
        // Each showing starts in the number box; Tab leads on to the pick
        // list with its name selected, so typing a name replaces it.
        QCOMPARE(QApplication::focusWidget(), window()->numberBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window()->competitorPick());
        QTest::keyClicks(QApplication::focusWidget(), "Koivu Kk");
        QCOMPARE(window()->TulosPaikka(), slot);

        auto typeAndTab = [](const QStringList &cells) {
            for (const QString &cell : cells) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (!cell.isNull())
                    QTest::keyClicks(QApplication::focusWidget(), cell);
            }
        };
        // BBPR: 9 9 8 7, the total passed over, one shoot-off; then FPP.
        typeAndTab(
            {"9", "9", "8", "7", QString(), "10", QString(), QString(), QString(), QString()});
        QCOMPARE(QApplication::focusWidget()->objectName(), "BBPRf5");
        typeAndTab({"10", "10", "9", "8", QString(), "8"});
        QCOMPARE(QApplication::focusWidget()->objectName(), "FPPf1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window()->isVisible());

        const TKilpailija &r = record(slot);
        QCOMPARE(r.Yhteensa[1], 33);
        QCOMPARE(r.f[1][1].bytes(), QByteArray("10"));
        QCOMPARE(r.Yhteensa[11], 37);
        QCOMPARE(r.f[1][11].bytes(), QByteArray("8"));
        QCOMPARE(record(1).Yhteensa[1], 0);
        QVERIFY(errors().isEmpty());

        const QAbstractItemModel *list =
            m_app->mainWindow().listView(QStringLiteral("FPP"))->model();
        QStringList names;
        for (int r = 0; r < list->rowCount(); ++r)
            names.append(displayText(list, r, 2) + "=" + displayText(list, r, 8));
        QVERIFY2(names.contains("Koivu Kk=37"), qPrintable(names.join(", ")));
    }

    // A competitor's number typed into the number box picks them, on Enter
    // or on leaving the box; a number nobody has is reported and picks nobody.
    void numberPicksTheCompetitor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Enter") << "117" << int(Qt::Key_Return) << 3 << "SBPRKana" << QStringList();
        QTest::newRow("keypad Enter")
            << "102" << int(Qt::Key_Enter) << 2 << "BBPRKana" << QStringList();
        QTest::newRow("leaving by Tab")
            << "102" << int(Qt::Key_Tab) << 2 << "TulostenLisaysComboBox1" << QStringList();
        QTest::newRow("unknown number") << "99" << int(Qt::Key_Return) << 1 << "KilpNumeroHaku"
                                        << QStringList{"No competitor has the number 99."};
        QTest::newRow("unknown number, leaving")
            << "99" << int(Qt::Key_Tab) << 1 << "TulostenLisaysComboBox1"
            << QStringList{"No competitor has the number 99."};
        QTest::newRow("letters are not typed")
            << "1x0x2" << int(Qt::Key_Return) << 2 << "BBPRKana" << QStringList();
    }
    void numberPicksTheCompetitor()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, slot);
        QFETCH(QString, focus);
        QFETCH(QStringList, messages);
        addCompetitor("Ahven Aa", {1});
        addCompetitor("Koivu Kk", {1});
        addCompetitor("Mänty Mm", {6});
        // Numbers and slots differ, as they do once competitors are removed.
        record(1).Kilpnumero = 101;
        record(2).Kilpnumero = 102;
        record(3).Kilpnumero = 117;
        showActive();
        QCOMPARE(QApplication::focusWidget(), window()->numberBox());
        QCOMPARE(window()->numberBox()->text(), "101");
        QCOMPARE(window()->numberBox()->selectedText(), "101");
        match().setModified(false);

        QTest::keyClicks(window()->numberBox(), typed);
        QTest::keyClick(window()->numberBox(), Qt::Key(key));
        QCOMPARE(window()->TulosPaikka(), slot);
        QCOMPARE(errors(), messages);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(window()->numberBox()->text(), QString::number(record(slot).Kilpnumero));
        QCOMPARE(window()->competitorPick()->currentText(), record(slot).Nimi.text());
        QCOMPARE(label("KilpNumeroLabel")->text(), QString::number(record(slot).Kilpnumero));
        QVERIFY(!match().isModified());
    }

    // Enter runs along the count boxes of the rows shot, passing over the
    // totals and the shoot-offs, and after the last row returns to the
    // number box for the next card. Tab still stops everywhere.
    void enterRunsAlongTheCounts()
    {
        addCompetitor("Ahven Aa", {1, 11, 10});
        showActive();
        QStringList expected{"TulostenLisaysComboBox1"};
        for (const char *code : {"BBPR", "FPP", "SBPU"}) {
            for (const QString &suffix : CountSuffixes)
                expected.append(QLatin1String(code) + suffix);
        }
        expected << "KilpNumeroHaku";
        QStringList visited;
        // From the number box Tab goes to the pick list; Enter there goes on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, expected);

        // From a total or a shoot-off, Enter goes to the next row's chicken.
        for (const QString from : {"BBPRYhteensa", "BBPRf3", "FPPf5"}) {
            edit(from)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit(from), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     from.startsWith("BBPR") ? "FPPKana" : "SBPUKana");
        }
        // Enter on the number box showing the competitor starts the card.
        window()->numberBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window()->numberBox(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), "BBPRKana");
        QVERIFY(errors().isEmpty());
    }

    // A slip never costs a count: the refused keystroke is said in the
    // window's message line, without a box that would take the keys typed
    // next, and every key after it lands where it was meant to. The box
    // only ever holds what is stored; after Exit the list shows it.
    void slipsLoseNoCount_data()
    {
        QTest::addColumn<QString>("keys"); // typed from the marked chicken box of BBPR
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("said"); // in the message line
        QTest::newRow("letter, then three counts at speed")
            << "x7⏎8⏎9⏎" << QList<int>{7, 8, 9, 0} << "'x' is not a valid integer value";
        QTest::newRow("letter between digits")
            << "1a2" << QList<int>{12, 2, 0, 0} << "'1a' is not a valid integer value";
        QTest::newRow("sign, then digits")
            << "-35⏎4" << QList<int>{35, 4, 0, 0} << "'-' is not a valid integer value";
        QTest::newRow("decimal point")
            << "8.5" << QList<int>{85, 2, 0, 0} << "'8.' is not a valid integer value";
        QTest::newRow("blank") << " 9⏎" << QList<int>{9, 2, 0, 0}
                               << "' ' is not a valid integer value";
        QTest::newRow("Enter at once after a refusal")
            << "x⏎5⏎6" << QList<int>{3, 5, 6, 0} << "'x' is not a valid integer value";
        QTest::newRow("paste with a letter, then digits")
            << "«3x»4⏎" << QList<int>{4, 2, 0, 0} << "'3x' is not a valid integer value";
        QTest::newRow("paste of a count") << "«10»⏎9" << QList<int>{10, 9, 0, 0} << "";
        QTest::newRow("more than 32 bits") << "9999999999⏎" << QList<int>{999999999, 2, 0, 0}
                                           << "'9999999999' is not a valid integer value";
        QTest::newRow("emptied box, Enter: the count stays")
            << "⌫⏎⏎7" << QList<int>{3, 2, 7, 0} << "";
    }
    void slipsLoseNoCount()
    {
        QFETCH(QString, keys);
        QFETCH(QList<int>, counts);
        QFETCH(QString, said);
        const int slot = addCompetitor("Ahven Aa", {1});
        record(slot).Kana[1] = 3;
        record(slot).Sika[1] = 2;
        record(slot).Yhteensa[1] = 5;
        showActive();
        QLineEdit *kana = edit("BBPRKana");
        kana->setFocus(Qt::TabFocusReason);
        QCOMPARE(kana->selectedText(), "3");

        typeSequence(window(), keys);
        QCOMPARE(message(), said);
        QVERIFY(errors().isEmpty());
        const TKilpailija &r = record(slot);
        QCOMPARE((QList<int>{r.Kana[1], r.Sika[1], r.Kalkkuna[1], r.Passi[1]}), counts);
        const int total = counts[0] + counts[1] + counts[2] + counts[3];
        QCOMPARE(r.Yhteensa[1], total);

        // Left, every box shows what is stored.
        QTest::keyClick(window()->windowHandle(), Qt::Key_Tab);
        const QStringList shown{edit("BBPRKana")->text(), edit("BBPRSika")->text(),
                                edit("BBPRKalkkuna")->text(), edit("BBPRPassi")->text(),
                                edit("BBPRYhteensa")->text()};
        QCOMPARE(shown, (QStringList{QString::number(counts[0]), QString::number(counts[1]),
                                     QString::number(counts[2]), QString::number(counts[3]),
                                     QString::number(total)}));

        QTest::keyClick(window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
        QVERIFY(errors().isEmpty());
        QCOMPARE(listLines("BBPR"), QStringList{QStringLiteral("1|Ahven Aa|%1|%2|%3|%4|%5|")
                                                    .arg(counts[0])
                                                    .arg(counts[1])
                                                    .arg(counts[2])
                                                    .arg(counts[3])
                                                    .arg(total)});
    }

    // Leaving a box puts back what is stored: an emptied count or shoot-off
    // keeps its stored value and shows it again; a total typed in is stored.
    void leftBoxShowsWhatIsStored()
    {
        const int slot = addCompetitor("Ahven Aa", {1});
        record(slot).Kana[1] = 4;
        record(slot).Yhteensa[1] = 4;
        record(slot).f[1][1].setText(u"10");
        showActive();
        QWindow *handle = window()->windowHandle();

        edit("BBPRKana")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle, Qt::Key_Backspace);
        QCOMPARE(edit("BBPRKana")->text(), "");
        QTest::keyClick(handle, Qt::Key_Tab);
        QCOMPARE(edit("BBPRKana")->text(), "4");
        QCOMPARE(record(slot).Kana[1], 4);

        edit("BBPRf1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle, Qt::Key_Backspace);
        QTest::keyClick(handle, Qt::Key_Tab);
        QCOMPARE(edit("BBPRf1")->text(), "10");
        QCOMPARE(record(slot).f[1][1].text(), "10");

        match().setModified(false);
        edit("BBPRYhteensa")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit("BBPRYhteensa"), "45");
        QCOMPARE(record(slot).Yhteensa[1], 4); // nothing stored while typing
        QTest::keyClick(handle, Qt::Key_Tab);
        QCOMPARE(record(slot).Yhteensa[1], 45);
        QVERIFY(match().isModified());
        QCOMPARE(edit("BBPRYhteensa")->text(), "45");

        // Esc from the total box stores it before the lists are recomputed.
        edit("BBPRYhteensa")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit("BBPRYhteensa"), "46");
        QTest::keyClick(handle, Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
        QCOMPARE(record(slot).Yhteensa[1], 46);
        QCOMPARE(listLines("BBPR"), QStringList{"1|Ahven Aa|4|0|0|0|46|10"});
        QVERIFY(errors().isEmpty());
    }

    // A text that cannot be stored (set from outside the keyboard) keeps the
    // keyboard in its box, and Exit asks before it is dropped.
    void exitAsksAboutATextNotStored_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("stay") << false;
        QTest::newRow("leave") << true;
    }
    void exitAsksAboutATextNotStored()
    {
        QFETCH(bool, leave);
        const int slot = addCompetitor("Ahven Aa", {1});
        showActive();
        QLineEdit *sika = edit("BBPRSika");
        sika->setFocus(Qt::TabFocusReason);
        sika->setText("7q");
        QCOMPARE(record(slot).Sika[1], 0);
        m_prompts->answers.enqueue(leave);
        QTest::keyClick(window()->windowHandle(), Qt::Key_Escape);
        QCOMPARE(m_prompts->kinds(), QStringList{"question"});
        QVERIFY(m_prompts->asked.first().text.startsWith("'7q' is not a valid integer value"));
        QCOMPARE(window()->isVisible(), !leave);
        if (!leave)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sika));
    }

    // Five score cards typed at speed with the slips of a real match day:
    // letters, a paste, a fast Enter after a refusal, a sign. The lists show
    // exactly the counts meant, and no message box ever came up.
    void fiveCardsWithSlips()
    {
        const char *names[] = {"Ahven Aa", "Haapa Hh", "Koivu Kk", "Mänty Mm", "Tammi Tt"};
        for (int i = 0; i < 5; ++i) {
            addCompetitor(names[i], {1});
            record(i + 1).Kilpnumero = 31 + i;
        }
        showActive();
        QCOMPARE(QApplication::focusWidget(), window()->numberBox());
        // Each card: the number, Enter, the four counts with Enter after each.
        typeSequence(window(), "31⏎x7⏎8⏎9⏎6⏎");       // a letter before the count
        typeSequence(window(), "32⏎1a0⏎9⏎8⏎7⏎");      // a letter inside a count
        typeSequence(window(), "33⏎«9x»9⏎«10»⏎5⏎4⏎"); // a bad paste, a good paste
        typeSequence(window(), "34⏎5⏎x⏎7⏎4⏎");        // Enter at once after a refusal
        typeSequence(window(), "35⏎-3⏎3⏎3⏎3⏎");       // a sign
        QCOMPARE(QApplication::focusWidget(), window()->numberBox());
        QTest::keyClick(window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
        QVERIFY(errors().isEmpty());
        QCOMPARE(listLines("BBPR"),
                 (QStringList{"1|Haapa Hh|10|9|8|7|34|", "2|Ahven Aa|7|8|9|6|30|",
                              "3|Koivu Kk|9|10|5|4|28|", "1|Mänty Mm|5|0|7|4|16|",
                              "2|Tammi Tt|3|3|3|3|12|"}));
    }

    // With the real message boxes, which take the focus while they are up:
    // an unknown number gives one box, and the keyboard is back where it was
    // when the box is answered with Enter; a wrong keystroke in a count gives
    // none.
    void realMessageBoxesComeOnceAndGiveTheFocusBack()
    {
        QtPrompts prompts;
        KarvioApp app(prompts);
        const int slot = app.match().createCompetitor("Ahven Aa", "Club", "FIN");
        app.match().Kilpailijat[slot].Lajit[1] = true;
        app.pickLists().refill(app.match());
        TTulostenLisays *w = app.windows().tulostenLisays;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        QStringList boxes;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes.append(box->text());
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answer.start();

        QLineEdit *number = w->numberBox();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(number));
        QTest::keyClicks(number, "99");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(boxes, QStringList{"No competitor has the number 99."});
        // Without a window manager the window is not made active again by
        // itself; the focus it gets back when it is, is its focus widget.
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(number));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(number));
        QCOMPARE(number->text(), "1");

        QTest::keyClick(number, Qt::Key_Return);
        auto *kana = w->findChild<QLineEdit *>("BBPRKana");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(kana));
        QTest::keyClicks(kana, "x");
        QCOMPARE(w->messageLine()->text(), notAnIntegerMessage("x"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(kana));
        // The refused key never reached the box; the next one does.
        QTest::keyClicks(kana, "7");
        QCOMPARE(kana->text(), "7");
        QCOMPARE(app.match().Kilpailijat[slot].Kana[1], 7);
        QCOMPARE(boxes.size(), 1);
        answer.stop();
    }

    // Three score cards typed from the keyboard alone: the number, Enter,
    // the counts with Enter between them, one shoot-off reached by Tab; then
    // Esc. The lists of the main window show the results and places.
    void threeCardsFromTheKeyboard()
    {
        addCompetitor("Ahven Aa", {1});
        addCompetitor("Koivu Kk", {1});
        addCompetitor("Mänty Mm", {1, 11});
        record(1).Kilpnumero = 21;
        record(2).Kilpnumero = 22;
        record(3).Kilpnumero = 23;
        showActive();

        auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        auto type = [](const QString &text) {
            QTest::keyClicks(QApplication::focusWidget(), text);
        };
        auto card = [&](const QString &number, const QList<QStringList> &rows,
                        const QString &shootOff) {
            QCOMPARE(QApplication::focusWidget(), window()->numberBox());
            type(number);
            key(Qt::Key_Return);
            for (qsizetype r = 0; r < rows.size(); ++r) {
                for (qsizetype c = 0; c < rows[r].size(); ++c) {
                    type(rows[r][c]);
                    const bool lastOfRow = c == rows[r].size() - 1;
                    if (lastOfRow && r == 0 && !shootOff.isEmpty()) {
                        key(Qt::Key_Tab); // the total
                        key(Qt::Key_Tab); // the first shoot-off
                        type(shootOff);
                    }
                    key(Qt::Key_Return);
                }
            }
        };
        card("22", {{"9", "9", "9", "7"}}, QString());
        card("21", {{"10", "9", "8", "7"}}, "8");
        card("23", {{"10", "10", "10", "9"}, {"5", "6", "7", "8"}}, QString());
        QCOMPARE(QApplication::focusWidget(), window()->numberBox());
        key(Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
        QVERIFY(errors().isEmpty());

        QCOMPARE(listLines("BBPR"),
                 (QStringList{"1|Mänty Mm|10|10|10|9|39|", "2|Ahven Aa|10|9|8|7|34|8",
                              "3|Koivu Kk|9|9|9|7|34|"}));
        QCOMPARE(listLines("FPP"), (QStringList{"1|Mänty Mm|5|6|7|8|26|"}));
    }

    // A tick closes the card: its boxes take no typing and say why, Clear
    // Finals is off, Enter passes the row by, other rows take typing, and
    // the tick is one edit in the history.
    void tickClosesTheCard_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << "click";
        QTest::newRow("Ctrl+K") << "Ctrl+K";
    }
    void tickClosesTheCard()
    {
        QFETCH(QString, way);
        const int slot = addCompetitor("Ahven Aa", {BBPR, SBPS});
        showActive();
        typeInto(edit("BBPRKana"), "5");
        typeInto(edit("SBPSf1"), "9");
        QCOMPARE(record(slot).Kana[BBPR], 5);

        turnTick(way, "BBPR");
        QVERIFY(match().checks.isChecked(slot, BBPR));
        QVERIFY(checkBox("BBPR")->isChecked());
        QVERIFY(!checkBox("SBPS")->isChecked());
        QCOMPARE(m_prompts->kinds(), QStringList());
        const MatchEditor &editor = m_app->editor();
        QCOMPARE(describe(editor.history().back().edit).change, QStringLiteral("BBPR card checked"));

        for (const QString &name : rowEditNames("BBPR")) {
            QVERIFY2(edit(name)->isReadOnly(), qPrintable(name));
            QVERIFY2(edit(name)->isEnabled(), qPrintable(name));
        }
        QVERIFY(!button("ClearFinalsBBPR")->isEnabled());
        QVERIFY(!edit("SBPSKana")->isReadOnly());

        // Typing into the closed card changes nothing and says why.
        QLineEdit *pig = edit("BBPRSika");
        pig->setFocus(Qt::OtherFocusReason);
        pig->selectAll();
        QTest::keyClicks(pig, "7");
        QTest::keyClick(pig, Qt::Key_Backspace);
        QCOMPARE(pig->text(), QStringLiteral("0"));
        QCOMPARE(record(slot).Sika[BBPR], 0);
        QVERIFY2(message().contains("checked") && message().contains("BBPR"), qPrintable(message()));
        edit("BBPRKana")->setFocus(Qt::OtherFocusReason);
        QCOMPARE(record(slot).Kana[BBPR], 5);

        // Enter from the number box goes to the first card still open.
        window()->numberBox()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window()->windowHandle(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit("SBPSKana"));
        typeInto(edit("SBPSKana"), "4");
        QCOMPARE(record(slot).Kana[SBPS], 4);
        QCOMPARE(m_prompts->kinds(), QStringList());

        // Undone from the history, the card is open again at once.
        QVERIFY(m_app->editor().undo()); // the SBPS count
        QVERIFY(m_app->editor().undo()); // the tick
        QVERIFY(!checkBox("BBPR")->isChecked());
        QVERIFY(!edit("BBPRSika")->isReadOnly());
        QVERIFY(button("ClearFinalsBBPR")->isEnabled());
        QVERIFY(m_app->editor().redo());
        QVERIFY(checkBox("BBPR")->isChecked());
        QVERIFY(edit("BBPRSika")->isReadOnly());
    }

    // Taking a tick off asks first; No leaves the card checked and closed,
    // Yes opens it and is kept in the history.
    void untickAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        for (const char *way : {"click", "Ctrl+K"}) {
            QTest::addRow("%s, yes", way) << QString::fromLatin1(way) << true;
            QTest::addRow("%s, no", way) << QString::fromLatin1(way) << false;
        }
    }
    void untickAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        const int slot = addCompetitor("Ahven Aa", {BBPR});
        showActive();
        turnTick(way, "BBPR");
        QVERIFY(match().checks.isChecked(slot, BBPR));
        const std::size_t kept = m_app->editor().history().size();

        m_prompts->answers.enqueue(yes);
        turnTick(way, "BBPR");
        QCOMPARE(m_prompts->kinds(), QStringList{"question"});
        const QString asked = m_prompts->asked.front().text;
        QVERIFY2(asked.contains("BBPR") && asked.contains("Ahven Aa"), qPrintable(asked));
        QCOMPARE(match().checks.isChecked(slot, BBPR), !yes);
        QCOMPARE(checkBox("BBPR")->isChecked(), !yes);
        QCOMPARE(edit("BBPRKana")->isReadOnly(), !yes);
        QCOMPARE(m_app->editor().history().size(), kept + (yes ? 1 : 0));
        if (yes) {
            QCOMPARE(describe(m_app->editor().history().back().edit).change,
                     QStringLiteral("BBPR card unchecked"));
            typeInto(edit("BBPRKana"), "3");
            QCOMPARE(record(slot).Kana[BBPR], 3);
        }
    }

    // No card to tick: a row not shot, or no competitor at all.
    void nothingToTick()
    {
        addCompetitor("Ahven Aa", {BBPR});
        showActive();
        QVERIFY(checkBox("BBPR")->isEnabled());
        QVERIFY(!checkBox("FPP")->isEnabled());
        window()->numberBox()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!match().checks.any());
        QVERIFY2(message().contains("Ctrl+K"), qPrintable(message()));
    }

    void editOpensCompetitorEntryModally()
    {
        addCompetitor("Ahven Aa", {1});
        showWindow();
        QWidget *modal = nullptr;
        QTimer::singleShot(0, this, [&] {
            modal = QApplication::activeModalWidget();
            m_app->windows().kilpSyotto->reject();
        });
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        QCOMPARE(modal, static_cast<QWidget *>(m_app->windows().kilpSyotto));
        QVERIFY(window()->isVisible());
    }
};

QTEST_MAIN(TestTulostenLisays)
#include "tst_tulostenlisays.moc"
