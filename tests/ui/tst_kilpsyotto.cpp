// The competitor entry window: showing a competitor leaves the record as it
// was, each control writes its field at once, the pick list picks the
// competitor, and "Close" recomputes.
#include "model/match.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace karvio;

// Registers TKilpailija with Qt's meta-type system so that data-driven rows can carry whole
// records through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(karvio::TKilpailija)

namespace {

// Stops the whole run with qFatal when no child has the name. A renamed control then fails at
// once, instead of returning null into a later dereference.
template <typename T> T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The discipline's code text is the prefix of every row control's object name.
QString code(DisciplineIndex d)
{
    return discipline(d).codeText();
}

QCheckBox *participationBox(QWidget *window, DisciplineIndex d)
{
    // Discipline 12's box is the one named "FPPASbox" rather than by its code. Every other row's
    // box is named by the code alone.
    return control<QCheckBox>(window, d == 12 ? QStringLiteral("FPPASbox") : code(d));
}

QLineEdit *gunEdit(QWidget *window, DisciplineIndex d, const char *field)
{
    // The name is the code followed by the field, e.g. discipline 1 with "Malli" looks up
    // "BBPRMalli".
    return control<QLineEdit>(window, code(d) + QLatin1String(field));
}

QRadioButton *classButton(QWidget *window, DisciplineIndex d, std::string_view text)
{
    // The string_view is converted with its explicit size, since it need not end in a null. E.g.
    // discipline 4 with "Eiluok" names "BBPSEiluok".
    return control<QRadioButton>(window, code(d) + QString::fromLatin1(text.data(), text.size()));
}

// A competitor who uses most of what the window shows: some disciplines on
// and some off, every class, guns with characters beyond ASCII.
TKilpailija richRecord(qint32 number, const char *name)
{
    TKilpailija k;
    k.Kilpnumero = number;
    k.Nimi.setText(QString::fromUtf8(name));
    k.Seura.setText(QStringLiteral("LS&PK"));
    k.Maa.setText(QStringLiteral("FIN"));
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        // Disciplines whose index is not a multiple of 3 are on (1, 2, 4, 5, 7, …), and 3, 6, 9, …
        // are off.
        k.Lajit[d] = d % 3 != 0;
        const auto classes = allowedClasses(d);
        // The class cycles through the row's allowed classes by index. E.g. a row with four
        // allowed classes at d = 5 takes classes[1].
        k.Luokka[d] = FixedText<6>(classes[static_cast<std::size_t>(d) % classes.size()]);
        // The ü checks that a character beyond ASCII is stored and shown unchanged.
        k.Aseet[d].Ase.setText(QStringLiteral("Anschütz"));
        k.Aseet[d].Malli.setText(QStringLiteral("M%1").arg(d));
        // Only rows that have a caliber get one, matching the window, where the other rows have no
        // caliber edit.
        if (discipline(d).hasCaliber())
            k.Aseet[d].Kaliiperi.setText(QStringLiteral(".22 LR"));
        // Nonzero values here let the whole-record comparisons catch any showing or editing that
        // overwrites these fields.
        k.Kana[d] = d;
        k.Yhteensa[d] = d;
    }
    // The BBP pair gets C set and P clear.
    k.BBPCAggr = true;
    k.BBPPAggr = false;
    return k;
}

// The opposite of richRecord wherever the window shows something, so that
// switching between the two changes every control.
TKilpailija otherRecord(qint32 number, const char *name)
{
    TKilpailija k;
    k.Kilpnumero = number;
    k.Nimi.setText(QString::fromUtf8(name));
    k.Seura.setText(QStringLiteral("PSA"));
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        // The exact opposite of richRecord: only multiples of 3 are on.
        k.Lajit[d] = d % 3 == 0;
        // Every row gets class B, and the gun name differs from richRecord's. The model is left at
        // its default.
        k.Luokka[d] = FixedText<6>(classes::B);
        k.Aseet[d].Ase.setText(QStringLiteral("Ruger"));
        if (discipline(d).hasCaliber())
            k.Aseet[d].Kaliiperi.setText(QStringLiteral(".44 Mag"));
    }
    // Only the SBP pair is set here; the BBP pair keeps the default record's values.
    k.SBPCAggr = true;
    k.SBPPAggr = false;
    return k;
}

} // namespace

class TestKilpSyotto : public QObject
{
    Q_OBJECT

private:
    // Each test gets a fresh match, because init builds a new app every time.
    Match &match() { return m_app->match(); }
    TKilpSyotto &entry() { return *m_app->windows().kilpSyotto; }

    // Puts a record into a slot and the names into the pick lists, as a load does.
    void place(int slot, const TKilpailija &record)
    {
        match().Kilpailijat[slot] = record;
        // The number counter only ever rises to the largest number placed; it is never lowered.
        match().KilpNumeroLaskuri = std::max(match().KilpNumeroLaskuri, record.Kilpnumero);
        // Refilling the pick lists from the match is what lets pick() and the combo find the name
        // just placed.
        m_app->pickLists().refill(m_app->match());
    }

    void pick(const QString &name)
    {
        PickListCombo *combo = entry().competitorPick();
        // The search is exact and case-sensitive. QVERIFY2 leaves only this helper on failure, so
        // the calling test goes on.
        const int index = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(name));
        // Setting the combo's index is what makes the window switch to that competitor's slot.
        combo->setCurrentIndex(index);
    }

    void typeInto(QLineEdit *edit, const QString &text)
    {
        // Ctrl+A and Delete clear the old text. The new text then arrives one key at a time, so
        // every keystroke handler runs and the edit's length limit applies.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Every control shows the record: boxes, classes, guns, aggregates, and a
    // row is enabled exactly when its box is checked.
    void verifyShows(const TKilpailija &k)
    {
        QWidget *w = &entry();
        QCOMPARE(control<QLabel>(w, "Nimi")->text(), k.Nimi.text());
        QCOMPARE(control<QLabel>(w, "Seura")->text(), k.Seura.text());
        QCOMPARE(control<QLabel>(w, "Maa")->text(), k.Maa.text());
        // The number is shown as plain decimal digits.
        QCOMPARE(control<QLabel>(w, "KilpNumero")->text(), QString::number(k.Kilpnumero));
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            const QByteArray where = code(d).toLatin1();
            QCheckBox *box = participationBox(w, d);
            QVERIFY2(box->isChecked() == k.Lajit[d], where);
            // A participation box stays enabled whether or not the row is on.
            QVERIFY2(box->isEnabled(), where);
            for (std::string_view text : allowedClasses(d)) {
                QRadioButton *button = classButton(w, d, text);
                // A button is checked only when the stored class equals its text exactly. A class
                // matching no button leaves every button in the row unchecked.
                QVERIFY2(button->isChecked() == (k.Luokka[d] == text), where);
                // Class buttons and gun edits are enabled exactly when the row is on.
                QVERIFY2(button->isEnabled() == k.Lajit[d], where);
            }
            QCOMPARE(gunEdit(w, d, "Ase")->text(), k.Aseet[d].Ase.text());
            QCOMPARE(gunEdit(w, d, "Malli")->text(), k.Aseet[d].Malli.text());
            QVERIFY2(gunEdit(w, d, "Ase")->isEnabled() == k.Lajit[d], where);
            if (discipline(d).hasCaliber()) {
                QCOMPARE(gunEdit(w, d, "Kaliiperi")->text(), k.Aseet[d].Kaliiperi.text());
                QVERIFY2(gunEdit(w, d, "Kaliiperi")->isEnabled() == k.Lajit[d], where);
            } else {
                // A row without a caliber has no caliber edit at all, not just a hidden one.
                QVERIFY2(!w->findChild<QLineEdit *>(code(d) + QStringLiteral("Kaliiperi")), where);
            }
        }
        QCOMPARE(control<QRadioButton>(w, "BBPCAggrRadio")->isChecked(), k.BBPCAggr);
        // When both flags of a pair are set, only C shows checked: P counts only while C is clear.
        QCOMPARE(control<QRadioButton>(w, "BBPPAggrRadio")->isChecked(), k.BBPPAggr && !k.BBPCAggr);
        QCOMPARE(control<QRadioButton>(w, "SBPCAggrRadio")->isChecked(), k.SBPCAggr);
        QCOMPARE(control<QRadioButton>(w, "SBPPAggrRadio")->isChecked(), k.SBPPAggr && !k.SBPCAggr);
    }

private Q_SLOTS:
    void init()
    {
        // Every test runs with a Finnish default locale.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Closing the entry window, as closeRecomputesAndHides does, must not quit the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
        // The prompts are built first because the app is given a reference to them.
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        // The app goes first so that it never outlives the prompts it refers to.
        m_app.reset();
        m_prompts.reset();
    }

    void layoutFollowsTheDisciplineTable()
    {
        QWidget *w = &entry();
        QCOMPARE(w->windowTitle(), QStringLiteral("Add/Edit Competitor"));
        QCOMPARE(participationBox(w, 12)->text(), QStringLiteral("FPPASbox"));
        QCOMPARE(participationBox(w, 17)->text(), QStringLiteral("APP"));
        QCOMPARE(participationBox(w, 18)->text(), QStringLiteral("ARP"));
        // The BBPR row has no Master button, while the SBRSOS row does.
        QVERIFY(!w->findChild<QRadioButton *>(QStringLiteral("BBPRMaster")));
        QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("SBRSOSMaster")));

        // The rows stand in their frames, top to bottom in the screen order.
        const QList<QPair<QString, QList<DisciplineIndex>>> frames{{"BBP", {1, 2, 3, 4, 5}},
                                                                   {"SBP", {6, 7, 8, 9, 10}},
                                                                   {"FP", {11, 12}},
                                                                   {"SBR", {15, 16, 17, 18}},
                                                                   {"BBR", {13, 14}}};
        // The window must be shown so the layout gives the rows their real positions.
        entry().show();
        // Starting below zero lets the first row pass the ordering check.
        int previousY = -1;
        // The frames are visited in screen order, so BBR (13, 14) comes after SBR (15–18) although
        // its indices are lower.
        for (const auto &[frameName, rows] : frames) {
            for (DisciplineIndex d : rows) {
                QCheckBox *box = participationBox(w, d);
                QCOMPARE(box->parentWidget()->objectName(), frameName + QStringLiteral("Frame"));
                // Mapping into window coordinates makes rows in different frames comparable.
                const int y = box->mapTo(w, QPoint(0, 0)).y();
                QVERIFY2(y > previousY, qPrintable(code(d)));
                previousY = y;
            }
        }
        QCOMPARE(control<QRadioButton>(w, "BBPCAggrRadio")->text(), QStringLiteral("C"));
        QCOMPARE(control<QRadioButton>(w, "SBPPAggrRadio")->text(), QStringLiteral("P"));
    }

    void showingLeavesTheRecordAsItWas_data()
    {
        QTest::addColumn<TKilpailija>("record");
        QTest::addColumn<TKilpailija>("expected");

        const TKilpailija rich = richRecord(7, "Öhman Åke");
        QTest::newRow("full record") << rich << rich;

        TKilpailija noClass = rich;
        // "No Class" is stored as the Eiluok text.
        noClass.Luokka[4] = FixedText<6>(classes::Eiluok);
        QTest::newRow("No Class") << noClass << noClass;

        TKilpailija unknown = rich;
        // "Xyz" and the lower-case "int" match no button ("Int" differs in case). Showing must
        // keep the stored text rather than replacing it.
        unknown.Luokka[4] = FixedText<6>(std::string_view("Xyz"));
        unknown.Luokka[13] = FixedText<6>(std::string_view("int"));
        QTest::newRow("class matching no button") << unknown << unknown;

        TKilpailija pistolMaster = rich;
        // Row 1 has no Master button, so the window cannot show this class, but it must still keep
        // it.
        pistolMaster.Luokka[1] = FixedText<6>(classes::Master);
        QTest::newRow("Master in a pistol row") << pistolMaster << pistolMaster;

        TKilpailija bothBbp = rich;
        bothBbp.BBPCAggr = bothBbp.BBPPAggr = true;
        TKilpailija onlyC = bothBbp;
        onlyC.BBPPAggr = false;
        // Here the expected record differs from the placed one: after showing, the slot holds C
        // only. isModified stays false all the same.
        QTest::newRow("both BBP flags") << bothBbp << onlyC;

        TKilpailija bothSbp = rich;
        bothSbp.SBPCAggr = bothSbp.SBPPAggr = true;
        TKilpailija onlySbpC = bothSbp;
        onlySbpC.SBPPAggr = false;
        QTest::newRow("both SBP flags") << bothSbp << onlySbpC;

        TKilpailija neither = rich;
        neither.BBPCAggr = neither.BBPPAggr = false;
        QTest::newRow("neither BBP flag") << neither << neither;

        // A default record with only a number and a name, as a newly added competitor has.
        TKilpailija fresh;
        fresh.Kilpnumero = 7;
        fresh.Nimi.setText(QStringLiteral("Uusi Urho"));
        QTest::newRow("new competitor") << fresh << fresh;
    }
    void showingLeavesTheRecordAsItWas()
    {
        QFETCH(TKilpailija, record);
        QFETCH(TKilpailija, expected);
        // Slot 1 holds the opposite record, so the first show lands there and every control must
        // change when switching to slot 2.
        const TKilpailija other = otherRecord(1, "Aalto Aapo");
        place(1, other);
        place(2, record);

        entry().show();
        QCOMPARE(entry().SyottoPaikka(), 1);
        verifyShows(other);
        pick(record.Nimi.text());
        QCOMPARE(entry().SyottoPaikka(), 2);
        verifyShows(expected);
        // verifyShows can fail only inside itself, so return here instead of stacking further
        // failures on a wrong screen.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(match().Kilpailijat[2] == expected);
        // The competitor left behind must also be untouched.
        QVERIFY(match().Kilpailijat[1] == other);

        // Back and forth once more: still nothing changes.
        pick(other.Nimi.text());
        verifyShows(other);
        pick(record.Nimi.text());
        verifyShows(expected);
        QVERIFY(match().Kilpailijat[1] == other);
        QVERIFY(match().Kilpailijat[2] == expected);
        // Showing and switching competitors never marks the match as modified.
        QVERIFY(!match().isModified());
    }

    void newCompetitorShowsDefaults()
    {
        place(1, otherRecord(1, "Aalto Aapo"));
        entry().show();
        QWidget *w = &entry();
        // Creating a competitor in the new-competitor window moves the entry window to that
        // competitor, in slot 2, the slot after the one in use.
        m_app->windows().uusiKilpailija->show();
        m_app->windows().uusiKilpailija->nameEdit()->setText(QStringLiteral("Uusi Urho"));
        m_app->windows().uusiKilpailija->createCompetitor();

        QCOMPARE(entry().SyottoPaikka(), 2);
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            QVERIFY(!participationBox(w, d)->isChecked());
            QRadioButton *intButton = classButton(w, d, classes::Int);
            // Every row starts on Int, with the button checked but disabled, since no row is on
            // yet.
            QVERIFY(intButton->isChecked());
            QVERIFY(!intButton->isEnabled());
        }
        // Both aggregate pairs start on P.
        QVERIFY(control<QRadioButton>(w, "BBPPAggrRadio")->isChecked());
        QVERIFY(control<QRadioButton>(w, "SBPPAggrRadio")->isChecked());
    }

    void firstShowingStepsOverAFreeSlot_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("expectedSlot");
        QTest::addColumn<QString>("expectedName");

        // A slot counts as free by its number: number 0 is skipped even when a name is set. E.g.
        // slots with numbers {0, 2} start on slot 2.
        QTest::newRow("first slot free")
            << QStringList{"", "Berg Bo"} << QList<int>{0, 2} << 2 << "Berg Bo";
        QTest::newRow("named slot without number")
            << QStringList{"Aalto Aapo", "Berg Bo"} << QList<int>{0, 2} << 2 << "Berg Bo";
        // With numbers {0, 0, 3}, showing moves one slot only and lands on slot 2, which is empty.
        // It does not search on to slot 3.
        QTest::newRow("one step only")
            << QStringList{"", "", "Cedar Cid"} << QList<int>{0, 0, 3} << 2 << "";
        // When slot 1 has a number, showing stays there.
        QTest::newRow("first slot used")
            << QStringList{"Aalto Aapo", "Berg Bo"} << QList<int>{1, 2} << 1 << "Aalto Aapo";
    }
    void firstShowingStepsOverAFreeSlot()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, numbers);
        QFETCH(int, expectedSlot);
        QFETCH(QString, expectedName);
        for (int i = 0; i < names.size(); ++i) {
            TKilpailija k;
            k.Nimi.setText(names[i]);
            k.Kilpnumero = numbers[i];
            place(i + 1, k);
        }
        // A copy of all slots, to prove that showing writes nothing into any of them.
        const auto before = match().Kilpailijat;

        entry().show();
        QCOMPARE(entry().SyottoPaikka(), expectedSlot);
        QCOMPARE(entry().shownName(), expectedName);
        QCOMPARE(entry().showsCompetitor(), !expectedName.isEmpty());
        // On a free slot nothing can be edited, the name texts included.
        QWidget *w = &entry();
        // On an empty slot the participation box, the aggregate radio and the KilpaKorjausNappi
        // button are disabled; with a competitor they are enabled.
        QCOMPARE(participationBox(w, 1)->isEnabled(), !expectedName.isEmpty());
        QCOMPARE(control<QRadioButton>(w, "BBPPAggrRadio")->isEnabled(), !expectedName.isEmpty());
        QCOMPARE(control<QPushButton>(w, "KilpaKorjausNappi")->isEnabled(),
                 !expectedName.isEmpty());
        QVERIFY(match().Kilpailijat == before);
    }

    void uncheckingARowDisablesItAndKeepsItsTexts_data()
    {
        QTest::addColumn<int>("d");
        // The rows come from different frames, one without a caliber, the specially named FPPAS
        // box, and APP.
        QTest::newRow("BBRS") << 13;
        QTest::newRow("SBPR, no caliber") << 6;
        QTest::newRow("FPPAS") << 12;
        QTest::newRow("APP") << 17;
    }
    void uncheckingARowDisablesItAndKeepsItsTexts()
    {
        QFETCH(int, d);
        TKilpailija k = richRecord(1, "Aalto Aapo");
        k.Lajit[d] = true;
        // The row starts on, with Eiluok chosen, so the check after unchecking can see that the
        // button keeps its state while disabled.
        k.Luokka[d] = FixedText<6>(classes::Eiluok);
        place(1, k);
        entry().show();
        QWidget *w = &entry();
        QCheckBox *box = participationBox(w, d);
        QVERIFY(box->isChecked());

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        TKilpailija expected = k;
        expected.Lajit[d] = false;
        // Only the participation flag changes: the class and gun texts stay in the record.
        QVERIFY(match().Kilpailijat[1] == expected);
        for (std::string_view text : allowedClasses(d))
            QVERIFY(!classButton(w, d, text)->isEnabled());
        QVERIFY(classButton(w, d, classes::Eiluok)->isChecked());
        QVERIFY(!gunEdit(w, d, "Ase")->isEnabled());
        QVERIFY(!gunEdit(w, d, "Malli")->isEnabled());
        if (discipline(d).hasCaliber())
            QVERIFY(!gunEdit(w, d, "Kaliiperi")->isEnabled());

        QTest::mouseClick(box, Qt::LeftButton);
        // Checking the box again gives back exactly the original record.
        QVERIFY(match().Kilpailijat[1] == k);
        for (std::string_view text : allowedClasses(d))
            QVERIFY(classButton(w, d, text)->isEnabled());
        QVERIFY(gunEdit(w, d, "Malli")->isEnabled());
    }

    void classButtonStoresItsText_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("BBPS No Class") << 4 << "BBPSEiluok" << QByteArray("Eiluok");
        QTest::newRow("BBRS Master") << 13 << "BBRSMaster" << QByteArray("Master");
        // Discipline 18's box shows "ARP", but its controls are named by the code SBRSOS.
        QTest::newRow("ARP A") << 18 << "SBRSOSA" << QByteArray("A");
        QTest::newRow("SBPU Int") << 10 << "SBPUInt" << QByteArray("Int");
    }
    void classButtonStoresItsText()
    {
        QFETCH(int, d);
        QFETCH(QString, button);
        QFETCH(QByteArray, expected);
        TKilpailija k = richRecord(1, "Aalto Aapo");
        k.Lajit[d] = true;
        // A text no button stands for: the first click replaces it.
        k.Luokka[d] = FixedText<6>(std::string_view("Xyz"));
        place(1, k);
        entry().show();

        QTest::mouseClick(control<QRadioButton>(&entry(), button), Qt::LeftButton);
        TKilpailija want = k;
        // The class stored is the button's text, e.g. clicking BBRSMaster stores "Master".
        want.Luokka[d] = FixedText<6>(std::string_view(expected.constData()));
        QVERIFY(match().Kilpailijat[1] == want);
        QVERIFY(match().isModified());
        for (std::string_view text : allowedClasses(d))
            QCOMPARE(classButton(&entry(), d, text)->isChecked(), text == expected.constData());
    }

    void gunEditStoresItsFieldCut_data()
    {
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The edit keeps 10 characters: "FeinwerkbauX" (12) is stored as "Feinwerkba".
        QTest::newRow("APP gun, 12 characters") << 17 << "Ase"
                                                << "FeinwerkbauX"
                                                << "Feinwerkba";
        QTest::newRow("ARP model") << 18 << "Malli"
                                   << "800X"
                                   << "800X";
        // Emptying an edit stores an empty text.
        QTest::newRow("BBPR model emptied") << 1 << "Malli"
                                            << ""
                                            << "";
        // ".357 Magnum" has 11 characters and is cut to ".357 Magnu".
        QTest::newRow("FPPAS caliber") << 12 << "Kaliiperi"
                                       << ".357 Magnum"
                                       << ".357 Magnu";
        QTest::newRow("SBRL gun") << 16 << "Ase"
                                  << "Anschutz"
                                  << "Anschutz";
    }
    void gunEditStoresItsFieldCut()
    {
        QFETCH(int, d);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TKilpailija k = richRecord(1, "Aalto Aapo");
        // Every row is turned on so every gun edit is enabled and accepts keys.
        for (DisciplineIndex e = 1; e <= DisciplineCount; ++e)
            k.Lajit[e] = true;
        place(1, k);
        entry().show();

        QLineEdit *lineEdit = gunEdit(&entry(), d, edit.toLatin1().constData());
        typeInto(lineEdit, typed);
        // The edit takes no more than the field keeps: what it shows is stored.
        QCOMPARE(lineEdit->text(), stored);

        TKilpailija want = k;
        GunTexts &gun = want.Aseet[d];
        // Any field name other than Ase or Malli selects the caliber.
        FixedText<10> &field = edit == "Ase"     ? gun.Ase
                               : edit == "Malli" ? gun.Malli
                                                 : gun.Kaliiperi;
        field.setText(stored);
        // Each field is compared first so a failure shows which text differs, before the
        // whole-record check.
        QCOMPARE(match().Kilpailijat[1].Aseet[d].Ase.text(), want.Aseet[d].Ase.text());
        QCOMPARE(match().Kilpailijat[1].Aseet[d].Malli.text(), want.Aseet[d].Malli.text());
        QCOMPARE(match().Kilpailijat[1].Aseet[d].Kaliiperi.text(), want.Aseet[d].Kaliiperi.text());
        QVERIFY(match().Kilpailijat[1] == want);
    }

    void aggregatePairMovesTogether_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("BBP") << "BBP";
        QTest::newRow("SBP") << "SBP";
    }
    void aggregatePairMovesTogether()
    {
        QFETCH(QString, group);
        // A default record with only a number and a name.
        TKilpailija k;
        k.Kilpnumero = 1;
        k.Nimi.setText(QStringLiteral("Aalto Aapo"));
        place(1, k);
        entry().show();
        auto *c = control<QRadioButton>(&entry(), group + "CAggrRadio");
        auto *p = control<QRadioButton>(&entry(), group + "PAggrRadio");
        // The flags are references into the stored slot, so after each click they show the live
        // values.
        const TKilpailija &r = match().Kilpailijat[1];
        const bool &cFlag = group == "BBP" ? r.BBPCAggr : r.SBPCAggr;
        const bool &pFlag = group == "BBP" ? r.BBPPAggr : r.SBPPAggr;

        QTest::mouseClick(c, Qt::LeftButton);
        // Clicking C clears P, in the window and in the record.
        QVERIFY(c->isChecked() && !p->isChecked());
        QVERIFY(cFlag && !pFlag);
        QTest::mouseClick(p, Qt::LeftButton);
        // Clicking P clears C again.
        QVERIFY(!cFlag && pFlag);
        // The other pair keeps Production.
        QVERIFY(group == "BBP" ? (r.SBPPAggr && !r.SBPCAggr) : (r.BBPPAggr && !r.BBPCAggr));
    }

    void pickListChoosesTheCompetitor()
    {
        TKilpailija a = otherRecord(1, "Ahven Aa");
        TKilpailija m = otherRecord(2, "Mänty Mm");
        place(1, a);
        place(2, m);
        entry().show();
        PickListCombo *combo = entry().competitorPick();
        // The pick list lists the names in slot order.
        QCOMPARE(combo->names(), (QStringList{"Ahven Aa", "Mänty Mm"}));
        QCheckBox *bbpr = participationBox(&entry(), 1);

        pick(QStringLiteral("Mänty Mm"));
        QCOMPARE(entry().SyottoPaikka(), 2);
        QCOMPARE(entry().shownName(), QStringLiteral("Mänty Mm"));

        // A partly typed name, or one in other letter case, keeps Mänty current.
        for (const QString &text : {QStringLiteral("Ahv"), QStringLiteral("ahven aa")}) {
            // A partial name or a name in another case stays as typed, but changes neither the
            // slot nor the shown competitor.
            combo->setEditText(text);
            QCOMPARE(combo->currentText(), text);
            QCOMPARE(entry().SyottoPaikka(), 2);
            QCOMPARE(entry().shownName(), QStringLiteral("Mänty Mm"));
        }
        // The next edit goes to Mänty in slot 2, and slot 1 is left as it was.
        QTest::mouseClick(bbpr, Qt::LeftButton);
        QVERIFY(match().Kilpailijat[2].Lajit[1]);
        QVERIFY(match().Kilpailijat[1] == a);

        // An emptied text: no competitor, nothing to edit.
        combo->setEditText(QString());
        // An empty text selects slot 0.
        QCOMPARE(entry().SyottoPaikka(), 0);
        QCOMPARE(entry().shownName(), QString());
        QVERIFY(!entry().showsCompetitor());
        // With no competitor, the row controls are disabled and unchecked.
        QVERIFY(!bbpr->isEnabled());
        QVERIFY(!bbpr->isChecked());
        QVERIFY(!control<QPushButton>(&entry(), "KilpaKorjausNappi")->isEnabled());

        // The whole name, also typed past the capacity of a name.
        combo->setEditText(QStringLiteral("Ahven Aa"));
        QCOMPARE(entry().SyottoPaikka(), 1);
        combo->setEditText(QString());
        // The stored name has 25 characters; the text typed next has one more ("…Pekka").
        TKilpailija longName = otherRecord(3, "Koivu-Kuusinen Kalle-Pekk");
        place(3, longName);
        combo->setEditText(QStringLiteral("Koivu-Kuusinen Kalle-Pekka"));
        QCOMPARE(entry().SyottoPaikka(), 3);
        // The longer text still selects slot 3, and the box is cut back to the stored 25-character
        // name.
        QCOMPARE(combo->currentText(), QStringLiteral("Koivu-Kuusinen Kalle-Pekk"));
        QVERIFY(match().Kilpailijat[1] == a);
        QVERIFY(match().Kilpailijat[3] == longName);
    }

    // A prefix typed into the name box offers the names in a popup list and
    // keeps the competitor on screen; only a name chosen from the list
    // (Enter on it, or a click) makes that competitor current.
    void typedNameIsChosenFromAPopup_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("click") << true;
    }
    void typedNameIsChosenFromAPopup()
    {
        QFETCH(bool, byClick);
        place(1, otherRecord(1, "Aalto Aa"));
        place(2, otherRecord(2, "Pitkänen Päivi"));
        place(3, otherRecord(3, "Pitkä Pekka"));
        entry().show();
        // The window must be active for the key events and the completer popup to work.
        entry().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry()));
        PickListCombo *combo = entry().competitorPick();
        combo->setFocus(Qt::TabFocusReason);
        // Selecting all first makes the typed prefix replace the current name.
        combo->lineEdit()->selectAll();

        // "Pit" is a prefix of two names, Pitkänen Päivi and Pitkä Pekka, but not of Aalto Aa.
        QTest::keyClicks(combo, "Pit");
        QCOMPARE(combo->currentText(), QStringLiteral("Pit"));
        // Typing alone leaves slot 1 current.
        QCOMPARE(entry().SyottoPaikka(), 1);
        QCOMPARE(entry().shownName(), QStringLiteral("Aalto Aa"));
        QAbstractItemView *popup = combo->completer()->popup();
        // The popup opens asynchronously, so the check waits for it.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 2);

        // Moving through the list is no choice yet.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(entry().SyottoPaikka(), 1);
        const QModelIndex second = popup->currentIndex();
        // After two Downs, the current row is the one for Pitkänen Päivi.
        QCOMPARE(second.data().toString(), QStringLiteral("Pitkänen Päivi"));
        if (byClick) {
            // The click lands at the centre of that row, in viewport coordinates.
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                              popup->visualRect(second).center());
        } else {
            QTest::keyClick(popup, Qt::Key_Return);
        }
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("Pitkänen Päivi"));
        QCOMPARE(entry().SyottoPaikka(), 2);
        QCOMPARE(entry().shownName(), QStringLiteral("Pitkänen Päivi"));
        // Choosing another competitor leaves slot 1's record untouched.
        QVERIFY(match().Kilpailijat[1] == otherRecord(1, "Aalto Aa"));
    }

    // Tab reaches a discipline row on its selected class button, and the
    // arrow keys move the class along the row, storing each class chosen.
    void arrowsChangeTheClassOfARow()
    {
        TKilpailija k = otherRecord(1, "Aalto Aa");
        k.Lajit[1] = true;
        // Row 1 starts on A and row 13 on Master, both rows on.
        k.Luokka[1] = FixedText<6>(classes::A);
        k.Lajit[13] = true;
        k.Luokka[13] = FixedText<6>(classes::Master);
        place(1, k);
        entry().show();
        entry().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry()));

        struct Step {
            // Each step gives the key pressed and the class that must then be focused, checked and
            // stored.
            Qt::Key key;
            std::string_view selected;
        };
        const struct {
            DisciplineIndex d;
            std::string_view start;
            std::vector<Step> steps;
        } rows[] = {
            {1,
             classes::A,
             {{Qt::Key_Right, classes::B},
              {Qt::Key_Right, classes::Eiluok},
              {Qt::Key_Left, classes::B},
              {Qt::Key_Left, classes::A},
              {Qt::Key_Left, classes::Int}}},
            {13, classes::Master, {{Qt::Key_Right, classes::A}, {Qt::Key_Left, classes::Master}}},
        };
        for (const auto &r : rows) {
            const QByteArray where = code(r.d).toLatin1();
            // Focus starts on the row's box. Tab must then go to the checked class button, not to
            // the row's first button.
            participationBox(&entry(), r.d)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == classButton(&entry(), r.d, r.start), where);
            for (const Step &step : r.steps) {
                QTest::keyClick(QApplication::focusWidget(), step.key);
                QRadioButton *button = classButton(&entry(), r.d, step.selected);
                QVERIFY2(QApplication::focusWidget() == button, where);
                QVERIFY2(button->isChecked(), where);
                // Each arrow stores its class at once, with no separate confirmation.
                QVERIFY2(match().Kilpailijat[1].Luokka[r.d] == step.selected, where);
            }
            // From the class the next Tab goes on to the gun.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Tab from the class goes to the gun edit, skipping the row's other class buttons.
            QVERIFY2(QApplication::focusWidget() == gunEdit(&entry(), r.d, "Ase"), where);
        }
    }

    // On a small screen the discipline frames scroll: Tab brings the control
    // it reaches into view.
    void framesScrollToTheFocusedRow()
    {
        TKilpailija k = otherRecord(1, "Aalto Aa");
        k.Lajit[14] = true;
        place(1, k);
        entry().show();
        // A 400-pixel height at the minimum width leaves the bottom frame out of view.
        entry().resize(entry().minimumSizeHint().width(), 400);
        entry().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry()));
        // The window must really have taken the height, or the next check would prove nothing.
        QCOMPARE(entry().height(), 400);
        QCheckBox *last = participationBox(&entry(), 14);
        // Row 14's box, the last row on the screen, starts fully hidden.
        QVERIFY(last->visibleRegion().isEmpty());
        participationBox(&entry(), 13)->setFocus(Qt::TabFocusReason);
        // Row 13 is off in otherRecord (13 is not a multiple of 3), so its buttons and edits are
        // disabled. Tab from its box goes straight to row 14's box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
        QVERIFY(!last->visibleRegion().isEmpty());
        // The box is scrolled fully into view, not just partly.
        QCOMPARE(last->visibleRegion().boundingRect(), last->rect());
    }

    void everyEditSetsModified_data()
    {
        QTest::addColumn<QString>("controlName");
        // One control of each kind: a box, a class button, a gun edit and an aggregate radio.
        QTest::newRow("participation") << "BBPR";
        QTest::newRow("class") << "SBRLA";
        QTest::newRow("gun") << "FPPAse";
        QTest::newRow("aggregate") << "SBPCAggrRadio";
    }
    void everyEditSetsModified()
    {
        QFETCH(QString, controlName);
        TKilpailija k;
        k.Kilpnumero = 1;
        k.Nimi.setText(QStringLiteral("Aalto Aapo"));
        // Every row is turned on so every control is enabled.
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
            k.Lajit[d] = true;
        place(1, k);
        entry().show();
        QVERIFY(!match().isModified());

        QWidget *target = control<QWidget>(&entry(), controlName);
        // Line edits are typed into; every other control is clicked.
        if (auto *edit = qobject_cast<QLineEdit *>(target))
            typeInto(edit, QStringLiteral("S&W"));
        else
            QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(match().Kilpailijat[1] != k);
        QVERIFY(match().isModified());
    }

    void closeRecomputesAndHides_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("recomputes");
        QTest::newRow("Close") << "button" << true;
        QTest::newRow("Esc") << "escape" << true;
        // All three ways of closing recompute.
        QTest::newRow("window frame") << "frame" << true;
    }
    void closeRecomputesAndHides()
    {
        QFETCH(QString, how);
        QFETCH(bool, recomputes);
        place(1, richRecord(1, "Aalto Aapo"));
        entry().show();
        // richRecord leaves discipline 3 off (3 is a multiple of 3), so this click turns it on.
        QTest::mouseClick(participationBox(&entry(), 3), Qt::LeftButton);
        QVERIFY(match().Kilpailijat[1].Lajit[3]);
        // Clearing the flag shows that closing itself leaves it clear.
        match().setModified(false);

        if (how == "button")
            QTest::mouseClick(control<QPushButton>(&entry(), "LopetaSyotto"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(gunEdit(&entry(), 1, "Ase"), Qt::Key_Escape);
        else
            entry().close();

        QVERIFY(!entry().isVisible());
        QVERIFY(!match().isModified());
        const std::vector<OverviewRow> &overview = m_app->results().overview;
        // One competitor gives one overview row after recomputing.
        QCOMPARE(overview.size(), recomputes ? std::size_t(1) : std::size_t(0));
        if (recomputes)
            QVERIFY(overview.front().disciplines.startsWith(QStringLiteral("BBPR BBPC BBPP ")));
        // The record keeps every change either way.
        QVERIFY(match().Kilpailijat[1].Lajit[3]);
    }

    void showingAgainStartsAtTheFirstSlot()
    {
        place(1, otherRecord(1, "Aalto Aapo"));
        place(2, otherRecord(2, "Berg Bo"));
        entry().show();
        pick(QStringLiteral("Berg Bo"));
        entry().close();
        entry().show();
        // After picking slot 2 and closing, the next show starts again at slot 1.
        QCOMPARE(entry().SyottoPaikka(), 1);
        QCOMPARE(entry().competitorPick()->currentText(), QStringLiteral("Aalto Aapo"));
    }

private:
    // Members are destroyed in reverse order, so the app still goes before the prompts it holds a
    // reference to.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

QTEST_MAIN(TestKilpSyotto)
#include "tst_kilpsyotto.moc"
