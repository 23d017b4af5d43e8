// The club and nationality lists that the entry dialogs and the match
// information window offer.
#pragma once

#include <QStringList>

namespace karvio {

const QStringList &clubList();        // 27 club abbreviations, in the offered order
const QStringList &nationalityList(); // 7 nationality codes, in the offered order

} // namespace karvio
