// Opening the worst-case match in the main window: load of the four files,
// pick-list refill, the full recomputation and the refresh of every list
// model and the overview — what an official waits for after Open File.
#include "model/demomatch.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "ui/common/prompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"

#include <QApplication>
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

// state.range(0): 1 when every tab has been shown before (each list then
// has a view to refresh), 0 for a fresh start with "APP" in front.
void BM_OpenWorstCaseMatch(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("worst.krv"));
    {
        auto match = std::make_unique<karvio::Match>();
        karvio::makeDemoMatch(*match, {500, 100, 1});
        QString error;
        if (!karvio::MatchFiles::save(*match, path, karvio::matchHeaderLines(*match, false),
                                      &error))
            qFatal("%s", qPrintable(error));
    }
    SilentPrompts prompts;
    karvio::KarvioApp app(prompts);
    app.mainWindow().show();
    if (state.range(0) == 1) {
        app.mainWindow().overviewView();
        for (std::size_t list = 0; list < app.mainWindow().listModels().size(); ++list)
            app.mainWindow().listView(list);
    }
    QApplication::processEvents();
    for (auto _ : state) {
        if (!app.mainWindow().openMatchFile(path))
            state.SkipWithError("load failed");
        // Let the shown list repaint, as the official would see it.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenWorstCaseMatch)
    ->ArgName("everyTabShown")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
