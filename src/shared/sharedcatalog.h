// The shared matches a server holds, as the program lists them before one
// is opened: name, place, dates, competitors and the time of the last change.
// One short read on a connection of its own; call it off the program's own
// thread, since it waits on the network.
#pragma once

#include "output/dbsettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace karvio {

struct SharedMatchSummary {
    QString name;
    QString place;
    QDate firstDay;
    QDate lastDay;
    int competitors = 0;
    QDateTime lastChange; // the server's clock, UTC
    QString lastChangeBy;
};

// False with a message naming the server when it cannot be read. A server
// with no shared-match tables yet holds no matches.
bool listSharedMatches(const DbSettings &settings, std::vector<SharedMatchSummary> *matches,
                       QString *error);

} // namespace karvio
