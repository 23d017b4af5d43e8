/*
 * Holds the fixed club and nationality choices, each list built once on the first call and
 * returned by reference.
 */
#include "model/picklists.h"

namespace karvio {

const QStringList &clubList()
{
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until the program ends; entries are offered in this order.
    static const QStringList clubs{
        QStringLiteral("BBC"),   QStringLiteral("BS-PA"), QStringLiteral("HAUR"),
        QStringLiteral("HeiA"),  QStringLiteral("HyMAS"), QStringLiteral("JuRy"),
        QStringLiteral("KajA"),  QStringLiteral("KeSA"),  QStringLiteral("KUa"),
        QStringLiteral("KuuA"),  QStringLiteral("LaSa"),  QStringLiteral("LS&PK"),
        QStringLiteral("OMAS"),  QStringLiteral("PiSA"),  QStringLiteral("PorkkA"),
        QStringLiteral("PSA"),   QStringLiteral("RS"),    QStringLiteral("SA"),
        QStringLiteral("SaSa"),  QStringLiteral("SMAS"),  QStringLiteral("SomAS"),
        QStringLiteral("SSG"),   QStringLiteral("SWC"),   QStringLiteral("TaSa"),
        QStringLiteral("TorSA"), QStringLiteral("VamSa"), QStringLiteral("YVA"),
    };
    return clubs;
}

const QStringList &nationalityList()
{
    // Built once in the same way as the club list; the codes are offered in this order.
    static const QStringList nationalities{
        QStringLiteral("FIN"), QStringLiteral("SWE"), QStringLiteral("NOR"), QStringLiteral("GER"),
        QStringLiteral("FRA"), QStringLiteral("RUS"), QStringLiteral("USA"),
    };
    return nationalities;
}

} // namespace karvio
