// The printed report of the worst-case match — 500 competitors in all
// eighteen disciplines and 100 teams — with the lists "Select All" ticks:
// laid out, drawn as PDF, and both as one print run does them.
#include "model/demomatch.h"
#include "model/match.h"
#include "output/reportfont.h"
#include "output/reportpages.h"
#include "output/reportpainter.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvio;

namespace {

struct WorstCase {
    std::unique_ptr<Match> match = std::make_unique<Match>();
    std::unique_ptr<Results> results = std::make_unique<Results>();

    WorstCase()
    {
        makeDemoMatch(*match, {Match::MaxCompetitors, Match::MaxTeams, 1});
        UpdateClick(*match, *results, false);
    }
    Report layout(const TextMeasure &measure)
    {
        return buildReport(*match, *results, ReportSelection::selectAll(), measure,
                           [] { return QDateTime::currentDateTime(); });
    }
};

// A print run starts with a new measurer, so no iteration reuses the widths
// an earlier one measured.
void BM_ReportLayout(benchmark::State &state)
{
    WorstCase worst;
    std::size_t pages = 0;
    for (auto _ : state) {
        const FontTextMeasure measure;
        const Report report = worst.layout(measure);
        pages = report.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_ReportPdfDrawing(benchmark::State &state)
{
    WorstCase worst;
    const Report report = worst.layout(FontTextMeasure());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        QString error;
        if (!ReportPainter::writePdf(report, path, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["pages"] = static_cast<double>(report.pages.size());
}

void BM_SelectAllReportToPdf(benchmark::State &state)
{
    WorstCase worst;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    std::size_t pages = 0;
    for (auto _ : state) {
        const FontTextMeasure measure;
        const Report report = worst.layout(measure);
        QString error;
        if (!ReportPainter::writePdf(report, path, &error))
            state.SkipWithError(qPrintable(error));
        pages = report.pages.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
}

} // namespace

BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ReportPdfDrawing)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SelectAllReportToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char **argv)
{
    // Fonts and PDF need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
