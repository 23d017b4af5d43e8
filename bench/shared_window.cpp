// shared_window: one scoring PC with the program's real windows on a shared
// match, for the run of several PCs (scripts/bench-shared-windows.sh). It
// opens the shared match as File > Open shared match does, makes the edits
// of a script (karvio-cli shared's script language) through the edit layer,
// answers the conflict dialog as told, and reports:
//   made  MARKER EPOCH_MS        a club text this PC set ("mk-..."), when
//   seen  MARKER EPOCH_MS        another PC's club text first in the
//                                Competitors tab's list on this PC, when
//   conflict MARKER ANSWER       a conflict and the answer given
//   gap   EPOCH_MS MS            the GUI thread was away this long (> 20 ms)
//   recompute EPOCH_MS MS        the lists recomputed after an edit of its own
//   done  EPOCH_MS               everything settled, the file set written
// and at the end writes its match as a file set.
//
//   shared_window NAME --script FILE --log FILE --out DIR/match.krv
//                 [--answer keep|mine] [--finish-when FILE] [--pc NAME]
// The server and account come from KARVIO_DB_* as for karvio-cli.
#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/dbsettings.h"
#include "shared/editscript.h"
#include "shared/sharedsession.h"
#include "ui/common/prompts.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/shared/conflictdialog.h"
#include "ui/shared/sharedmatchcontroller.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace karvio;

namespace {

// Every message box answered at once: a run of several PCs never waits on one.
class AnsweringPrompts : public Prompts
{
public:
    void information(QWidget *, const QString &text) override { note(text); }
    void error(QWidget *, const QString &text) override { note(text); }
    bool question(QWidget *, const QString &text) override
    {
        note(text);
        return false;
    }
    UnsavedChoice unsavedChanges(QWidget *, const QString &) override
    {
        return UnsavedChoice::Discard;
    }
    int choose(QWidget *, const QString &, const QStringList &) override { return -1; }
    QString openPath(QWidget *, const FileDialogOptions &) override { return {}; }
    QString savePath(QWidget *, const FileDialogOptions &) override { return {}; }

private:
    static void note(const QString &text)
    {
        std::fprintf(stderr, "shared_window: %s\n", qPrintable(text.simplified()));
    }
};

qint64 epochMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString markerOf(const QString &text)
{
    return text.startsWith(QLatin1String("mk-")) ? text : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Karvio"));
    QApplication::setApplicationName(QStringLiteral("Karvio"));
    const QStringList args = QApplication::arguments();
    QString name, scriptPath, logPath, out, finishWhen, answer = QStringLiteral("keep");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool value = i + 1 < args.size();
        if (a == QLatin1String("--script") && value)
            scriptPath = args[++i];
        else if (a == QLatin1String("--log") && value)
            logPath = args[++i];
        else if (a == QLatin1String("--out") && value)
            out = args[++i];
        else if (a == QLatin1String("--answer") && value)
            answer = args[++i];
        else if (a == QLatin1String("--finish-when") && value)
            finishWhen = args[++i];
        else if (a == QLatin1String("--pc") && value)
            qputenv("KARVIO_PC_NAME", args[++i].toUtf8());
        else if (name.isEmpty())
            name = a;
    }
    if (name.isEmpty() || scriptPath.isEmpty() || logPath.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: shared_window NAME --script FILE --log FILE --out FILE "
                             "[--answer keep|mine] [--finish-when FILE] [--pc NAME]\n");
        return 2;
    }
    std::vector<ScriptLine> lines;
    QString error;
    {
        QFile script(scriptPath);
        if (!script.open(QIODevice::ReadOnly) ||
            !readEditScript(QString::fromUtf8(script.readAll()), &lines, &error)) {
            std::fprintf(stderr, "shared_window: %s: %s\n", qPrintable(scriptPath),
                         qPrintable(error));
            return 2;
        }
    }
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    const auto write = [&log](const QString &line) {
        log.write(line.toUtf8() + '\n');
        log.flush();
    };

    AnsweringPrompts prompts;
    KarvioApp karvio(prompts);
    TForm1 &form = karvio.mainWindow();
    form.show();
    SharedMatchController &shared = karvio.sharedMatch();
    DbSettings settings;
    if (!DbSettings::load(&settings, &error)) {
        std::fprintf(stderr, "shared_window: %s\n", qPrintable(error));
        return 2;
    }

    // The GUI thread's pulse: a gap between two ticks is time it was away.
    QElapsedTimer pulse;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = pulse.restart();
        if (gap > 20)
            write(QStringLiteral("gap\t%1\t%2").arg(epochMs() - gap).arg(gap));
    });

    // Others' club texts as the Competitors tab lists them.
    QSet<QString> mine;
    QSet<QString> seen;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QAbstractItemModel *model = form.overviewView()->model();
        int club = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Club"))
                club = c;
        if (club < 0)
            return;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString marker = markerOf(model->index(r, club).data().toString());
            if (!marker.isEmpty() && !mine.contains(marker) && !seen.contains(marker)) {
                seen.insert(marker);
                write(QStringLiteral("seen\t%1\t%2").arg(marker).arg(epochMs()));
            }
        }
    });

    // The conflict dialog answered as told, a moment after it comes up.
    QTimer answering;
    answering.setInterval(200);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        ConflictDialog *dialog = shared.conflictDialog();
        if (!dialog || !dialog->isVisible())
            return;
        const MatchEdit yours = dialog->conflict().yours;
        QString marker;
        if (const auto *reg = std::get_if<RegistrationEdit>(&yours); reg && !reg->changes.empty())
            marker = QString::fromLatin1(reg->changes.front().after);
        write(QStringLiteral("conflict\t%1\t%2").arg(marker, answer));
        (answer == QLatin1String("mine") ? dialog->saveMineButton() : dialog->keepTheirsButton())
            ->click();
    });

    std::size_t next = 0;
    bool scriptDone = false;
    QTimer step;
    step.setSingleShot(true);
    QTimer finishing;
    finishing.setInterval(250);
    const std::function<void()> runLines = [&] {
        while (next < lines.size()) {
            const ScriptLine &line = lines[next++];
            if (line.command == QLatin1String("wait")) {
                step.start(line.words.value(0).toInt());
                return;
            }
            QString why;
            const std::optional<MatchEdit> edit = scriptEdit(karvio.match(), line, &why);
            if (!edit || !karvio.editor().apply(*edit, MatchEditor::Mode::Record, &why)) {
                write(QStringLiteral("not-made\t%1\t%2").arg(line.lineNumber).arg(why));
                continue;
            }
            karvio.editor().seal();
            if (line.command == QLatin1String("club")) {
                mine.insert(line.rest.section(QLatin1Char(' '), 1));
                write(QStringLiteral("made\t%1\t%2")
                          .arg(line.rest.section(QLatin1Char(' '), 1))
                          .arg(epochMs()));
            }
            // The lists as the results window leaves them.
            QElapsedTimer took;
            took.start();
            form.recompute();
            write(QStringLiteral("recompute\t%1\t%2").arg(epochMs()).arg(took.elapsed()));
        }
        scriptDone = true;
        finishing.start();
    };
    QObject::connect(&step, &QTimer::timeout, runLines);
    QObject::connect(&finishing, &QTimer::timeout, [&] {
        SharedSession *session = shared.session();
        if (!session || session->waiting() > 0 || shared.conflictsWaiting() > 0)
            return;
        if (!finishWhen.isEmpty() && !QFileInfo::exists(finishWhen))
            return;
        finishing.stop();
        // What the others sent last is read, and the lists follow it.
        session->pollNow();
        QTimer::singleShot(3000, [&, session] {
            form.recompute();
            session->flushCopy();
            QString why;
            const Match &match = karvio.match();
            if (!MatchFiles::writeFiles(match, out, matchHeaderLines(match, false), &why)) {
                std::fprintf(stderr, "shared_window: %s\n", qPrintable(why));
                QCoreApplication::exit(1);
                return;
            }
            write(QStringLiteral("done\t%1").arg(epochMs()));
            QCoreApplication::exit(0);
        });
    });

    QObject::connect(&shared, &SharedMatchController::sharedOpened, [&] {
        write(QStringLiteral("opened\t%1").arg(epochMs()));
        pulse.start();
        ticker.start();
        watch.start();
        answering.start();
        runLines();
    });
    QObject::connect(&shared, &SharedMatchController::sharedFailed, [](const QString &why) {
        std::fprintf(stderr, "shared_window: %s\n", qPrintable(why));
        QCoreApplication::exit(1);
    });
    shared.open(settings, name);
    return QApplication::exec();
}
