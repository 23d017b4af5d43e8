/*
 * Builds the five header lines that head the competitor list and are stored as the list file, from
 * the match information and the match's date format.
 */
#include "model/matchheader.h"

#include "model/match.h"

namespace karvio {

QStringList matchHeaderLines(const Match &match, bool oldVersionTicked)
{
    const MatchInfo &info = match.info;
    QString date = QStringLiteral("Date: ") + match.dateFormat.toText(info.Alkupvm) +
                   QStringLiteral(" - ") + match.dateFormat.toText(info.LoppuPvm);
    // The free-text date follows only when the box is ticked, giving "Date: A - B real date-->K"
    // with A, B the formatted dates and K the stored text.
    if (oldVersionTicked)
        date += QStringLiteral(" real date-->") + info.KilpPvm;
    // The fifth line follows the stored Ennatyskelpoinen flag, not Taso itself, and both texts
    // keep their trailing space.
    return {
        QStringLiteral("Club: ") + info.KilpSeura,
        QStringLiteral("Place: ") + info.KilpPaikka,
        date,
        QStringLiteral("Match Director: ") + info.KilpJohtaja,
        info.Ennatyskelpoinen ? QStringLiteral("Kilpailut ovat ennätyskelpoiset ")
                              : QStringLiteral("Kilpailut eivät ole ennätyskelpoiset "),
    };
}

} // namespace karvio
