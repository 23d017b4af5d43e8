/*
 * Converts between the text a team is typed or shown under and the name stored in its record, and
 * gives each team group's stored text and caption.
 */
#include "ui/entry/teamnames.h"

#include <QCoreApplication>

namespace karvio {

StoredTeamName storedTeamName(const QString &typed, const QString &group)
{
    const QString joined = typed + QLatin1Char(' ') + group;
    return StoredTeamName::fromText(joined);
}

QString shownTeamName(const QString &stored)
{
    // Example: stored "A B" shows as "A", so a typed name that holds a blank is shown only up to
    // that blank.
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    return blank < 0 ? stored : stored.left(blank);
}

QString teamGroupText(TeamGroup group)
{
    return QString::fromLatin1(teamGroup(group).text);
}

QString teamGroupCaption(TeamGroup group)
{
    return group == TeamGroup::Stand ? QCoreApplication::translate("karvio::TeamFields", "Standing")
                                     : teamGroupText(group);
}

} // namespace karvio
