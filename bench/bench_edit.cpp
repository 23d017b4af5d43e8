// An edit on the GUI thread with the worst-case match open: a count typed into
// the results window (the rule, the edit, its check, Modified, the recovery
// copy's scheduling, the history and the undo actions) and the undo that
// follows it (the same layer again, and the row of the open results window
// shown anew), with or without the history window open beside it, each
// followed by the repaint it causes. The recomputation is not in it: it
// follows when the window is left.
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/prompts.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/historywindow.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/recovery/recoverykeeper.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class SilentPrompts : public karvio::Prompts
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &text) override { qFatal("%s", qPrintable(text)); }
    bool question(QWidget *, const QString &) override { return true; }
    karvio::UnsavedChoice unsavedChanges(QWidget *, const QString &) override
    {
        return karvio::UnsavedChoice::Discard;
    }
    int choose(QWidget *, const QString &, const QStringList &) override { return 0; }
    QString openPath(QWidget *, const karvio::FileDialogOptions &) override { return {}; }
    QString savePath(QWidget *, const karvio::FileDialogOptions &) override { return {}; }
};

// The edits of a long match day before the measured one.
constexpr int EarlierEdits = 5000;

// state.range(0): 1 with the history window open.
void BM_TypeCountThenUndo(benchmark::State &state)
{
    QTemporaryDir recovery;
    SilentPrompts prompts;
    karvio::KarvioApp app(prompts);
    karvio::makeDemoMatch(app.match(), {karvio::Match::MaxCompetitors, karvio::Match::MaxTeams, 1});
    app.match().setModified(false);
    karvio::RecoveryKeeper keeper(app.match(), app.results(), prompts, app.mainWindow(),
                                  karvio::RecoveryStore(recovery.path()));
    app.mainWindow().show();
    app.mainWindow().showNewMatch();

    karvio::MatchEditor &editor = app.editor();
    for (int i = 0; i < EarlierEdits; ++i) {
        const int slot = 1 + i % karvio::Match::MaxCompetitors;
        const karvio::DisciplineIndex d = 1 + (i / karvio::Match::MaxCompetitors) % 18;
        karvio::ScoreEdit edit{karvio::CompetitorRef::of(app.match(), slot), d, {}, {}};
        edit.before = karvio::DisciplineScores::of(app.match().Kilpailijat[slot], d);
        edit.after = edit.before;
        edit.after.counts[3] += 1;
        edit.after.total += 1;
        editor.seal();
        editor.apply(edit);
    }

    karvio::TTulostenLisays *results = app.windows().tulostenLisays;
    results->show();
    if (state.range(0) == 1)
        app.mainWindow().showHistory();
    QApplication::processEvents();
    QLineEdit *ram = results->row(karvio::BBPR).counts[3];
    const qint32 stored = app.match().Kilpailijat[results->TulosPaikka()].Passi[karvio::BBPR];
    int typed = 0;
    for (auto _ : state) {
        // A different value each time, typed into the box anew.
        editor.seal();
        ram->setText(QString::number(stored + 1 + typed % 7));
        ++typed;
        // What follows on the screen: the boxes and the history repainted
        // (and, every 0.8 s or so, the recovery copy's snapshot).
        QApplication::processEvents();
        if (!editor.undo())
            state.SkipWithError("the undo was refused");
        QApplication::processEvents();
    }
    if (editor.history().size() != EarlierEdits)
        state.SkipWithError("the history did not stay as long as it was");
    // Each round is two edits, the count typed and its undo, each with its
    // repaint: the cost of one is what an official waits for.
    state.counters["per_edit"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) == 1 ? "history window open" : "history window closed");
}
BENCHMARK(BM_TypeCountThenUndo)
    ->ArgName("historyOpen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// What the recovery copy takes of the history on the GUI thread at each
// write (the bytes are made on the helper thread): the entries of a long day.
void BM_HistoryTakenForTheCopy(benchmark::State &state)
{
    auto match = std::make_unique<karvio::Match>();
    karvio::makeDemoMatch(*match, {karvio::Match::MaxCompetitors, karvio::Match::MaxTeams, 1});
    karvio::MatchEditor editor(*match);
    for (int i = 0; i < state.range(0); ++i) {
        const int slot = 1 + i % karvio::Match::MaxCompetitors;
        karvio::ScoreEdit edit{karvio::CompetitorRef::of(*match, slot), 1, {}, {}};
        edit.before = karvio::DisciplineScores::of(match->Kilpailijat[slot], 1);
        edit.after = edit.before;
        edit.after.counts[2] += 1;
        editor.seal();
        editor.apply(edit);
    }
    for (auto _ : state) {
        std::vector<karvio::HistoryEntry> done = editor.history();
        std::vector<karvio::HistoryEntry> undone = editor.redoable();
        benchmark::DoNotOptimize(done.data());
        benchmark::DoNotOptimize(undone.data());
    }
}
BENCHMARK(BM_HistoryTakenForTheCopy)
    ->ArgName("edits")
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
