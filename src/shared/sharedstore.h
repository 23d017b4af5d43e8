// SharedStore: a shared match on the MariaDB server, through one connection
// (Qt's QMYSQL driver) owned by one thread. It makes the tables when they are
// missing and refuses any that is not InnoDB; publishes a match in one
// transaction and reads one back whole; applies an edit in one short
// transaction, several to one when they wait — the edit id recorded (an
// edit is applied once however often it is sent), the slot's row written only
// if its version is still the one this side knew, else read again and merged
// at the grain of the edit, and last, with COMMIT in the same round trip, the
// match's sequence number bumped (its row lock puts every PC's commits in one
// order, and is held for no round trip) — and reads everything changed after
// a sequence number in one statement, one consistent snapshot. A registration
// takes its slot and number from the server in one transaction that bumps the
// sequence number first (the counter lives in the match's row).
//
// The tables (in the database of DbSettings::sharedDatabase):
//   shared_match       one row per match: name, seq, counter, info + its version
//   shared_competitor  one row per competitor slot 1..500: the record's bytes,
//                      used, number, version, seq of its last change, who/PC/when
//   shared_team        the same per team slot 1..100
//   shared_applied     the ids of the edits applied, with their seq
//   shared_number      the numbers the server gave; a unique key per match
//   shared_pc          each PC working on a match: its name, account, last seen
//   shared_check       who checked each card that the competitor row's
//                      `checked` marks, and when
#pragma once

#include "output/dbsettings.h"
#include "shared/sharedimage.h"
#include "shared/sharedtypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QSqlError;

namespace karvio {

class Match;
struct MergeResult;

// An edit made on this PC, waiting to be sent.
struct PendingEdit {
    EditId id;
    MatchEdit edit;
};

struct SharedTimeouts {
    int connect = 5; // seconds to reach the server
    int reply = 10;  // seconds to wait for each reply
};

class SharedStore
{
public:
    // The points of an edit's transaction, for tests that stop a client at each.
    enum class Step {
        Begin,         // about to send the first statement
        SequenceTaken, // the match's row is locked and its sequence number bumped
                       // (registrations and new teams; a record edit takes it with COMMIT)
        IdRecorded,    // the edit id is in shared_applied
        RowWritten,    // the slot's row is written
        CommitSending, // about to send COMMIT
        Committed,     // COMMIT answered
    };
    static constexpr int StepCount = 6;
    static QString stepName(Step step);
    // The tables a shared match lives in (made by open() when missing).
    static QStringList tableNames();

    // `pc`: the name this PC gives itself, kept with each row it changes.
    explicit SharedStore(const QString &pc = QString());
    ~SharedStore();
    SharedStore(const SharedStore &) = delete;
    SharedStore &operator=(const SharedStore &) = delete;

    void setTimeouts(const SharedTimeouts &timeouts) { m_timeouts = timeouts; }

    // What a connection is for: writing edits (each a transaction of its
    // own, begun by its first statement) or only reading (the change feed:
    // every statement is its own transaction, so a read costs one query).
    enum class Role { Write, Read };

    // Connects to the shared-match database, makes the tables that are
    // missing and checks that every one is InnoDB. False with a message that
    // names the server or the table otherwise.
    bool open(const DbSettings &settings, QString *error, Role role = Role::Write);
    void close();
    bool isOpen() const;
    const QString &pc() const { return m_pc; }
    // "user@host:port/database".
    QString description() const { return m_description; }

    // Publishes `match` in one transaction under a name made from `wanted`
    // (letters, digits, '-' and '_'; "-2", "-3"... when taken); `name` gets it.
    bool publish(const Match &match, const QString &wanted, QString *name, QString *error);

    // Reads the shared match `name` whole, in one consistent snapshot.
    bool fetch(const QString &name, SharedImage *image, QString *error);

    // Everything of match `matchId` changed after `seq`, in one statement.
    // False on any failure; `unreachable` tells a broken link from other faults.
    bool changesSince(qint64 matchId, quint64 seq, SharedChanges *changes, QString *error,
                      bool *unreachable = nullptr);

    // Applies one edit made on this PC. `cache` is this side's image of the
    // server: the first write assumes its row, and every row read or written
    // is taken into it. Never throws; a broken link gives Unreachable (send
    // the same id again later: the server tells whether it was applied).
    EditOutcome apply(SharedImage &cache, const EditId &id, const MatchEdit &edit);
    // Applies edits in their order, the record edits among them several to a
    // transaction (at most `perTransaction`): the outcomes of the first ones,
    // up to and including the first that is not settled (the rest are sent
    // again later, in the same order).
    std::vector<EditOutcome> apply(SharedImage &cache, std::span<const PendingEdit> edits,
                                   int perTransaction = 20);
    // Whether an edit can share a transaction with others: all but those
    // that take a free slot (and a number) from the server.
    static bool batchable(const MatchEdit &edit);

    // Says that this PC works on match `matchId` now (by the server's clock)
    // and reads every PC that has worked on it, with how long ago each was
    // last seen. `unreachable` as for changesSince().
    bool heartbeat(qint64 matchId, std::vector<SharedPc> *pcs, QString *error,
                   bool *unreachable = nullptr);

    // The sequence number at which the edit was applied, or none.
    bool lookUp(qint64 matchId, const EditId &id, std::optional<quint64> *seq, QString *error);

    // Called at each step of apply(); tests stop or kill the program there.
    std::function<void(Step)> stepHook;

    // Client error numbers of the MySQL and MariaDB libraries, and server
    // errors, after which the statement may go through when sent again on a
    // new connection: the link broke, the server went away, a lock waited too long.
    static bool isTransient(const QSqlError &error);

private:
    struct Statements;
    bool ensureSchema(QString *error);
    bool ensureCheckedColumn(QString *error);
    // The tick of a card, or its removal, in shared_check.
    bool recordCheckMark(const CardCheckEdit &check, qint64 matchId);
    // Why an edit of a checked card is refused: who checked it, on which PC.
    QString checkedReason(const SharedImage &cache, int slot, const MergeResult &merged);
    void step(Step s);
    std::vector<EditOutcome> applyRecordEdits(SharedImage &cache,
                                              std::span<const PendingEdit> edits);
    EditOutcome applyRegistration(SharedImage &cache, const EditId &id, const CompetitorEdit &edit);
    EditOutcome applyTeamCreation(SharedImage &cache, const EditId &id, const TeamEdit &edit);

    QString m_name;
    QString m_pc;
    QString m_description;
    SharedTimeouts m_timeouts;
    std::unique_ptr<Statements> m_statements;
    Role m_role = Role::Write;
};

// A shared name made from a file name or a wish: lower case letters, digits,
// '-' and '_', at most 48 characters; "match" when nothing is left.
QString sharedNameFrom(const QString &wanted);

} // namespace karvio
