#include "ui/main/karvioapp.h"

#include "model/match.h"
#include "ranking/results.h"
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

namespace karvio {

KarvioApp::KarvioApp(Prompts &prompts, Start start)
    : m_match(std::make_unique<Match>()),
      m_results(std::make_unique<Results>()), m_context{*m_match, *m_results, prompts, {}}
{
    // The windows live as long as the main window; it owns the others.
    m_form1 = std::make_unique<TForm1>(m_context);
    m_context.windows.form1 = m_form1.get();
    if (start == Start::AllWindows)
        createOtherWindows();
}

void KarvioApp::createOtherWindows()
{
    Windows &w = m_context.windows;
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
    QObject::connect(w.form1, &TForm1::resultsRecomputed, w.database,
                     &TDatabase::resultsRecomputed);
}

KarvioApp::~KarvioApp()
{
    m_form1.reset();
}

} // namespace karvio
