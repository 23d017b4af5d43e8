// The upload verb of karvio-cli: argument parsing, load, recomputation and
// one upload in one transaction.
#include "app/cli_upload.h"
#include "app/cli_common.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "output/dbsettings.h"
#include "output/uploader.h"
#include "ranking/recompute.h"
#include "ranking/results.h"

#include <QTextStream>
#include <QTime>

#include <memory>

namespace karvio {

// Runs the upload verb by reading the arguments, loading the match file set, recomputing its
// results, and sending them to the results database in one request. Every argument is checked, and
// the group list is parsed, before anything is loaded or the database is touched, so a typo costs
// no connection. Each error goes through fail. A server that could not say whether it saved the
// upload exits with 3 and writes its message on standard error. Success prints the row count, any
// note about a lost commit reply, and the published line, then returns 0.
int uploadCommand(const QStringList &arguments)
{
    bool oldVersion = false;
    bool replace = false;
    QString matchPath;
    QString groupList;
    bool haveGroups = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1StringView("--old-version")) {
            oldVersion = true;
        } else if (arg == QLatin1StringView("--replace")) {
            replace = true;
        } else if (arg == QLatin1StringView("--groups")) {
            // A trailing --groups with no list after it is an error, which also keeps the read
            // below inside the list.
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("upload: --groups needs a list such as FP,BBP"));
            groupList = arguments[++i];
            haveGroups = true;
        } else if (arg.startsWith(QLatin1StringView("--groups="))) {
            // mid(9) drops the nine characters of "--groups=", so "--groups=FP,BBP" gives
            // "FP,BBP".
            groupList = arg.mid(9);
            haveGroups = true;
        } else if (matchPath.isEmpty() && !arg.startsWith(QLatin1StringView("--"))) {
            matchPath = arg;
        } else {
            return fail(QStringLiteral("upload: unexpected argument %1").arg(arg));
        }
    }
    if (matchPath.isEmpty() || !haveGroups)
        return fail(QStringLiteral("upload: expected [--old-version] MATCH.krv --groups "
                                   "FP,BBP,SBP,SBR,BBR [--replace]"));
    UploadGroups groups;
    QString error;
    if (!UploadGroups::parse(groupList, &groups, &error))
        return fail(QStringLiteral("upload: ") + error);

    auto match = std::make_unique<Match>();
    if (!loadMatch(*match, matchPath, oldVersion, &error))
        return fail(error);
    auto results = std::make_unique<Results>();
    // Results are rebuilt from the loaded scores, so the rows sent match the file set as it now
    // stands.
    UpdateClick(*match, *results, oldVersion);

    DbSettings settings;
    if (!DbSettings::load(&settings, &error))
        return fail(error);
    Uploader uploader;
    if (!uploader.open(settings, &error))
        return fail(error);
    const UploadOutcome outcome =
        uploader.send(UploadRequest::of(*match, *results, groups, replace));
    if (outcome.status == UploadOutcome::Status::Unknown) {
        QTextStream(stderr) << outcome.message << Qt::endl;
        return 3;
    }
    if (!outcome.sent())
        return fail(outcome.message);
    QTextStream out(stdout);
    out << outcome.rowsSent << " rows sent to " << settings.description() << Qt::endl;
    // The rows did go, so the message here is printed as a note rather than treated as a failure.
    if (outcome.commitReplyLost)
        out << outcome.message << Qt::endl;
    out << publishedLine(outcome, QTime::currentTime()) << Qt::endl;
    return 0;
}

} // namespace karvio
