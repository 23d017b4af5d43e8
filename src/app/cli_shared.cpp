// The shared-match verbs of karvio-cli. The headless client runs the same
// session the program does: its edits go through the edit layer, the
// journal and the client thread; the feed brings the other PCs' changes.
#include "app/cli_shared.h"
#include "app/cli_common.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/processexit.h"
#include "model/recoverystore.h"
#include "output/dbsettings.h"
#include "shared/editscript.h"
#include "shared/sharedaccounts.h"
#include "shared/sharedsession.h"
#include "shared/sharedstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace karvio {

namespace {

// Every shared verb reads the database settings through here before it opens a store, a session or
// an account setup.
bool loadSettings(DbSettings *settings, QString *error)
{
    return DbSettings::load(settings, error);
}

// kill -9 of this process, as a test asks: no clean-up of any kind.
[[noreturn]] void dieHard()
{
#ifdef Q_OS_UNIX
    // On Unix the signal ends the process at once; _Exit follows for platforms without SIGKILL, so
    // the function never returns.
    std::raise(SIGKILL);
#endif
    std::_Exit(137);
}

// The new account's password: the first line of standard input, typed
// without echo when that is a terminal. Never an argument: the arguments of
// a process are visible to every user of the machine.
QString readPassword()
{
#ifdef Q_OS_UNIX
    if (isatty(STDIN_FILENO)) {
        termios before{};
        // Echo is turned off only when tcgetattr succeeded, so the settings restored afterwards
        // are always ones that were read.
        const bool terminal = tcgetattr(STDIN_FILENO, &before) == 0;
        if (terminal) {
            termios quiet = before;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // TCSAFLUSH discards input typed before the change, so nothing typed early is taken as
            // part of the password.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        // The prompt goes to standard error, leaving standard output to the report lines that
        // sharedSetupCommand prints.
        std::fputs("Password of the new account: ", stderr);
        std::fflush(stderr);
        std::string line;
        std::getline(std::cin, line);
        if (terminal)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        // The Enter typed by the user was not echoed, so a line end is written to close the prompt
        // line.
        std::fputs("\n", stderr);
        return QString::fromStdString(line);
    }
#endif
    // Input that is not a terminal gets no prompt. Only this path strips a trailing '\r', such as
    // one left by a line with CRLF ends.
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// Log timestamps are milliseconds since 1970 UTC, the same scale on every client that writes a
// log.
qint64 epochMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Drives one SharedSession without a window. Once the session opens, it replays the script lines
// through the MatchEditor and logs each session signal as a tab-separated line. When the script
// has run and no edit waits, it follows for a while, polls one last time and writes the match out.
// The event loop ends through QCoreApplication::exit: 0 on success, or 1 with error() set.
class HeadlessClient : public QObject
{
public:
    // An empty string turns its feature off: no script, no log, no out file, no finish file, no
    // crash. sharedCommand fills pc and folder before construction.
    struct Options {
        QString name;
        QString scriptPath;
        // Delay between script edits; 0 runs all edits up to the next wait line in one call.
        int paceMs = 0;
        QString folder;
        QString out;
        QString logPath;
        QString pc;
        QString finishWhen;
        // Minimum time, counted from "script done", before the final poll.
        int followMs = 0;
        int pollMs = 1000;
        // The name of a SharedStore step as stepName gives it. crashEdit is the 1-based count of
        // Begin steps at which that name ends the process.
        QString crashStep;
        int crashEdit = 1;
    };

    HeadlessClient(const Options &options, const DbSettings &settings)
        : m_options(options), m_editor(m_match)
    {
        SharedSession::Options session;
        session.settings = settings;
        session.name = options.name;
        session.pc = options.pc;
        session.folder = options.folder;
        session.pollMs = options.pollMs;
        session.retryMs = 500;
        m_session = std::make_unique<SharedSession>(m_editor, session);
        if (!options.crashStep.isEmpty()) {
            // Counted on the client thread: the n-th edit's transaction.
            auto begun = std::make_shared<std::atomic<int>>(0);
            const QString target = options.crashStep;
            const int edit = options.crashEdit;
            m_session->stepHook = [begun, target, edit](SharedStore::Step step) {
                if (step == SharedStore::Step::Begin)
                    ++*begun;
                // Example: --crash-at NAME:2 dies at the first step named NAME that comes after
                // the second Begin and before a third one; after the third Begin, begun no longer
                // equals 2.
                if (*begun == edit && SharedStore::stepName(step) == target)
                    dieHard();
            };
        }
        connect(m_session.get(), &SharedSession::opened, this, &HeadlessClient::opened);
        // A failed open ends the event loop with 1, and sharedCommand then prints error().
        connect(m_session.get(), &SharedSession::openFailed, this, [this](const QString &why) {
            m_error = why;
            QCoreApplication::exit(1);
        });
        connect(m_session.get(), &SharedSession::journaled, this,
                [this](const EditId &id, const MatchEdit &edit) {
                    // m_currentLine ties the edit to the script line nextLine is applying; between
                    // lines it is 0.
                    log(QStringLiteral("made\t%1\t%2\t%3\t%4")
                            .arg(id.toString(QUuid::WithoutBraces))
                            .arg(m_currentLine)
                            .arg(epochMs())
                            .arg(editLine(edit)));
                });
        connect(m_session.get(), &SharedSession::settled, this, [this](const EditOutcome &o) {
            // Each outcome is counted by status for summary() before it is logged.
            ++m_counts[o.status];
            log(QStringLiteral("settled\t%1\t%2\t%3\t%4")
                    .arg(o.id.toString(QUuid::WithoutBraces), statusName(o.status))
                    .arg(o.seq)
                    .arg(epochMs()));
            if (o.conflict)
                log(QStringLiteral("conflict\t%1\t%2\t%3\t%4\t%5")
                        .arg(o.id.toString(QUuid::WithoutBraces), editLine(o.conflict->theirs),
                             o.conflict->changed.user, o.conflict->changed.pc,
                             o.conflict->changed.at.toString(Qt::ISODateWithMs)));
            if (o.status == EditOutcome::Status::Refused)
                log(QStringLiteral("refused\t%1\t%2")
                        .arg(o.id.toString(QUuid::WithoutBraces), o.message));
            // A settle may be the last one the script was waiting for, so the done check runs
            // again here.
            checkScriptDone();
        });
        connect(m_session.get(), &SharedSession::copyWritten, this,
                [this](quint64 seq, const QString &error) {
                    if (error.isEmpty())
                        log(QStringLiteral("written\t%1\t%2").arg(epochMs()).arg(seq));
                    else
                        log(QStringLiteral("copy-failed\t%1").arg(error));
                });
        connect(m_session.get(), &SharedSession::reachableChanged, this,
                [this](bool reachable, const QString &why) {
                    log(QStringLiteral("reach\t%1\t%2\t%3")
                            .arg(epochMs())
                            .arg(reachable ? 1 : 0)
                            .arg(why.simplified()));
                });
        connect(m_session.get(), &SharedSession::polled, this, [this](quint64 seq) {
            // Only the poll that checkFinish asked for ends the run; regular polls pass through.
            // The flag is cleared first, so a later polled signal cannot call finish again.
            if (m_finalPoll) {
                m_finalPoll = false;
                finish(seq);
            }
        });
        // m_stepTimer resumes nextLine after a wait or pace delay; m_waitTimer rechecks the finish
        // conditions every 50 ms once the script is done.
        m_stepTimer.setSingleShot(true);
        connect(&m_stepTimer, &QTimer::timeout, this, &HeadlessClient::nextLine);
        m_waitTimer.setInterval(50);
        connect(&m_waitTimer, &QTimer::timeout, this, &HeadlessClient::checkFinish);
    }

    // Reads the script and opens the log before starting the session, so a bad path fails before
    // the session starts. The log is appended to, not truncated.
    bool start(QString *error)
    {
        if (!m_options.scriptPath.isEmpty()) {
            QFile script(m_options.scriptPath);
            if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
                *error =
                    QStringLiteral("Cannot read %1: %2")
                        .arg(QDir::toNativeSeparators(m_options.scriptPath), script.errorString());
                return false;
            }
            if (!readEditScript(QString::fromUtf8(script.readAll()), &m_lines, error))
                return false;
        }
        if (!m_options.logPath.isEmpty()) {
            m_log.setFileName(m_options.logPath);
            if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append)) {
                *error = QStringLiteral("Cannot write %1: %2")
                             .arg(QDir::toNativeSeparators(m_options.logPath), m_log.errorString());
                return false;
            }
        }
        return m_session->start(error);
    }

    const QString &error() const { return m_error; }

    // A status that never settled counts as 0. m_made counts edits the editor accepted, so it can
    // exceed the settled total while edits still wait.
    QString summary() const
    {
        const auto count = [this](EditOutcome::Status s) {
            const auto found = m_counts.find(s);
            return found == m_counts.end() ? 0 : found->second;
        };
        return QStringLiteral("edits %1 applied %2 already-there %3 already-applied %4 "
                              "conflicts %5 refused %6 not-made %7")
            .arg(m_made)
            .arg(count(EditOutcome::Status::Applied))
            .arg(count(EditOutcome::Status::AlreadyThere))
            .arg(count(EditOutcome::Status::AlreadyApplied))
            .arg(count(EditOutcome::Status::Conflict))
            .arg(count(EditOutcome::Status::Refused))
            .arg(m_notMade);
    }

private:
    void log(const QString &line)
    {
        if (!m_log.isOpen())
            return;
        // Flushed after each line, so the log holds everything written before a dieHard, which
        // skips all clean-up.
        m_log.write(line.toUtf8() + '\n');
        m_log.flush();
    }

    void opened()
    {
        QTextStream(stdout) << QStringLiteral("opened %1 seq %2 waiting %3")
                                   .arg(m_options.name)
                                   .arg(m_session->image().seq)
                                   .arg(m_session->waiting())
                            << Qt::endl;
        nextLine();
    }

    // Applies script lines in order from m_next. A wait line or a pace delay suspends the loop on
    // m_stepTimer, which calls back here to resume. m_next is advanced before a line is handled,
    // so a resumed call never repeats a line.
    void nextLine()
    {
        while (m_next < m_lines.size()) {
            const ScriptLine &line = m_lines[m_next++];
            if (line.command == QLatin1StringView("wait")) {
                // A wait with a missing or non-numeric argument gives 0 ms and resumes on a later
                // turn of the event loop.
                m_stepTimer.start(line.words.value(0).toInt());
                return;
            }
            m_currentLine = line.lineNumber;
            QString why;
            const std::optional<MatchEdit> edit = scriptEdit(m_match, line, &why);
            QString refusal;
            // apply is not called when scriptEdit fails, so refusal is then empty; the not-made
            // log line joins both reasons.
            if (!edit || !m_editor.apply(*edit, MatchEditor::Mode::Record, &refusal)) {
                ++m_notMade;
                log(QStringLiteral("not-made\t%1\t%2").arg(line.lineNumber).arg(why + refusal));
            } else {
                ++m_made;
                m_editor.seal();
                // Typed over with what the card held: nothing to send.
                if (!changesSomething(*edit))
                    log(QStringLiteral("unchanged\t%1").arg(line.lineNumber));
            }
            m_currentLine = 0;
            // There is no delay after the last line, so the script is marked as run at once.
            if (m_options.paceMs > 0 && m_next < m_lines.size()) {
                m_stepTimer.start(m_options.paceMs);
                return;
            }
        }
        m_scriptRun = true;
        checkScriptDone();
    }

    void checkScriptDone()
    {
        // Called at the end of nextLine and after each settle. It goes on only when the script has
        // run and no edit waits, and m_finishing lets it go on only once.
        if (!m_scriptRun || m_session->waiting() > 0 || m_finishing)
            return;
        m_finishing = true;
        QTextStream(stdout) << QStringLiteral("script done") << Qt::endl;
        // The follow time is measured from this point.
        m_followed.start();
        m_waitTimer.start();
        checkFinish();
    }

    void checkFinish()
    {
        // With --finish-when, waits until that file exists; then waits until followMs has passed.
        // With neither, the first call goes straight to the final poll.
        if (!m_options.finishWhen.isEmpty() && !QFileInfo::exists(m_options.finishWhen))
            return;
        if (m_followed.elapsed() < m_options.followMs)
            return;
        m_waitTimer.stop();
        // One more read, so that every change committed before now is in.
        m_finalPoll = true;
        m_session->pollNow();
    }

    void finish(quint64 seq)
    {
        m_session->flushCopy();
        // A failed write of the out file ends the run with 1 and prints no summary.
        if (!m_options.out.isEmpty()) {
            QString error;
            if (!MatchFiles::writeFiles(m_match, m_options.out, matchHeaderLines(m_match, false),
                                        &error)) {
                m_error = error;
                QCoreApplication::exit(1);
                return;
            }
        }
        QTextStream(stdout) << summary() << Qt::endl
                            << QStringLiteral("finished seq %1").arg(seq) << Qt::endl;
        QCoreApplication::exit(0);
    }

    Options m_options;
    Match m_match;
    MatchEditor m_editor;
    std::unique_ptr<SharedSession> m_session;
    std::vector<ScriptLine> m_lines;
    // Index of the next script line to run; it only grows.
    std::size_t m_next = 0;
    int m_currentLine = 0;
    int m_made = 0;
    int m_notMade = 0;
    // Set when nextLine has passed the last line; m_finishing is set once the done check has gone
    // on, and m_finalPoll while the last poll is pending.
    bool m_scriptRun = false;
    bool m_finishing = false;
    bool m_finalPoll = false;
    // Settled outcomes counted by status; a status never seen has no entry.
    std::map<EditOutcome::Status, int> m_counts;
    QTimer m_stepTimer;
    QTimer m_waitTimer;
    QElapsedTimer m_followed;
    QFile m_log;
    QString m_error;
};

} // namespace

// Loads a match file set and publishes it to the shared database, then prints the name it was
// published under. The default name is the file name without its last suffix, so "race.krv"
// becomes "race".
int shareCommand(const QStringList &arguments)
{
    bool oldVersion = false;
    QString path;
    QString name;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1StringView("--old-version"))
            oldVersion = true;
        else if (arg == QLatin1StringView("--name") && i + 1 < arguments.size())
            name = arguments[++i];
        else if (path.isEmpty() && !arg.startsWith(QLatin1String("--")))
            path = arg;
        else
            return fail(QStringLiteral("share: unexpected argument %1").arg(arg));
    }
    if (path.isEmpty())
        return fail(QStringLiteral("share: expected [--old-version] MATCH.krv [--name NAME]"));
    auto match = std::make_unique<Match>();
    QString error;
    if (!loadMatch(*match, path, oldVersion, &error))
        return fail(error);
    DbSettings settings;
    if (!loadSettings(&settings, &error))
        return fail(error);
    SharedStore store(QSysInfo::machineHostName());
    QString published;
    if (!store.open(settings, &error) ||
        !store.publish(*match, name.isEmpty() ? QFileInfo(path).completeBaseName() : name,
                       &published, &error))
        return fail(error);
    QTextStream(stdout) << published << Qt::endl;
    return 0;
}

int exportSharedCommand(const QStringList &arguments)
{
    if (arguments.size() != 2 || arguments[0].startsWith(QLatin1String("--")))
        return fail(QStringLiteral("export-shared: expected NAME OUT.krv"));
    QString error;
    DbSettings settings;
    if (!loadSettings(&settings, &error))
        return fail(error);
    // This store is opened without a host name, while share opens its store with the machine's
    // host name.
    SharedStore store;
    SharedImage image;
    if (!store.open(settings, &error) || !store.fetch(arguments[0], &image, &error))
        return fail(error);
    if (!MatchFiles::save(image.match(), arguments[1], matchHeaderLines(image.match(), false),
                          &error))
        return fail(error);
    return 0;
}

// Parses the client's options, then runs a HeadlessClient in the event loop until it exits, and
// ends the process with the loop's code.
int sharedCommand(const QStringList &arguments)
{
    HeadlessClient::Options options;
    // Takes the next argument as a non-negative integer; a missing or non-numeric value, or one
    // such as -5, returns false.
    const auto number = [&](qsizetype &i, int *value) {
        bool ok = false;
        if (i + 1 < arguments.size())
            *value = arguments[++i].toInt(&ok);
        return ok && *value >= 0;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1StringView("--script") && hasValue)
            options.scriptPath = arguments[++i];
        else if (arg == QLatin1StringView("--folder") && hasValue)
            options.folder = arguments[++i];
        else if (arg == QLatin1StringView("--out") && hasValue)
            options.out = arguments[++i];
        else if (arg == QLatin1StringView("--log") && hasValue)
            options.logPath = arguments[++i];
        else if (arg == QLatin1StringView("--pc") && hasValue)
            options.pc = arguments[++i];
        else if (arg == QLatin1StringView("--finish-when") && hasValue)
            options.finishWhen = arguments[++i];
        else if (arg == QLatin1StringView("--crash-at") && hasValue) {
            // Takes the form NAME or NAME:N. Without :N the default edit 1 applies; a non-numeric
            // N gives 0.
            const QStringList parts = arguments[++i].split(QLatin1Char(':'));
            options.crashStep = parts[0];
            if (parts.size() > 1)
                options.crashEdit = parts[1].toInt();
        } else if (arg == QLatin1StringView("--pace")) {
            if (!number(i, &options.paceMs))
                return fail(QStringLiteral("shared: --pace needs milliseconds"));
        } else if (arg == QLatin1StringView("--follow")) {
            if (!number(i, &options.followMs))
                return fail(QStringLiteral("shared: --follow needs milliseconds"));
        } else if (arg == QLatin1StringView("--poll-ms")) {
            // --poll-ms 0 is rejected, while --pace and --follow accept 0.
            if (!number(i, &options.pollMs) || options.pollMs == 0)
                return fail(QStringLiteral("shared: --poll-ms needs milliseconds"));
        } else if (options.name.isEmpty() && !arg.startsWith(QLatin1String("--")))
            options.name = arg;
        else
            return fail(QStringLiteral("shared: unexpected argument %1").arg(arg));
    }
    if (options.name.isEmpty())
        return fail(QStringLiteral("shared: expected NAME [--script EDITS.txt] ..."));
    if (options.pc.isEmpty())
        options.pc = QSysInfo::machineHostName();
    // The default folder is shared-NAME under the recovery root. The application names are set
    // first, so that defaultRoot gives the desktop program's folder.
    if (options.folder.isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("Karvio"));
        QCoreApplication::setApplicationName(QStringLiteral("Karvio"));
        options.folder = RecoveryStore::defaultRoot() + QStringLiteral("/shared-") +
                         sharedNameFrom(options.name);
    }
    QString error;
    DbSettings settings;
    if (!loadSettings(&settings, &error))
        return fail(error);
    int code = 0;
    {
        // The client lives in its own scope, so it is destroyed at the closing brace, before
        // endProcess.
        HeadlessClient client(options, settings);
        if (!client.start(&error))
            return fail(error);
        // Returns when openFailed, a failed out write or finish calls QCoreApplication::exit.
        code = QCoreApplication::exec();
        if (code != 0)
            code = fail(client.error());
    }
    // The session has ended and its files are written.
    endProcess(code);
    return code;
}

int sharedSetupCommand(const QStringList &arguments)
{
    QString name;
    QStringList hosts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1StringView("--host") && i + 1 < arguments.size())
            hosts << arguments[++i];
        else if (name.isEmpty() && !arg.startsWith(QLatin1String("--")))
            name = arg;
        else
            return fail(QStringLiteral("shared-setup: unexpected argument %1").arg(arg));
    }
    if (name.isEmpty())
        return fail(QStringLiteral("shared-setup: expected ACCOUNT [--host HOST]..."));
    // With no --host, the account is set up for the single host "%".
    if (hosts.isEmpty())
        hosts << QStringLiteral("%");
    // Checked before the password is asked for.
    if (!SharedAccounts::isValidAccountName(name))
        return fail(QStringLiteral("shared-setup: the account name \"%1\" is not usable: use 1 "
                                   "to 32 letters A-Z, digits, '_', '.' and '-', beginning with "
                                   "a letter, a digit or '_'.")
                        .arg(name));
    QString error;
    DbSettings admin;
    if (!loadSettings(&admin, &error))
        return fail(error);
    // The variable takes precedence whenever it is set, even to an empty value; only otherwise is
    // standard input read.
    const QString password = qEnvironmentVariableIsSet("KARVIO_ACCOUNT_PASSWORD")
                                 ? qEnvironmentVariable("KARVIO_ACCOUNT_PASSWORD")
                                 : readPassword();
    SharedAccountReport report;
    if (!SharedAccounts::setUp(admin, name, hosts, password, &report, &error))
        return fail(error);
    QTextStream out(stdout);
    out << QStringLiteral("database %1 ready").arg(report.database) << Qt::endl;
    for (const QString &id : report.made)
        out << QStringLiteral("made %1").arg(id) << Qt::endl;
    for (const QString &id : report.updated)
        out << QStringLiteral("updated %1").arg(id) << Qt::endl;
    out << QStringLiteral("rights %1 on %2")
               .arg(SharedAccounts::rights().join(QStringLiteral(", ")), report.database)
        << Qt::endl;
    return 0;
}

} // namespace karvio
