// How much typing a crash loses: runs the program's windows and recovery copy
// with the worst-case match in a child process that "types" one count every
// 0.2 s, kills it outright (SIGKILL; TerminateProcess on Windows) at a random
// moment, and reads the newest recovery copy it left. Per run it prints how old
// that copy was at the kill (by the time it records) and how much typing was
// lost (the time since the first count the copy lacks was typed), then the
// worst and the median over all runs. A figure, not a pass/fail test.
//
//   recovery_kill [RUNS [SEED]]
#include "edit/matcheditor.h"
#include "model/demomatch.h"
#include "model/match.h"
#include "model/recoverystore.h"
#include "ranking/results.h"
#include "ui/common/prompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/recovery/recoverykeeper.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int TypingIntervalMs = 200;
const QString ChildArgument = QStringLiteral("--child");

class SilentPrompts : public karvio::Prompts
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &text) override { qWarning("%s", qPrintable(text)); }
    bool question(QWidget *, const QString &) override { return false; }
    karvio::UnsavedChoice unsavedChanges(QWidget *, const QString &) override
    {
        return karvio::UnsavedChoice::Cancel;
    }
    int choose(QWidget *, const QString &, const QStringList &) override { return -1; }
    QString openPath(QWidget *, const karvio::FileDialogOptions &) override { return {}; }
    QString savePath(QWidget *, const karvio::FileDialogOptions &) override { return {}; }
};

// The typing program: count n goes into the first competitor's first score,
// and "n TIME" (milliseconds since the epoch) to the standard output.
int runChild(const QString &root)
{
    SilentPrompts prompts;
    karvio::KarvioApp app(prompts);
    karvio::makeDemoMatch(app.match(), {karvio::Match::MaxCompetitors, karvio::Match::MaxTeams, 1});
    app.match().setModified(false);
    karvio::RecoveryKeeper keeper(app.match(), app.results(), prompts, app.mainWindow(),
                                  karvio::RecoveryStore(root));
    int count = 0;
    QTimer typing;
    typing.setTimerType(Qt::PreciseTimer);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        ++count;
        // Each count typed into the box anew: an edit of its own, so the
        // history the copy keeps grows as on a match day.
        karvio::ScoreEdit edit{karvio::CompetitorRef::of(app.match(), 1), 1, {}, {}};
        edit.before = karvio::DisciplineScores::of(app.match().Kilpailijat[1], 1);
        edit.after = edit.before;
        edit.after.counts[0] = count;
        app.editor().seal();
        app.editor().apply(edit);
        std::printf("%d %lld\n", count,
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
    });
    typing.start(TypingIntervalMs);
    return QApplication::exec();
}

struct RunFigures {
    qint64 copyAgeMs = -1; // -1: no copy
    qint64 lostMs = 0;
};

RunFigures runOnce(const QString &self, QRandomGenerator &random)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("recovery"));
    QProcess child;
    child.start(self, {ChildArgument, root});
    if (!child.waitForStarted(60000) || !child.waitForReadyRead(60000))
        qFatal("the typing program did not start");
    // From 2 to 8 s into the typing.
    QThread::msleep(2000 + random.bounded(6000));
    const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
    child.kill();
    child.waitForFinished(60000);

    std::map<int, qint64> typedAt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            typedAt[fields[0].toInt()] = fields[1].toLongLong();
    }
    RunFigures figures;
    int inCopy = 0;
    const QStringList runs = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (runs.size() == 1) {
        const karvio::RecoveryCopy copy =
            karvio::RecoveryStore::read(QDir(root).filePath(runs.constFirst()));
        karvio::Match match;
        QString error;
        if (copy.error.isEmpty() && karvio::RecoveryStore::load(copy, match, &error)) {
            inCopy = match.Kilpailijat[1].Kana[1];
            figures.copyAgeMs = killedAt - copy.time.toMSecsSinceEpoch();
        }
    }
    // Counts typed before the kill but missing from the copy.
    const auto firstLost = typedAt.upper_bound(inCopy);
    if (firstLost != typedAt.end())
        figures.lostMs = killedAt - firstLost->second;
    std::printf("killed after count %d, copy holds %d: copy %s, typing lost %lld ms\n",
                typedAt.empty() ? 0 : typedAt.rbegin()->first, inCopy,
                figures.copyAgeMs < 0
                    ? "none"
                    : qPrintable(QStringLiteral("%1 ms old").arg(figures.copyAgeMs)),
                static_cast<long long>(figures.lostMs));
    std::fflush(stdout);
    return figures;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 3 && args.at(1) == ChildArgument)
        return runChild(args.at(2));

    const int runs = args.size() > 1 ? args.at(1).toInt() : 20;
    QRandomGenerator random(args.size() > 2 ? args.at(2).toUInt() : 1);
    std::vector<qint64> ages, lost;
    int noCopy = 0;
    for (int i = 0; i < runs; ++i) {
        const RunFigures figures = runOnce(QApplication::applicationFilePath(), random);
        if (figures.copyAgeMs < 0)
            ++noCopy;
        else
            ages.push_back(figures.copyAgeMs);
        lost.push_back(figures.lostMs);
    }
    const auto overASecond = [](const std::vector<qint64> &values) {
        return std::count_if(values.begin(), values.end(), [](qint64 v) { return v > 1000; });
    };
    std::printf("%d runs, %d without a copy\n", runs, noCopy);
    std::printf(
        "copy age at the kill: median %lld ms, worst %lld ms, over 1 s in %ld\n",
        static_cast<long long>(median(ages)),
        static_cast<long long>(ages.empty() ? 0 : *std::max_element(ages.begin(), ages.end())),
        static_cast<long>(overASecond(ages)));
    std::printf("typing lost: median %lld ms, worst %lld ms, over 1 s in %ld\n",
                static_cast<long long>(median(lost)),
                static_cast<long long>(*std::max_element(lost.begin(), lost.end())),
                static_cast<long>(overASecond(lost)));
    return 0;
}
