/*
 * Holds the two helpers every karvio-cli verb shares. loadMatch passes MatchFiles::load a callback
 * for each date that reads both ways; the callback prints a note and returns this computer's own
 * order.
 */
#include "app/cli_common.h"

#include "model/match.h"
#include "model/matchfiles.h"

#include <QFileInfo>
#include <QTextStream>

namespace karvio {

int fail(const QString &message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

bool loadMatch(Match &match, const QString &listFile, bool oldVersion, QString *error)
{
    const DateOrder own = match.dateFormat.order();
    const auto note = [&](const DateOrderQuestion &question) -> std::optional<DateOrder> {
        // Only two orders exist here, so the other reading is whichever of DayFirst and MonthFirst
        // the own order is not.
        const DateOrder other =
            own == DateOrder::DayFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
        QTextStream(stderr) << QStringLiteral("%1 Read as %2, as this computer writes dates; "
                                              "the other reading is %3.")
                                   .arg(question.text(QFileInfo(listFile).fileName()),
                                        question.writtenOut(own), question.writtenOut(other))
                            << Qt::endl;
        return own;
    };
    return MatchFiles::load(match, listFile, oldVersion, error, note);
}

} // namespace karvio
