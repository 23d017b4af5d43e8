#include "ui/main/karvioapp.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ranking/results.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/keyboardguard.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/entry/tuusikilpailija.h"
#include "ui/main/tform1.h"
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"
#include "ui/shared/sharedmatchcontroller.h"

#include <QDir>

namespace karvio {

KarvioApp::KarvioApp(Prompts &prompts, Start start)
    : m_match(std::make_unique<Match>()), m_editor(std::make_unique<MatchEditor>(*m_match)),
      m_results(std::make_unique<Results>()), m_pickLists(std::make_unique<CompetitorPickLists>()),
      m_keyboardGuard(std::make_unique<KeyboardGuard>()), m_context{*m_match, *m_results, prompts,
                                                                    *m_pickLists, *m_editor}
{
    // The windows live as long as the main window; it owns the others.
    m_form1 = std::make_unique<TForm1>(m_context, m_windows);
    m_windows.form1 = m_form1.get();
    m_shared = new SharedMatchController(*m_form1, m_context);
    if (start == Start::AllWindows)
        createOtherWindows();
}

void KarvioApp::createOtherWindows()
{
    Windows &w = m_windows;
    if (w.kilpSyotto)
        return;
    w.kilpSyotto = new TKilpSyotto(m_context, w.form1);
    w.uusiKilpailija = new TUusiKilpailija(m_context, w.form1);
    w.tulostenLisays = new TTulostenLisays(m_context, w.form1);
    w.kilpKorjaus = new TKilpKorjaus(m_context, w.form1);
    w.tulostus = new TTulostus(m_context, w.form1);
    w.kilpPerustiedot = new TKilpPerustiedot(m_context, w.form1);
    w.joukkueet = new TJoukkueet(m_context, w.form1);
    w.uusiJoukkue = new TUusiJoukkue(m_context, w.form1);
    w.joukkueenKorjaus = new TJoukkueenKorjaus(m_context, w.form1);
    w.database = new TDatabase(m_context, w.form1);
    wireOtherWindows();
}

void KarvioApp::wireOtherWindows()
{
    const Windows &w = m_windows;
    TForm1 *form = w.form1;
    CompetitorPickLists *pickLists = m_pickLists.get();

    // The pick lists follow the competitor dialogs before the entry window,
    // which the dialogs belong to, shows the outcome (connected below).
    QObject::connect(w.uusiKilpailija, &TUusiKilpailija::competitorCreated, form,
                     [pickLists](int, const QString &name) { pickLists->addName(name); });
    QObject::connect(w.kilpKorjaus, &TKilpKorjaus::competitorRenamed, form,
                     [pickLists](int, const QString &oldName, const QString &newName) {
                         pickLists->removeName(oldName);
                         pickLists->addName(newName);
                     });
    QObject::connect(w.kilpKorjaus, &TKilpKorjaus::competitorRemoved, form,
                     [pickLists](int, const QString &name) { pickLists->removeName(name); });

    // A shared match out of reach of its server registers no one: the
    // numbers are the server's.
    SharedMatchController *shared = m_shared;
    w.uusiKilpailija->creationRefusal = [shared] { return shared->registrationRefusal(); };
    // Another PC's change of the competitor shown is said, not a silent jump.
    QObject::connect(shared, &SharedMatchController::remoteChangeNoticed, w.tulostenLisays,
                     &TTulostenLisays::noteRemoteChange);
    // "Edit" of a conflict: the card opens where it is typed.
    QObject::connect(shared, &SharedMatchController::editRequested, form,
                     [form, results = w.tulostenLisays](const MatchEdit &edit) {
                         const EditScope scope = scopeOf(edit);
                         switch (scope.kind) {
                         case EditScope::Kind::Scores:
                         case EditScope::Kind::CardCheck:
                             form->showResultsEntry();
                             results->showCard(scope.slot, scope.discipline);
                             break;
                         case EditScope::Kind::Registration:
                         case EditScope::Kind::Competitor:
                             form->showCompetitorEntry();
                             break;
                         case EditScope::Kind::Team:
                             form->openTeams();
                             break;
                         case EditScope::Kind::MatchInformation:
                             form->openMatchInformation();
                             break;
                         }
                     });

    // The windows each one opens itself.
    w.kilpSyotto->setCompetitorDialogs(w.uusiKilpailija, w.kilpKorjaus);
    w.tulostenLisays->setCompetitorWindow(w.kilpSyotto);
    w.joukkueet->setTeamDialogs(w.uusiJoukkue, w.joukkueenKorjaus);

    // Nothing before a new match can be undone in it.
    MatchEditor *editor = m_editor.get();
    QObject::connect(form, &TForm1::matchReplaced, editor, &MatchEditor::clearHistory);
    // An undo or redo that creates, removes or renames a competitor reaches
    // the pick lists as the competitor dialogs' own changes do.
    QObject::connect(editor, &MatchEditor::edited, form, [pickLists](const EditNotice &notice) {
        if (notice.cause == EditCause::Typed || notice.nameBefore == notice.nameAfter)
            return;
        if (!notice.nameBefore.isEmpty())
            pickLists->removeName(notice.nameBefore);
        if (!notice.nameAfter.isEmpty())
            pickLists->addName(notice.nameAfter);
    });

    // A new match reaches every window that shows a record, before anything
    // is recomputed; the team dialogs start empty for it.
    QObject::connect(form, &TForm1::matchReplaced, w.tulostenLisays, &TTulostenLisays::followMatch);
    QObject::connect(form, &TForm1::matchReplaced, w.kilpSyotto, &TKilpSyotto::followMatch);
    QObject::connect(form, &TForm1::matchReplaced, w.joukkueet, &TJoukkueet::followMatch);
    QObject::connect(form, &TForm1::matchReplaced, w.kilpPerustiedot,
                     &TKilpPerustiedot::followMatch);
    QObject::connect(form, &TForm1::matchReplaced, w.uusiJoukkue, &TUusiJoukkue::clearFields);
    QObject::connect(form, &TForm1::matchReplaced, w.joukkueenKorjaus,
                     &TJoukkueenKorjaus::clearFields);

    // Leaving an entry window, or adding a team, recomputes every list.
    QObject::connect(w.kilpSyotto, &TKilpSyotto::competitorsChanged, form, &TForm1::recompute);
    QObject::connect(w.tulostenLisays, &TTulostenLisays::resultsChanged, form, &TForm1::recompute);
    QObject::connect(w.joukkueet, &TJoukkueet::teamsChanged, form, &TForm1::recompute);
    QObject::connect(w.uusiJoukkue, &TUusiJoukkue::teamsChanged, form, &TForm1::recompute);

    // Confirmed match information shows in the tabs and the header lines.
    QObject::connect(w.kilpPerustiedot, &TKilpPerustiedot::matchInformationConfirmed, form, [form] {
        form->showUsedGroupTabs();
        form->refreshHeaderLines();
    });
    QObject::connect(w.form1, &TForm1::resultsRecomputed, w.database,
                     &TDatabase::resultsRecomputed);
    // The last publish, or its failure, stays in the main window's status line
    // while the database window is closed.
    QObject::connect(w.tulostus, &TTulostus::reportWritten, form, [form](const QString &path) {
        form->showStatus(TForm1::tr("Report written to %1").arg(QDir::toNativeSeparators(path)));
    });
    QObject::connect(w.tulostus, &TTulostus::reportStopped, form, &TForm1::showStatus);
    QObject::connect(w.database, &TDatabase::publishStatusChanged, form, &TForm1::showStatus);
}

KarvioApp::~KarvioApp()
{
    m_form1.reset();
}

} // namespace karvio
