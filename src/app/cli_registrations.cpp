// The registration verbs of karvio-cli: a match (or a new empty one), a
// registration file planned against it, the plan's counts and faults
// printed, and the result saved as the program saves.
#include "app/cli_registrations.h"
#include "app/cli_common.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "model/registrationfile.h"
#include "model/registrationplan.h"

#include <QTextStream>

#include <memory>

namespace karvio {

int importRegistrationsCommand(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool skipErrors = args.removeAll(QStringLiteral("--skip-errors")) > 0;
    if (args.size() != 3)
        return fail(QStringLiteral(
            "import-registrations: expected [--skip-errors] MATCH.krv|- IN.csv OUT.krv"));
    auto match = std::make_unique<Match>();
    QString error;
    // "-" starts from a new, empty match.
    if (args[0] != QLatin1StringView("-") && !loadMatch(*match, args[0], false, &error))
        return fail(error);
    RegistrationTable table;
    if (!RegistrationFile::read(args[1], &table, &error))
        return fail(error);

    const RegistrationPlan plan = planRegistrations(*match, table);
    QTextStream out(stdout);
    out << plan.summary() << Qt::endl;
    // Rows as "Row 7: Virtanen Juha: unknown discipline 'BBXX'"; a row without
    // a name has no name part.
    const auto rowText = [](const RegistrationIssue &issue, const QString &text) -> QString {
        QString line = QStringLiteral("Row %1: ").arg(issue.row);
        if (!issue.name.isEmpty())
            line += issue.name + QStringLiteral(": ");
        return line + text;
    };
    // The plan's names and values are printable already. One flush for all
    // the lines, which can be a hundred thousand.
    for (const RegistrationIssue &e : plan.errors)
        out << rowText(e, e.text) << '\n';
    for (const PlannedCompetitor &p : plan.competitors) {
        for (const RegistrationIssue &w : p.warnings)
            out << rowText(w, QStringLiteral("warning: ") + w.text) << '\n';
    }
    out.flush();
    if (plan.errorRowCount() > 0 && !skipErrors)
        return fail(QStringLiteral("Nothing written to %1; --skip-errors imports the rows "
                                   "without errors.")
                        .arg(args[2]));

    if (!applyRegistrations(*match, plan, &error))
        return fail(error);
    if (!MatchFiles::save(*match, args[2], matchHeaderLines(*match, false), &error))
        return fail(error);
    return 0;
}

int exportRegistrationsCommand(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return fail(QStringLiteral("export-registrations: expected MATCH.krv OUT.csv"));
    auto match = std::make_unique<Match>();
    QString error;
    if (!loadMatch(*match, arguments[0], false, &error))
        return fail(error);
    if (!RegistrationFile::write(*match, arguments[1], &error))
        return fail(error);
    return 0;
}

} // namespace karvio
