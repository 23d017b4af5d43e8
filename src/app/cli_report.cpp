// The report verb of karvio-cli.
#include "app/cli_report.h"
#include "app/cli_common.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "output/reportfont.h"
#include "output/reporthtml.h"
#include "output/reportpages.h"
#include "output/reportpainter.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace karvio {

namespace {

// What Qt said about a platform plugin it could not find or load, kept for
// the one line the report verb prints when no platform starts.
QString &pluginComplaint()
{
    static QString text;
    return text;
}

void printLine(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Qt tells of a platform plugin it cannot load in several lines, and a
// Windows program without a console of its own sends them to the debugger,
// where nobody sees them. Here every message goes to standard error on one
// line, and a platform that does not start ends the verb with one line that
// names the plugin, and the exit code of a failed verb.
void reportMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (text.contains(QLatin1String("Qt platform plugin")) && type != QtFatalMsg) {
        pluginComplaint() = text.simplified();
        return;
    }
    if (type != QtFatalMsg) {
        printLine(QStringLiteral("karvio-cli: ") + text.simplified());
        return;
    }
    if (!pluginComplaint().isEmpty() || text.contains(QLatin1String("platform plugin"))) {
        static const QRegularExpression named(QStringLiteral("platform plugin \"([^\"]*)\""));
        const QRegularExpressionMatch found = named.match(pluginComplaint());
        const QString name =
            found.hasMatch() ? found.captured(1) : qEnvironmentVariable("QT_QPA_PLATFORM");
        printLine(QStringLiteral("report: the Qt platform plugin \"%1\" is missing or cannot be "
                                 "loaded (%2); reinstall Karvio")
                      .arg(name, pluginComplaint().isEmpty() ? text.section(QLatin1Char('\n'), 0, 0)
                                                             : pluginComplaint()));
    } else {
        printLine(QStringLiteral("karvio-cli: ") + text.simplified());
    }
    std::_Exit(1);
}

} // namespace

int reportCommand(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // Qt's offscreen platform on Windows reads its fonts from one folder, by
    // default one of Qt's own that a package does not have: the report draws
    // with the fonts Windows has.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
        qputenv("QT_QPA_FONTDIR",
                QDir::toNativeSeparators(windows + QStringLiteral("/Fonts")).toLocal8Bit());
    }
#endif
    qInstallMessageHandler(reportMessages);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("karvio-cli"));

    QStringList args = QGuiApplication::arguments().mid(2);
    const bool oldVersion = args.removeAll(QStringLiteral("--old-version")) > 0;
    ReportSelection lists = ReportSelection::selectAll();
    const qsizetype listsAt = args.indexOf(QStringLiteral("--lists"));
    if (listsAt >= 0) {
        if (listsAt + 1 >= args.size())
            return fail(QStringLiteral("report: --lists needs select-all, all or list numbers"));
        QString error;
        const std::optional<ReportSelection> parsed =
            ReportSelection::parse(args[listsAt + 1], &error);
        if (!parsed)
            return fail(QStringLiteral("report: ") + error);
        lists = *parsed;
        args.remove(listsAt, 2);
    }
    if (args.size() != 2)
        return fail(QStringLiteral("report: expected MATCH.krv OUT.pdf|OUT.html"));

    const QString out = args[1];
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool pdf = suffix == QLatin1StringView("pdf");
    if (!pdf && suffix != QLatin1StringView("html") && suffix != QLatin1StringView("htm"))
        return fail(QStringLiteral("report: %1 is neither a .pdf nor an .html file").arg(out));

    auto match = std::make_unique<Match>();
    QString error;
    if (!loadMatch(*match, args[0], oldVersion, &error))
        return fail(error);
    auto results = std::make_unique<Results>();
    UpdateClick(*match, *results, oldVersion);

    const FontTextMeasure measure;
    const Report report =
        buildReport(*match, *results, lists, measure, [] { return QDateTime::currentDateTime(); });
    const bool written =
        pdf ? ReportPainter::writePdf(report, out, &error) : ReportHtml::write(report, out, &error);
    if (!written)
        return fail(error);
    return 0;
}

} // namespace karvio
