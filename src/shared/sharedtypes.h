// The values a shared match passes between the server, the threads that
// talk to it and the program: a row as the server holds it, the changes
// since a sequence number, and what became of an edit sent.
#pragma once

#include "edit/matchedit.h"
#include "model/matchinfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace karvio {

// An edit's identity, made where the edit was made: the server applies an
// edit once, however often it is sent.
using EditId = QUuid;

enum class RowKind : quint8 { Competitor = 1, Team = 2 };

// Who changed a row and when, as the server recorded it: the account
// (CURRENT_USER()), the PC's own name for itself, the server's clock (UTC).
struct ChangeMark {
    QString user;
    QString pc;
    QDateTime at;
};

// One competitor or team slot as the server holds it: the record's bytes as
// the match files store them.
struct SharedRow {
    RowKind kind = RowKind::Competitor;
    int slot = 0;
    QByteArray record;
    quint32 version = 0;
    quint64 seq = 0; // the match's sequence number of its last change
    ChangeMark changed;
    // A competitor's cards ticked as checked (CardChecks::mask); 0 for a team.
    quint32 checked = 0;
};

struct SharedInfo {
    MatchInfo info;
    quint32 version = 0;
    quint64 seq = 0;
    ChangeMark changed;
};

// What the server holds that changed after a sequence number, read in one
// consistent snapshot.
struct SharedChanges {
    quint64 seq = 0; // the match's sequence number the snapshot saw
    qint32 counter = 0;
    std::optional<SharedInfo> info;
    std::vector<SharedRow> rows;
};

// An edit that met another PC's change of the same card: both values, and
// who made theirs and when.
struct SharedConflict {
    EditId id;
    MatchEdit yours;
    // From what your edit found to what the server holds now, at the grain
    // of your edit.
    MatchEdit theirs;
    ChangeMark changed;
    QString why;
};

struct EditOutcome {
    enum class Status {
        Applied,        // committed; `seq` is its place in the match's order
        AlreadyThere,   // the card already held the edit's values
        AlreadyApplied, // the server had applied this edit (a reply lost before)
        Conflict,       // nothing written: see `conflict`
        Refused,        // can never apply (no free slot, no number left, no such slot)
        Unreachable,    // the server could not be reached or the link broke: send again
    };
    Status status = Status::Unreachable;
    EditId id;
    quint64 seq = 0;
    // The rows the edit touched as the server now holds them, and the
    // counter and match information when they are part of it.
    SharedChanges rows;
    std::optional<SharedConflict> conflict;
    QString message; // Refused and Unreachable: why

    // Whether the edit is finished with: everything but Unreachable.
    bool settled() const { return status != Status::Unreachable; }
};

// A PC that works on a shared match, as the server's heartbeat table has it.
struct SharedPc {
    QString pc;
    QString user; // the account, as CURRENT_USER() gives it ("anna@%")
    QDateTime seen; // the server's clock (UTC)
    int secondsAgo = 0; // by the server's clock, so that no PC's own clock matters
};

QString statusName(EditOutcome::Status status);

// The official an account stands for, as the program names them: the name
// without the host part CURRENT_USER() adds ("anna@%" is anna).
QString accountName(const QString &user);

} // namespace karvio
