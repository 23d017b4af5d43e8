// The naming rules of the team registry as the team windows apply them: the
// stored name of a team, the name shown for it, and the group captions.
#pragma once

#include "model/disciplines.h"
#include "model/records.h"

#include <QString>

namespace karvio {

using StoredTeamName = decltype(TJoukkue::JoukkNimi);

// The name a team typed as `typed` in group `group` is stored under: the
// typed name, a blank and the group, cut to the record's capacity.
StoredTeamName storedTeamName(const QString &typed, const QString &group);

// A stored name up to its first blank; a name without a blank is shown whole.
QString shownTeamName(const QString &stored);

// The caption of a team group in lists and on buttons: the stored group text,
// except "Standing" for "Stand".
QString teamGroupCaption(TeamGroup group);
QString teamGroupText(TeamGroup group);

} // namespace karvio
