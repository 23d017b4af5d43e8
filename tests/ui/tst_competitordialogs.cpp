// The new- and edit-competitor dialogs: what they store, what they refuse,
// the pick lists they keep in step and what the entry window shows after.
#include "model/match.h"
#include "model/picklists.h"
#include "scriptedprompts.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace karvio;

namespace {

// Expected prompt texts, compared word for word with what ScriptedPrompts records. The
// new-competitor dialog refuses in English and the edit dialog in Finnish, so each dialog's
// refusals are checked against its own wording here.
const QString FullRegistry = QStringLiteral("Kilpailijarekisteri täynnä!?! (Max. 500).");
const QString InvalidNew = QStringLiteral("Name is not valid.");
const QString InUse = QStringLiteral("This name is already in use");
const QString InvalidEdit = QStringLiteral("Nimi ei ole kelvollinen.");
const QString TakenEdit = QStringLiteral("Tällä nimellä on jo kilpailija.");

// Looks a child up by object name and type. A missing or differently typed control ends the whole
// run with qFatal, because QVERIFY cannot be used in a function that has to return a pointer.
template <typename T> T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Replaces the text as a user does, key by key. Letters beyond ASCII go as
// text-only key events, which QTest::keyClicks cannot send.
void retype(QLineEdit *edit, const QString &text)
{
    // Ctrl+A then Delete clears whatever the box already held, so the new text replaces the old
    // rather than adding to it.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Each character is sent one at a time. Characters the edit's maxLength cannot hold are
    // dropped by the box itself, which is what the closing comparison expects.
    for (QChar c : text) {
        // Below 0x80 a character maps to an ordinary key click. Letters such as ä, Ö or Å take the
        // text-only branch.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The box takes no more than the name field keeps.
    QCOMPARE(edit->text(), text.left(edit->maxLength()));
}

} // namespace

// init() gives every test slot a fresh KarvioApp, wired to fresh ScriptedPrompts. Counters, pick
// lists, slots and the modified flag therefore start from an empty match in each test.
class TestCompetitorDialogs : public QObject
{
    Q_OBJECT

private:
    // These shortcuts look the match and windows up on every call, so they keep working after
    // init() has replaced the application.
    Match &match() { return m_app->match(); }
    TKilpSyotto &entry() { return *m_app->windows().kilpSyotto; }
    TUusiKilpailija &newDialog() { return *m_app->windows().uusiKilpailija; }
    TKilpKorjaus &editDialog() { return *m_app->windows().kilpKorjaus; }
    // Names offered by the entry window's competitor pick list. resultsNames() reads the results
    // window's list, and tests compare the two to check that both are kept in step.
    QStringList entryNames() { return entry().competitorPick()->names(); }
    QStringList resultsNames()
    {
        return m_app->windows().tulostenLisays->competitorPick()->names();
    }
    // The text of every recorded prompt, in the order asked. For a file dialog this would be its
    // title, since ScriptedPrompts stores options.title there.
    QStringList messages() const
    {
        QStringList out;
        for (const ScriptedPrompts::Asked &a : m_prompts->asked)
            out.append(a.text);
        return out;
    }

    // Types a competitor into the new-competitor dialog and confirms.
    void addThroughDialog(const QString &name, const QString &club = QString(),
                          const QString &nationality = QString())
    {
        // The dialog is shown first because several tests check whether OK hides it or leaves it
        // open. The texts are set in one step, and the OK click then runs the dialog's own store
        // path, refusals included.
        newDialog().show();
        newDialog().nameEdit()->setText(name);
        newDialog().clubCombo()->setEditText(club);
        newDialog().nationalityCombo()->setEditText(nationality);
        QTest::mouseClick(control<QPushButton>(&newDialog(), "OK"), Qt::LeftButton);
    }

    // Opens the edit dialog on the competitor the entry window shows.
    void openEdit()
    {
        // Showing the dialog loads the slot the entry window stands on:
        // editWithTheNameUntouchedStoresTheClub edits slot 2 this way. A failing QVERIFY here
        // returns only from this helper.
        editDialog().show();
        QVERIFY(editDialog().isVisible());
    }

    // Three competitors, the entry window open on the second.
    void threeCompetitors()
    {
        // The three competitors fill slots 1 to 3 in the order added. Setting the pick list's text
        // to the second name moves the entry window onto slot 2.
        entry().show();
        addThroughDialog(QStringLiteral("Virtanen Juha"), QStringLiteral("PSA"),
                         QStringLiteral("FIN"));
        addThroughDialog(QStringLiteral("Mäkelä Sari"), QStringLiteral("LS&PK"),
                         QStringLiteral("FIN"));
        addThroughDialog(QStringLiteral("Öhman Åke"), QStringLiteral("SWC"), QStringLiteral("SWE"));
        entry().competitorPick()->setEditText(QStringLiteral("Mäkelä Sari"));
        QCOMPARE(entry().SyottoPaikka(), 2);
        // Prompts and the modified flag are reset so that each test measures only what it does
        // itself.
        m_prompts->clear();
        match().setModified(false);
    }

private Q_SLOTS:
    void init()
    {
        // The expected pick lists follow Finnish order, with Öhman Åke placed after Virtanen Juha.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
        // Keeps hiding the last visible window from quitting the application while tests still
        // need it.
        QApplication::setQuitOnLastWindowClosed(false);
        // The prompts are made before the app because KarvioApp is given a reference to them.
        // cleanup() destroys them in reverse order, so the app never outlives its prompts.
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_app = std::make_unique<KarvioApp>(*m_prompts);
    }
    void cleanup()
    {
        m_app.reset();
        m_prompts.reset();
    }

    void dialogsOfferClubsAndNationalities()
    {
        // One loop checks both dialogs. Only the club combo's object name differs between them.
        for (QWidget *dialog :
             {static_cast<QWidget *>(&newDialog()), static_cast<QWidget *>(&editDialog())}) {
            const QString clubName =
                dialog == &newDialog() ? QStringLiteral("Seura") : QStringLiteral("SeuraCombo");
            auto *clubs = control<QComboBox>(dialog, clubName);
            auto *nations = control<QComboBox>(dialog, "Kansallisuus");
            QStringList offered;
            for (int i = 0; i < clubs->count(); ++i)
                offered.append(clubs->itemText(i));
            // Both combos must offer exactly the shared lists, in the same order, stay editable,
            // and start with no club text.
            QCOMPARE(offered, clubList());
            offered.clear();
            for (int i = 0; i < nations->count(); ++i)
                offered.append(nations->itemText(i));
            QCOMPARE(offered, nationalityList());
            QVERIFY(clubs->isEditable() && nations->isEditable());
            QCOMPARE(clubs->currentText(), QString());
        }
        QCOMPARE(control<QLabel>(&newDialog(), "Label4")->text(),
                 QStringLiteral("Muodossa: Sukunimi Etunimi"));
        QCOMPARE(newDialog().windowTitle(), QStringLiteral("New Competitor"));
        QCOMPARE(editDialog().windowTitle(), QStringLiteral("Edit Competitor"));
    }

    void newCompetitorsGetNumbersAndJoinBothPickLists()
    {
        entry().show();
        addThroughDialog(QStringLiteral("Virtanen Juha"), QStringLiteral("PSA"),
                         QStringLiteral("FIN"));
        QVERIFY(!newDialog().isVisible());
        QVERIFY(match().isModified());
        // Slots are indexed from 1: the first competitor lands in slot 1 and takes number 1.
        QCOMPARE(match().Kilpailijat[1].Kilpnumero, 1);
        QCOMPARE(match().Kilpailijat[1].Seura.text(), QStringLiteral("PSA"));
        QCOMPARE(match().Kilpailijat[1].Maa.text(), QStringLiteral("FIN"));
        // The name is emptied for the next shooter; club and nationality stay.
        QCOMPARE(newDialog().nameEdit()->text(), QString());
        QCOMPARE(newDialog().clubCombo()->currentText(), QStringLiteral("PSA"));

        // A team created in between takes a number too.
        match().createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"), {}, {}, {});
        addThroughDialog(QStringLiteral("Aalto Aapo"));
        QCOMPARE(match().Kilpailijat[2].Kilpnumero, 3);
        QCOMPARE(match().KilpNumeroLaskuri, 3);
        // Pick lists are sorted by name, not by slot, so Aalto Aapo in slot 2 comes first.
        QCOMPARE(entryNames(), (QStringList{"Aalto Aapo", "Virtanen Juha"}));
        QCOMPARE(resultsNames(), entryNames());
        // After storing, the entry window moves to the new competitor's slot.
        QCOMPARE(entry().SyottoPaikka(), 2);
        QCOMPARE(entry().shownName(), QStringLiteral("Aalto Aapo"));
        // A successful add asks nothing at all.
        QVERIFY(m_prompts->asked.isEmpty());
    }

    void newCompetitorInALowerSlotShowsTheLastSlot()
    {
        entry().show();
        for (const char *name : {"Aalto Aapo", "Berg Bo", "Cedar Cid"})
            addThroughDialog(QString::fromLatin1(name));
        // Removing the middle competitor frees slot 2 while slot 3 stays in use.
        match().removeCompetitor(2);
        addThroughDialog(QStringLiteral("Dahl Dan"));
        QCOMPARE(match().Kilpailijat[2].Nimi.text(), QStringLiteral("Dahl Dan"));
        // The freed slot is reused, but the number is not: Dahl Dan takes 4, the next number from
        // the counter.
        QCOMPARE(match().Kilpailijat[2].Kilpnumero, 4);
        // The entry window ends on slot 3, the last one used, rather than on slot 2 that was just
        // filled.
        QCOMPARE(entry().SyottoPaikka(), 3);
        QCOMPARE(entry().shownName(), QStringLiteral("Cedar Cid"));
    }

    void textsAreCutToTheirFields()
    {
        entry().show();
        // The name is 28 characters, the club 12 and the nationality 4.
        addThroughDialog(QStringLiteral("Koivu-Kuusinen Kalle-Pekka Ö"),
                         QStringLiteral("Pohjois-Savo"), QStringLiteral("FINX"));
        const TKilpailija &k = match().Kilpailijat[1];
        // Each text is cut to its field: the name to 25 characters ("Koivu-Kuusinen" 14, a space,
        // "Kalle-Pekk" 10), the club to 10 and the nationality to 3.
        QCOMPARE(k.Nimi.text(), QStringLiteral("Koivu-Kuusinen Kalle-Pekk"));
        QCOMPARE(k.Seura.text(), QStringLiteral("Pohjois-Sa"));
        QCOMPARE(k.Maa.text(), QStringLiteral("FIN"));
        // The pick lists hold the name as stored, so it finds the competitor.
        QCOMPARE(entryNames(), QStringList{"Koivu-Kuusinen Kalle-Pekk"});
        QCOMPARE(resultsNames(), entryNames());
    }

    void newCompetitorRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << InvalidNew;
        QTest::newRow("same name") << "Virtanen Juha" << InUse;
        // This 26-character name, cut to 25, equals the stored "Koivu-Kuusinen Kalle-Pekk", so it
        // counts as a duplicate.
        QTest::newRow("same first 25 characters") << "Koivu-Kuusinen Kalle-Pekka" << InUse;
        // The name comparison is case-sensitive, so a name differing only in letter case is
        // accepted. An empty message marks a row where the add must succeed.
        QTest::newRow("other letter case") << "virtanen juha" << QString();
    }
    void newCompetitorRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        entry().show();
        addThroughDialog(QStringLiteral("Virtanen Juha"));
        addThroughDialog(QStringLiteral("Koivu-Kuusinen Kalle-Pekk"));
        m_prompts->clear();
        // The whole registry is copied so that a refusal can be shown to change no slot at all.
        const auto before = match().Kilpailijat;

        addThroughDialog(typed, QStringLiteral("SA"));
        // In the accepted case the new name lands in slot 3 and both pick lists grow to three.
        if (message.isEmpty()) {
            QVERIFY(m_prompts->asked.isEmpty());
            QCOMPARE(match().Kilpailijat[3].Nimi.text(), typed);
            QCOMPARE(entryNames().size(), 3);
            return;
        }
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(m_prompts->kinds(), QStringList{"information"});
        // Nothing stored, and the dialog stays open with what was typed.
        QVERIFY(match().Kilpailijat == before);
        // A refused add draws no number, so the counter stays at 2.
        QCOMPARE(match().KilpNumeroLaskuri, 2);
        QVERIFY(newDialog().isVisible());
        // The box still shows what setText kept of the typed name, at most its first 25
        // characters.
        QCOMPARE(newDialog().nameEdit()->text(), typed.left(25));
        QCOMPARE(entryNames().size(), 2);
    }

    void fullRegistryRefusesAndCloses()
    {
        // The registry is filled through the model directly, bypassing the dialog, up to
        // Match::MaxCompetitors.
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot)
            match().createCompetitor(QStringLiteral("Ampuja %1").arg(slot), {}, {});
        match().setModified(false);
        const auto before = match().Kilpailijat;
        addThroughDialog(QStringLiteral("Viimeinen Ville"));
        QCOMPARE(messages(), QStringList{FullRegistry});
        // Unlike a refused name, a full registry also closes the dialog.
        QVERIFY(!newDialog().isVisible());
        QVERIFY(match().Kilpailijat == before);
        // No number is drawn, and the modified flag stays as it was reset.
        QCOMPARE(match().KilpNumeroLaskuri, 500);
        QVERIFY(!match().isModified());
    }

    // A match whose numbers have reached the last one given (from a file)
    // takes no new competitor, as a full registry takes none.
    void noNumberLeftRefusesAndCloses()
    {
        match().createCompetitor(QStringLiteral("Virtanen Juha"), {}, {});
        // The counter stays at 1 while the stored number is set to Match::MaxNumber. The refusal
        // therefore has to come from the numbers held in the registry, not from the counter alone.
        match().Kilpailijat[1].Kilpnumero = Match::MaxNumber;
        match().setModified(false);
        const auto before = match().Kilpailijat;
        addThroughDialog(QStringLiteral("Viimeinen Ville"));
        QCOMPARE(messages(),
                 QStringList{"No competitor number is left: numbers go up to 999999999."});
        QVERIFY(!newDialog().isVisible());
        QVERIFY(match().Kilpailijat == before);
        // The refusal leaves the counter untouched.
        QCOMPARE(match().KilpNumeroLaskuri, 1);
        QVERIFY(!match().isModified());
    }

    void keyboardAloneRegistersAShooter()
    {
        entry().show();
        QTest::mouseClick(control<QPushButton>(&entry(), "UusKilpailijaNappi"), Qt::LeftButton);
        QVERIFY(newDialog().isVisible());
        // The dialog must be the active window before QApplication::focusWidget() reports its
        // controls.
        QVERIFY(QTest::qWaitForWindowActive(&newDialog()));
        QLineEdit *name = newDialog().nameEdit();
        // Focus starts in the name box, and Tab then moves on to the club and then the
        // nationality. Only ASCII is typed here, which QTest::keyClicks can send.
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "Berg Bo");
        QTest::keyClick(name, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "OMAS");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "SWE");
        // Return triggers the dialog's default button, which stores the competitor and closes the
        // dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!newDialog().isVisible());
        const TKilpailija &k = match().Kilpailijat[1];
        QCOMPARE(k.Nimi.text(), QStringLiteral("Berg Bo"));
        QCOMPARE(k.Seura.text(), QStringLiteral("OMAS"));
        QCOMPARE(k.Maa.text(), QStringLiteral("SWE"));
        QCOMPARE(entry().shownName(), QStringLiteral("Berg Bo"));
    }

    void newDialogWorksWhileTheEntryWindowIsModal()
    {
        // The tool bar opens the entry window modally; "New" opens a modeless
        // dialog that must still take the mouse.
        bool created = false;
        // openCompetitorEntry() blocks in the modal entry window's own event loop. This zero-delay
        // timer therefore runs its checks inside that loop.
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(control<QPushButton>(&entry(), "UusKilpailijaNappi"), Qt::LeftButton);
            QVERIFY(newDialog().isVisible());
            newDialog().nameEdit()->setText(QStringLiteral("Berg Bo"));
            QWindow *window = newDialog().windowHandle();
            QVERIFY(window);
            QPushButton *ok = control<QPushButton>(&newDialog(), "OK");
            // Through the window system, where a blocked window loses its clicks.
            QTest::mouseClick(window, Qt::LeftButton, {},
                              ok->mapTo(&newDialog(), ok->rect().center()));
            // The result is kept in a flag because a QVERIFY inside the lambda returns only from
            // the lambda.
            created = match().Kilpailijat[1].Nimi.text() == QStringLiteral("Berg Bo");
            // Ending the entry window closes its modal loop, so openCompetitorEntry() returns and
            // the check below runs.
            entry().finishEntry();
        });
        m_app->mainWindow().openCompetitorEntry();
        QVERIFY(created);
    }

    void editStoresTheThreeTexts()
    {
        threeCompetitors();
        // Opened through the entry window's Edit button, modally.
        bool checked = false;
        // The Edit button opens the dialog modally, so the dialog is driven from a timer inside
        // its loop, and clicking OK ends that loop.
        QTimer::singleShot(0, this, [&] {
            QVERIFY(editDialog().isVisible());
            QCOMPARE(editDialog().KorjausPaikka(), 2);
            // Both labels show the competitor number, 2, which here equals the slot.
            QCOMPARE(control<QLabel>(&editDialog(), "KilpNumero")->text(), QStringLiteral("2"));
            QCOMPARE(control<QLabel>(&editDialog(), "Label4")->text(), QStringLiteral("2"));
            QCOMPARE(editDialog().nameEdit()->text(), QStringLiteral("Mäkelä Sari"));
            QCOMPARE(editDialog().clubCombo()->currentText(), QStringLiteral("LS&PK"));
            QCOMPARE(editDialog().nationalityCombo()->currentText(), QStringLiteral("FIN"));
            // The 28-character ASCII name is typed key by key. Club and nationality are set
            // directly.
            retype(editDialog().nameEdit(), QStringLiteral("Makela Sari-Anneli Katariina"));
            editDialog().clubCombo()->setEditText(QStringLiteral("Pohjois-Savo"));
            editDialog().nationalityCombo()->setEditText(QStringLiteral("SWEDEN"));
            QTest::mouseClick(control<QPushButton>(&editDialog(), "OK"), Qt::LeftButton);
            checked = true;
        });
        QTest::mouseClick(control<QPushButton>(&entry(), "KilpaKorjausNappi"), Qt::LeftButton);
        QVERIFY(checked);
        QVERIFY(!editDialog().isVisible());

        const TKilpailija &k = match().Kilpailijat[2];
        QCOMPARE(k.Kilpnumero, 2);
        // Stored texts are cut as on adding: the name to its first 25 characters, "Pohjois-Savo"
        // to "Pohjois-Sa", and "SWEDEN" to "SWE".
        QCOMPARE(k.Nimi.text(), QStringLiteral("Makela Sari-Anneli Katari"));
        QCOMPARE(k.Seura.text(), QStringLiteral("Pohjois-Sa"));
        QCOMPARE(k.Maa.text(), QStringLiteral("SWE"));
        // Both pick lists drop the old name and take the new one, sorted again.
        const QStringList expected{"Makela Sari-Anneli Katari", "Virtanen Juha", "Öhman Åke"};
        QCOMPARE(entryNames(), expected);
        QCOMPARE(resultsNames(), expected);
        QCOMPARE(entry().shownName(), QStringLiteral("Makela Sari-Anneli Katari"));
        // The entry window refreshes its club label from the edited competitor.
        QCOMPARE(control<QLabel>(&entry(), "Seura")->text(), QStringLiteral("Pohjois-Sa"));
        QVERIFY(match().isModified());
        // The dialog empties its texts for the next time.
        QCOMPARE(editDialog().nameEdit()->text(), QString());
        QVERIFY(m_prompts->asked.isEmpty());
    }

    void editWithTheNameUntouchedStoresTheClub()
    {
        threeCompetitors();
        openEdit();
        editDialog().clubCombo()->setEditText(QStringLiteral("KuuA"));
        // storeChanges() is called directly, in place of OK.
        editDialog().storeChanges();
        // Retyping the competitor's own name is refused in editRefusals. Leaving the name box
        // untouched instead lets the other texts be stored without a prompt.
        QVERIFY(m_prompts->asked.isEmpty());
        QCOMPARE(match().Kilpailijat[2].Seura.text(), QStringLiteral("KuuA"));
        QCOMPARE(match().Kilpailijat[2].Nimi.text(), QStringLiteral("Mäkelä Sari"));
        // The name is not added to the pick lists a second time.
        QCOMPARE(entryNames().count(QStringLiteral("Mäkelä Sari")), 1);
        QCOMPARE(resultsNames().count(QStringLiteral("Mäkelä Sari")), 1);
        QVERIFY(match().isModified());
    }

    void editRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << InvalidEdit;
        QTest::newRow("own name typed again") << "Mäkelä Sari" << TakenEdit;
        QTest::newRow("another's name") << "Virtanen Juha" << TakenEdit;
        // The 26-character name, cut to 25, collides with the fourth competitor that editRefusals
        // creates.
        QTest::newRow("another's name past 25 characters")
            << "Koivu-Kuusinen Kalle-Pekka" << TakenEdit;
    }
    void editRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        threeCompetitors();
        // The fourth competitor exists only so that the 26-character row has a stored name to
        // collide with.
        match().createCompetitor(QStringLiteral("Koivu-Kuusinen Kalle-Pekk"), {}, {});
        // The snapshot is taken after the fourth competitor is added, so only the edit's own
        // effects are compared.
        const auto before = match().Kilpailijat;
        openEdit();
        retype(editDialog().nameEdit(), typed);
        editDialog().storeChanges();
        QCOMPARE(messages(), QStringList{message});
        // A refused edit leaves the dialog open for another try.
        QVERIFY(editDialog().isVisible());
        QVERIFY(match().Kilpailijat == before);
        QVERIFY(!match().isModified());
        QCOMPARE(entryNames().count(QStringLiteral("Mäkelä Sari")), 1);
    }

    void renameLeavesTeamsAlone()
    {
        threeCompetitors();
        // Mäkelä Sari is given as the team's second member.
        match().createTeam(QStringLiteral("Lahti BBP"), QStringLiteral("BBP"),
                           QStringLiteral("Virtanen Juha"), QStringLiteral("Mäkelä Sari"),
                           QStringLiteral("Öhman Åke"));
        const auto teams = match().Joukkueet;
        openEdit();
        retype(editDialog().nameEdit(), QStringLiteral("Mäkelä-Berg Sari"));
        editDialog().storeChanges();
        QCOMPARE(match().Kilpailijat[2].Nimi.text(), QStringLiteral("Mäkelä-Berg Sari"));
        QVERIFY(match().Joukkueet == teams);
        // The team keeps the old text for its second member. Renaming a competitor does not update
        // team member names.
        QCOMPARE(match().Joukkueet[1].Kilpailija[2].text(), QStringLiteral("Mäkelä Sari"));
    }

    void editRefusesWhenNoCompetitorIsShown()
    {
        entry().show();
        // An empty registry: the entry window stands on a free slot.
        QVERIFY(!entry().showsCompetitor());
        QVERIFY(!control<QPushButton>(&entry(), "KilpaKorjausNappi")->isEnabled());
        openEdit();
        // KorjausPaikka 0 means no slot is being edited, and the remove button is disabled to
        // match.
        QCOMPARE(editDialog().KorjausPaikka(), 0);
        QVERIFY(!control<QPushButton>(&editDialog(), "KilpPoisto")->isEnabled());
        retype(editDialog().nameEdit(), QStringLiteral("Haamu Harri"));
        editDialog().storeChanges();
        // Called directly, removal on no slot neither asks nor changes anything: only the store
        // refusal is recorded.
        editDialog().removeCompetitor();
        QCOMPARE(messages(), QStringList{InvalidEdit});
        // Slot 1 is still the first free one and no slot is in use.
        QCOMPARE(match().VapaaKilpPaikka(), 1);
        QCOMPARE(match().KaytetytPaikat(), 0);
        QVERIFY(entryNames().isEmpty());
        QVERIFY(!match().isModified());
    }

    void removeAsksAndRemoves_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void removeAsksAndRemoves()
    {
        QFETCH(bool, yes);
        threeCompetitors();
        const auto before = match().Kilpailijat;
        openEdit();
        QPushButton *remove = control<QPushButton>(&editDialog(), "KilpPoisto");
        QVERIFY(remove->isEnabled());
        // question() takes its answer from this queue, so the answer must be queued before the
        // click. An empty queue would answer No.
        m_prompts->answers.enqueue(yes);
        QTest::mouseClick(remove, Qt::LeftButton);

        QCOMPARE(m_prompts->kinds(), QStringList{"question"});
        // The question names the competitor about to be removed.
        QVERIFY(m_prompts->asked.first().text.contains(QStringLiteral("Mäkelä Sari")));
        // Answering No changes nothing and leaves the dialog open.
        if (!yes) {
            QVERIFY(match().Kilpailijat == before);
            QVERIFY(editDialog().isVisible());
            QVERIFY(!match().isModified());
            return;
        }
        QVERIFY(!editDialog().isVisible());
        // The removed slot is reset to a default TKilpailija, while its neighbours keep what they
        // held.
        QVERIFY(match().Kilpailijat[2] == TKilpailija());
        QVERIFY(match().Kilpailijat[1] == before[1]);
        QVERIFY(match().Kilpailijat[3] == before[3]);
        // Removal gives no number back, so the counter stays at 3.
        QCOMPARE(match().KilpNumeroLaskuri, 3);
        QVERIFY(match().isModified());
        const QStringList expected{"Virtanen Juha", "Öhman Åke"};
        QCOMPARE(entryNames(), expected);
        QCOMPARE(resultsNames(), expected);
        // The entry window moves on from the emptied slot.
        QCOMPARE(entry().SyottoPaikka(), 3);
        QCOMPARE(entry().shownName(), QStringLiteral("Öhman Åke"));
        // The freed slot takes the next new competitor, who starts clean.
        addThroughDialog(QStringLiteral("Dahl Dan"));
        // Dahl Dan fills the emptied slot 2 with the next number, 4, and carries nothing over from
        // the removed competitor.
        QCOMPARE(match().Kilpailijat[2].Kilpnumero, 4);
    }

    void cancelChangesNothing()
    {
        threeCompetitors();
        const auto before = match().Kilpailijat;
        openEdit();
        retype(editDialog().nameEdit(), QStringLiteral("Toinen Nimi"));
        // Peruuta closes the edit dialog, and Escape closes the new dialog. Neither stores what
        // was typed.
        QTest::mouseClick(control<QPushButton>(&editDialog(), "Peruuta"), Qt::LeftButton);
        newDialog().show();
        newDialog().nameEdit()->setText(QStringLiteral("Uusi Urho"));
        QTest::keyClick(newDialog().nameEdit(), Qt::Key_Escape);
        QVERIFY(!editDialog().isVisible());
        QVERIFY(!newDialog().isVisible());
        QVERIFY(match().Kilpailijat == before);
        QVERIFY(!match().isModified());
        QVERIFY(m_prompts->asked.isEmpty());
    }

private:
    // m_prompts is declared before m_app, so even without cleanup() the app is destroyed first.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<KarvioApp> m_app;
};

// The test class is declared in this .cpp file with Q_OBJECT, so the generated moc file must be
// included here.
QTEST_MAIN(TestCompetitorDialogs)
#include "tst_competitordialogs.moc"
