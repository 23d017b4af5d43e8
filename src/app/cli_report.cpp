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

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

namespace karvio {

int reportCommand(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
