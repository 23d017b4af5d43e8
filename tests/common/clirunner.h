// Runs a built program as a user would and keeps what it answered: the exit
// code and everything it wrote to standard output and standard error.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace karvio::test {

struct CliRun {
    int exitCode = -1; // -1 when it did not start, crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// The program runs with the caller's environment in the C locale (dates in
// match files follow the locale), plus `extra`. `inChild` runs in the child
// between fork and exec, e.g. to set a resource limit; there is no such step
// on Windows, where a run given one does not start. A non-empty
// `workingDirectory` is the folder the program starts in.
inline CliRun runProgram(const QString &program, const QStringList &args,
                         const QProcessEnvironment &extra = QProcessEnvironment(),
                         const std::function<void()> &inChild = {},
                         const QString &workingDirectory = QString())
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(extra);
    process.setProcessEnvironment(env);
    CliRun run;
    if (inChild) {
#ifdef Q_OS_UNIX
        process.setChildProcessModifier(inChild);
#else
        run.err = "a step in the child before the program starts needs Unix";
        return run;
#endif
    }
    process.start(program, args);
    const bool ended = process.waitForFinished(240000);
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
#ifdef Q_OS_WIN
    // A Windows console program ends its lines in CR LF; the checks compare lines.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    if (!ended || process.exitStatus() != QProcess::NormalExit) {
        run.err += process.errorString().toUtf8();
        return run;
    }
    run.exitCode = process.exitCode();
    return run;
}

#ifdef KARVIO_CLI
// karvio-cli of this build.
inline CliRun runCli(const QStringList &args,
                     const QProcessEnvironment &extra = QProcessEnvironment(),
                     const std::function<void()> &inChild = {},
                     const QString &workingDirectory = QString())
{
    return runProgram(QStringLiteral(KARVIO_CLI), args, extra, inChild, workingDirectory);
}
#endif

} // namespace karvio::test
