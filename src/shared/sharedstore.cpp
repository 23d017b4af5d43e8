// The SQL side of a shared match: the tables, publishing and fetching, the
// write transaction of one edit and the read of what changed.
#include "shared/sharedstore.h"

#include "edit/historycodec.h"
#include "model/match.h"
#include "output/mariadbclient.h"
#include "shared/recordmerge.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <array>

namespace karvio {

namespace {

// Every message of this file goes through one translation context, the same one that the helper
// functions further down name directly when they build their own messages with
// QCoreApplication::translate.
QString tr(const char *text)
{
    return QCoreApplication::translate("karvio::SharedStore", text);
}

// This is the server's native error code for a unique-key violation, which is compared as text
// against nativeErrorCode(). Three places rely on it: publish takes it to mean the shared name is
// already in use, and beginEdit and applyRecordEdits take it to mean the edit id was recorded by
// an earlier attempt.
const QString DuplicateKey = QStringLiteral("1062");

// The tables a shared match lives in, each made only when missing. The
// engine is named: a shared match needs InnoDB's transactions and row locks.
struct TableDefinition {
    const char *name;
    const char *create;
};

// ensureSchema creates the tables in this order, and tableNames lists them in this order. The
// utf8mb4_bin collation compares text byte for byte, so the unique shared name is matched with its
// exact case. Each competitor and team table has a (match_id, seq) key, which serves the read of
// changed rows, and a (match_id, used, slot) key, which serves the search for the lowest free
// slot.
constexpr std::array<TableDefinition, 7> Tables{{
    {"shared_match", "CREATE TABLE IF NOT EXISTS shared_match ("
                     " id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                     " name VARCHAR(64) NOT NULL,"
                     " seq BIGINT UNSIGNED NOT NULL,"
                     " counter INT NOT NULL,"
                     " info BLOB NOT NULL,"
                     " info_version INT UNSIGNED NOT NULL,"
                     " info_seq BIGINT UNSIGNED NOT NULL,"
                     " info_by VARCHAR(400) NOT NULL,"
                     " info_pc VARCHAR(64) NOT NULL,"
                     " info_at DATETIME(3) NOT NULL,"
                     " published_at DATETIME(3) NOT NULL,"
                     " UNIQUE KEY shared_name (name)"
                     ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin"},
    {"shared_competitor", "CREATE TABLE IF NOT EXISTS shared_competitor ("
                          " match_id INT UNSIGNED NOT NULL,"
                          " slot SMALLINT UNSIGNED NOT NULL,"
                          " record VARBINARY(1516) NOT NULL,"
                          " used TINYINT(1) NOT NULL,"
                          " number INT NOT NULL,"
                          " checked INT UNSIGNED NOT NULL DEFAULT 0,"
                          " version INT UNSIGNED NOT NULL,"
                          " seq BIGINT UNSIGNED NOT NULL,"
                          " changed_by VARCHAR(400) NOT NULL,"
                          " changed_pc VARCHAR(64) NOT NULL,"
                          " changed_at DATETIME(3) NOT NULL,"
                          " PRIMARY KEY (match_id, slot),"
                          " KEY competitor_changes (match_id, seq),"
                          " KEY competitor_free (match_id, used, slot)"
                          ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin"},
    {"shared_team", "CREATE TABLE IF NOT EXISTS shared_team ("
                    " match_id INT UNSIGNED NOT NULL,"
                    " slot SMALLINT UNSIGNED NOT NULL,"
                    " record VARBINARY(120) NOT NULL,"
                    " used TINYINT(1) NOT NULL,"
                    " version INT UNSIGNED NOT NULL,"
                    " seq BIGINT UNSIGNED NOT NULL,"
                    " changed_by VARCHAR(400) NOT NULL,"
                    " changed_pc VARCHAR(64) NOT NULL,"
                    " changed_at DATETIME(3) NOT NULL,"
                    " PRIMARY KEY (match_id, slot),"
                    " KEY team_changes (match_id, seq),"
                    " KEY team_free (match_id, used, slot)"
                    ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin"},
    {"shared_applied", "CREATE TABLE IF NOT EXISTS shared_applied ("
                       " match_id INT UNSIGNED NOT NULL,"
                       " edit_id BINARY(16) NOT NULL,"
                       " seq BIGINT UNSIGNED NOT NULL,"
                       " applied_at DATETIME(3) NOT NULL,"
                       " PRIMARY KEY (match_id, edit_id)"
                       ") ENGINE=InnoDB"},
    {"shared_number", "CREATE TABLE IF NOT EXISTS shared_number ("
                      " match_id INT UNSIGNED NOT NULL,"
                      " number INT NOT NULL,"
                      " edit_id BINARY(16) NOT NULL,"
                      " PRIMARY KEY (match_id, number)"
                      ") ENGINE=InnoDB"},
    {"shared_pc", "CREATE TABLE IF NOT EXISTS shared_pc ("
                  " match_id INT UNSIGNED NOT NULL,"
                  " pc VARCHAR(64) NOT NULL,"
                  " user VARCHAR(400) NOT NULL,"
                  " seen DATETIME(3) NOT NULL,"
                  " PRIMARY KEY (match_id, pc)"
                  ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin"},
    // Who ticked each checked card, for the reason an edit of it is refused;
    // the marks themselves are the competitor row's `checked`, so that they
    // travel with the row's version and seq.
    {"shared_check", "CREATE TABLE IF NOT EXISTS shared_check ("
                     " match_id INT UNSIGNED NOT NULL,"
                     " slot SMALLINT UNSIGNED NOT NULL,"
                     " discipline TINYINT UNSIGNED NOT NULL,"
                     " checked_by VARCHAR(400) NOT NULL,"
                     " checked_pc VARCHAR(64) NOT NULL,"
                     " checked_at DATETIME(3) NOT NULL,"
                     " PRIMARY KEY (match_id, slot, discipline)"
                     ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin"},
}};

// Rows per INSERT when a match is published: some 150 kB a statement.
constexpr int PublishBatch = 100;

// Returns an invalid QDateTime when the column is NULL or cannot be read.
QDateTime serverTime(const QVariant &value)
{
    const QDateTime read = value.toDateTime();
    if (!read.isValid())
        return {};
    // The server writes every stored time with UTC_TIMESTAMP(3), but the driver hands the value
    // back without a zone. Stamping it as UTC here keeps the time from being read as local time.
    return QDateTime(read.date(), read.time(), Qt::UTC);
}

// Reads three consecutive columns starting at `first`: the user, the PC and the time, which is the
// order of the changed_by, changed_pc and changed_at columns. It is a template so that it works on
// both a QSqlQuery and a LiteralStatement.
template <typename Query> ChangeMark markFrom(const Query &q, int first)
{
    return {q.value(first).toString(), q.value(first + 1).toString(),
            serverTime(q.value(first + 2))};
}

// Produces the 16-byte RFC 4122 form of the id. That form matches the BINARY(16) edit_id columns
// and reaches SQL text as an X'..' literal.
QByteArray idBytes(const EditId &id)
{
    return id.toRfc4122();
}

// SQL text with the values put in place of its '?': numbers, and bytes as a
// hexadecimal literal (X'..', which no byte of the value can end). Any other
// kind of value is refused, so that nothing typed by a user is ever part of
// SQL text except as the hex digits of a record's bytes: names and other text
// stay bound to prepared statements (the PC's name is a session variable,
// set by one).
bool literalSql(const QStringList &parts, const std::vector<QVariant> &values, QString *sql,
                QSqlError *error)
{
    *sql = parts.front();
    // There must be exactly one value for each '?', because `parts` comes from splitting on '?'.
    // For example, "WHERE id = ? AND edit_id = ?" splits into three parts, and the values {7,
    // bytes} give "WHERE id = 7 AND edit_id = X'…'". A value that was never bound is an invalid
    // QVariant and falls to the refusal below.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            *sql += v.toString();
            break;
        // toHex gives lowercase digits only, so the value can never contain a quote that would end
        // the literal.
        case QMetaType::QByteArray:
            *sql += QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) +
                    QLatin1Char('\'');
            break;
        // Any other type is refused here, including QString, bool and an unset QVariant. When that
        // happens the statement is never sent and the caller reports this error.
        default:
            *error = QSqlError(QStringLiteral("Only numbers and bytes go into SQL text."),
                               QString(), QSqlError::StatementError);
            return false;
        }
        *sql += parts[qsizetype(i) + 1];
    }
    return true;
}

// A statement whose values are all numbers, ids and record bytes, sent as
// text. Qt's driver resets a prepared statement on the server before each
// execution, a round trip of its own; this costs one.
class LiteralStatement
{
public:
    // The query is tied to the connection given here. The connection must stay registered for as
    // long as this statement exists, which is why close() resets the statements first.
    explicit LiteralStatement(const QSqlDatabase &db) : m_query(db) {}

    // Nothing is sent to the server here, so this cannot fail. The text is kept in pieces and one
    // empty value slot is made for each '?'.
    bool prepare(const QString &sql)
    {
        m_parts = sql.split(QLatin1Char('?'));
        m_values.assign(std::size_t(m_parts.size() - 1), QVariant());
        return true;
    }
    // An index beyond the number of '?' throws std::out_of_range through at(), because nothing is
    // quietly appended.
    void bindValue(int i, const QVariant &value) { m_values.at(std::size_t(i)) = value; }

    // Each execution builds the whole SQL text again from the pieces and the values bound at that
    // moment. The values stay bound afterwards, so the same statement can be run again after only
    // some of them are rebound.
    bool exec()
    {
        QString sql;
        // The refusal from the previous execution is cleared so that lastError() does not report
        // it after a later run succeeds.
        m_refused = QSqlError();
        if (!literalSql(m_parts, m_values, &sql, &m_refused))
            return false;
        return m_query.exec(sql);
    }

    bool next() { return m_query.next(); }
    QVariant value(int i) const { return m_query.value(i); }
    bool isNull(int i) const { return m_query.isNull(i); }
    // A refusal to build the text takes priority over the query's own error, because in that case
    // the query never ran.
    QSqlError lastError() const { return m_refused.isValid() ? m_refused : m_query.lastError(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    void finish() { m_query.finish(); }

private:
    QSqlQuery m_query;
    QStringList m_parts;
    std::vector<QVariant> m_values;
    QSqlError m_refused;
};

// Statements sent together, in one round trip, each with its own values as
// LiteralStatement takes them. The server runs them in order and stops at
// the first that fails; each one's rows affected and first row are kept.
class Together
{
public:
    // `values` must hold one value per '?' in `sql`, in the order of the placeholders. The text is
    // split once here and joined with the values only in run().
    void add(const QString &sql, std::vector<QVariant> values)
    {
        m_statements.push_back({sql.split(QLatin1Char('?')), std::move(values)});
    }
    int size() const { return int(m_statements.size()); }

    // False when a statement failed (or the link broke): `failedAt()` is its
    // index (those after it never ran) and `error()` why.
    bool run(const QSqlDatabase &db)
    {
        // All texts are built before anything is sent. If any one of them cannot be built, no
        // statement is sent at all and failedAt() reports 0.
        QStringList texts;
        for (const Statement &st : m_statements) {
            QString sql;
            if (!literalSql(st.parts, st.values, &sql, &m_error)) {
                m_failedAt = 0;
                return false;
            }
            texts << sql;
        }
        // Results from an earlier run are dropped so that the indices of affected() and row()
        // always refer to this run.
        m_results.clear();
        QSqlQuery q(db);
        // All statements go to the server as a single text, separated by ";\n". Each statement's
        // result set is then walked with nextResult().
        bool ok = q.exec(texts.join(QStringLiteral(";\n")));
        while (ok) {
            Result r;
            // Only statements that change rows report rows affected. A SELECT is counted as 0, and
            // only its first row is kept.
            r.affected = q.isSelect() ? 0 : q.numRowsAffected();
            if (q.isSelect() && q.next()) {
                for (int c = 0; c < q.record().count(); ++c)
                    r.row.push_back(q.value(c));
            }
            m_results.push_back(std::move(r));
            // The loop stops at the last expected result rather than asking nextResult() for one
            // more.
            if (int(m_results.size()) == size())
                break;
            ok = q.nextResult();
        }
        if (int(m_results.size()) == size())
            return true;
        // This is the index of the first statement that gave no result. For example, with three
        // statements where the second fails, one result was gathered, so failedAt() is 1 and the
        // third statement never ran.
        m_failedAt = int(m_results.size());
        m_error = q.lastError();
        // A batch can end without a result and without an error text. Giving it a statement error
        // keeps error() valid, so callers can always read a code or message from it.
        if (!m_error.isValid())
            m_error = QSqlError(QStringLiteral("A statement sent with others gave no result."),
                                QString(), QSqlError::StatementError);
        return false;
    }

    int failedAt() const { return m_failedAt; }
    const QSqlError &error() const { return m_error; }
    int affected(int i) const { return m_results.at(std::size_t(i)).affected; }
    // The first row of statement `i`'s result; empty when it gave none.
    const std::vector<QVariant> &row(int i) const { return m_results.at(std::size_t(i)).row; }

private:
    struct Statement {
        QStringList parts;
        std::vector<QVariant> values;
    };
    struct Result {
        int affected = 0;
        std::vector<QVariant> row;
    };
    std::vector<Statement> m_statements;
    std::vector<Result> m_results;
    int m_failedAt = -1;
    QSqlError m_error;
};

} // namespace

// The statements of one connection: the ones that carry records and names
// prepared once, their values bound; the others sent as text.
struct SharedStore::Statements {
    // Each statement is bound to this connection. A Statements object must therefore not outlive
    // the connection, and SharedStore::close destroys it before removing the connection.
    explicit Statements(const QSqlDatabase &db)
        : bumpSeq(db), recordId(db), appliedSeq(db), dropApplied(db), writeCompetitor(db),
          writeTeam(db), numberState(db), setCounter(db), recordNumber(db), changes(db),
          writeCheck(db), dropCheck(db), readCheck(db), beat(db), readPcs(db)
    {
    }

    // Literal statements only split their text here, so they cannot fail. The four prepared
    // statements are checked with the server, and the first that fails ends the whole preparation
    // with that error.
    bool prepare(QString *error)
    {
        // LAST_INSERT_ID(seq + 1) stores the new seq so that lastInsertId() can read it without
        // another SELECT. The UPDATE also locks the match's row until the transaction ends, which
        // makes registrations and team creations on every PC take their seq in turn. numberState
        // gives NULL in a slot column when no slot of that kind is free. In the changes query, the
        // LEFT JOIN ... ON TRUE returns the match row even when no competitor or team row changed;
        // in that case the r.* columns are NULL.
        const std::array<std::pair<LiteralStatement *, const char *>, 11> literal{{
            {&bumpSeq, "UPDATE shared_match SET seq = LAST_INSERT_ID(seq + 1) WHERE id = ?"},
            {&recordId, "INSERT INTO shared_applied (match_id, edit_id, seq, applied_at)"
                        " VALUES (?, ?, ?, UTC_TIMESTAMP(3))"},
            {&appliedSeq, "SELECT seq FROM shared_applied WHERE match_id = ? AND edit_id = ?"},
            {&dropApplied, "DELETE FROM shared_applied WHERE match_id = ? AND edit_id = ?"},
            {&dropCheck,
             "DELETE FROM shared_check WHERE match_id = ? AND slot = ? AND discipline = ?"},
            {&readCheck, "SELECT checked_by, checked_pc, checked_at FROM shared_check"
                         " WHERE match_id = ? AND slot = ? AND discipline = ?"},
            {&readPcs, "SELECT pc, user, seen, TIMESTAMPDIFF(SECOND, seen, UTC_TIMESTAMP(3))"
                       " FROM shared_pc WHERE match_id = ? ORDER BY pc"},
            // The counter, the highest number any slot holds and the lowest
            // free competitor and team slots.
            {&numberState,
             "SELECT m.counter,"
             " (SELECT COALESCE(MAX(number), 0) FROM shared_competitor WHERE match_id = m.id),"
             " (SELECT MIN(slot) FROM shared_competitor WHERE match_id = m.id AND used = 0),"
             " (SELECT MIN(slot) FROM shared_team WHERE match_id = m.id AND used = 0)"
             " FROM shared_match m WHERE m.id = ?"},
            {&setCounter, "UPDATE shared_match SET counter = ? WHERE id = ?"},
            {&recordNumber,
             "INSERT INTO shared_number (match_id, number, edit_id) VALUES (?, ?, ?)"},
            // One statement reads the match row and every row changed since,
            // so that all of it comes from one consistent snapshot.
            {&changes,
             "SELECT m.seq, m.counter, m.info_version, m.info_seq,"
             " IF(m.info_seq > ?, m.info, NULL), m.info_by, m.info_pc, m.info_at,"
             " r.kind, r.slot, r.record, r.version, r.seq, r.changed_by, r.changed_pc,"
             " r.changed_at, r.checked"
             " FROM shared_match m LEFT JOIN ("
             "  SELECT 1 AS kind, slot, record, version, seq, changed_by, changed_pc, changed_at,"
             "  checked FROM shared_competitor WHERE match_id = ? AND seq > ?"
             "  UNION ALL"
             "  SELECT 2, slot, record, version, seq, changed_by, changed_pc, changed_at, 0"
             "  FROM shared_team WHERE match_id = ? AND seq > ?"
             " ) r ON TRUE WHERE m.id = ?"},
        }};
        // These four statements carry text (the PC's name) as values, so they stay true prepared
        // statements with bound values. writeCompetitor and writeTeam write only when the row
        // still has the version this side read; otherwise they change no rows.
        const std::array<std::pair<QSqlQuery *, const char *>, 4> bound{{
            {&writeCompetitor,
             "UPDATE shared_competitor SET record = ?, used = ?, number = ?, checked = ?,"
             " version = version + 1, seq = ?, changed_by = CURRENT_USER(), changed_pc = ?,"
             " changed_at = UTC_TIMESTAMP(3) WHERE match_id = ? AND slot = ? AND version = ?"},
            {&writeTeam, "UPDATE shared_team SET record = ?, used = ?,"
                         " version = version + 1, seq = ?, changed_by = CURRENT_USER(),"
                         " changed_pc = ?, changed_at = UTC_TIMESTAMP(3)"
                         " WHERE match_id = ? AND slot = ? AND version = ?"},
            {&writeCheck, "INSERT INTO shared_check (match_id, slot, discipline, checked_by,"
                          " checked_pc, checked_at) VALUES (?, ?, ?, CURRENT_USER(), ?,"
                          " UTC_TIMESTAMP(3)) ON DUPLICATE KEY UPDATE"
                          " checked_by = CURRENT_USER(), checked_pc = VALUES(checked_pc),"
                          " checked_at = UTC_TIMESTAMP(3)"},
            // The PC's name is the official's to choose: bound, never part of the text.
            {&beat, "INSERT INTO shared_pc (match_id, pc, user, seen)"
                    " VALUES (?, ?, CURRENT_USER(), UTC_TIMESTAMP(3))"
                    " ON DUPLICATE KEY UPDATE user = VALUES(user), seen = VALUES(seen)"},
        }};
        // The result of a literal prepare is ignored because it always returns true.
        for (const auto &[query, text] : literal)
            query->prepare(QString::fromLatin1(text));
        for (const auto &[query, text] : bound) {
            if (!query->prepare(QString::fromLatin1(text))) {
                *error = mariaDbErrorText(query->lastError());
                return false;
            }
        }
        return true;
    }

    // The literal and prepared statements are declared in the same order as the member
    // initialisers of the constructor.
    LiteralStatement bumpSeq, recordId, appliedSeq, dropApplied;
    QSqlQuery writeCompetitor, writeTeam;
    LiteralStatement numberState, setCounter, recordNumber, changes;
    QSqlQuery writeCheck;
    LiteralStatement dropCheck, readCheck;
    QSqlQuery beat;
    LiteralStatement readPcs;
};

// Gives a short fixed name for each step, which can be used to pick the step at which a stepHook
// stops the program. A value outside the enum gives an empty string.
QString SharedStore::stepName(Step step)
{
    switch (step) {
    case Step::Begin:
        return QStringLiteral("begin");
    case Step::SequenceTaken:
        return QStringLiteral("sequence");
    case Step::IdRecorded:
        return QStringLiteral("id");
    case Step::RowWritten:
        return QStringLiteral("row");
    case Step::CommitSending:
        return QStringLiteral("commit");
    case Step::Committed:
        return QStringLiteral("committed");
    }
    return {};
}

// Derives a shared name from `wanted`: the text is lowercased, only a–z, 0–9, '-' and '_' are
// kept, and each run of whitespace becomes a single '-'. For example, "Kesä Cup" becomes
// "kes-cup", because 'ä' is dropped. Leading whitespace also gives a leading '-'.
QString sharedNameFrom(const QString &wanted)
{
    QString name;
    // A whitespace character that follows a '-' (including one just added) is skipped, so "a  b"
    // gives "a-b" and not "a--b".
    for (const QChar c : wanted.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
            c == QLatin1Char('_'))
            name += c;
        else if (c.isSpace() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    // Capping at 48 leaves room inside the VARCHAR(64) name. publish then builds its numbered
    // names from the first 44 characters, so "-999" still fits within 48.
    name = name.left(48);
    if (name.isEmpty())
        name = QStringLiteral("match");
    return name;
}

// Qt keeps connection names per process, so the object's address makes a name that no other
// SharedStore alive at the same moment shares. The PC's name is cut to the 64 characters its
// columns hold. A null name becomes an empty string, because Qt binds a null QString as SQL NULL
// and every pc column is NOT NULL.
SharedStore::SharedStore(const QString &pc)
    : m_name(QStringLiteral("karvio-shared-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      m_pc(pc.isNull() ? QStringLiteral("") : pc.left(64))
{
    filterDriverEcho();
}

// Closing removes the named connection, so the name can be used again by a later store.
SharedStore::~SharedStore()
{
    close();
}

// Outcomes of the edit transactions that fail with any of these errors become Unreachable, and the
// edit is sent again. The callers of changesSince and heartbeat are told through `unreachable`.
bool SharedStore::isTransient(const QSqlError &error)
{
    // A broken link, or a server that ended or gave up the statement: the
    // same edit may be sent again.
    static const QStringList codes{
        QStringLiteral("1053"), // ER_SERVER_SHUTDOWN
        QStringLiteral("1205"), // ER_LOCK_WAIT_TIMEOUT
        QStringLiteral("1213"), // ER_LOCK_DEADLOCK
        QStringLiteral("1927"), // ER_CONNECTION_KILLED
        QStringLiteral("4031"), // ER_CLIENT_INTERACTION_TIMEOUT
    };
    return mariaDbLinkBroken(error) || codes.contains(error.nativeErrorCode());
}

// Any open connection is closed first, so calling open again starts from nothing. On every failure
// the connection is removed again before false is returned, and isOpen() then stays false.
bool SharedStore::open(const DbSettings &settings, QString *error, Role role)
{
    close();
    m_role = role;
    prepareMariaDbClient();
    // The description names the user, host, port and database but never the password. Every error
    // message of this store uses it.
    m_description = QStringLiteral("%1@%2:%3/%4")
                        .arg(settings.user, settings.host)
                        .arg(settings.port)
                        .arg(settings.sharedDatabase);
    {
        // The inner block ends the lifetime of every handle on the connection before close() at
        // the end removes it. Qt warns about a connection that is removed while a handle to it
        // still exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (!db.isValid()) {
            *error = tr("The MySQL driver of Qt (QMYSQL) is not available; install "
                        "libqt6sql6-mysql.");
        } else {
            // No silent reconnect: a transaction cut off must be seen as such.
            QString why;
            QSqlError openError;
            if (!setUpMariaDbConnection(db, settings, settings.sharedDatabase, m_timeouts.connect,
                                        m_timeouts.reply, &why)) {
                *error =
                    tr("The shared-match database %1 cannot be opened: %2").arg(m_description, why);
            } else if (!openMariaDb(db, settings, &openError)) {
                *error = tr("The shared-match database %1 cannot be opened: %2")
                             .arg(m_description, mariaDbOpenErrorText(openError, settings));
            } else {
                QSqlQuery session(db);
                // Each edit is its own short transaction, begun by its first
                // statement and ended by COMMIT or ROLLBACK; its reads see
                // what was committed before its lock was taken. A PC whose
                // link dies in the middle of one holds the match's row lock
                // only until the server gives the idle transaction up.
                // A reading connection keeps autocommit: each read is one
                // statement, its own transaction.
                const bool set = role == Role::Read ||
                                 (session.exec(QStringLiteral(
                                      "SET SESSION autocommit = 0, innodb_lock_wait_timeout = 10,"
                                      " idle_transaction_timeout = 20")) &&
                                  session.exec(QStringLiteral(
                                      "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")));
                // A writing connection turns autocommit off, so each edit is one explicit
                // transaction. It waits at most 10 s for a row lock and has the server end a
                // transaction that stays idle for 20 s. It reads at READ COMMITTED.
                if (!set) {
                    *error = tr("The shared-match database %1 refused the session settings: %2")
                                 .arg(m_description, mariaDbErrorText(session.lastError()));
                } else if (ensureSchema(error)) {
                    // The statements are created only after the schema check, because they name
                    // columns that ensureSchema may have just added.
                    m_statements = std::make_unique<Statements>(db);
                    // The PC's name, which the statements of an edit sent
                    // as text take from the session, never from their text.
                    QSqlQuery pc(db);
                    // The session variable @karvio_pc is set once per connection. The statements
                    // that addRowWrite and applyRecordEdits send as text then name @karvio_pc
                    // instead of the PC's name itself.
                    if (!pc.prepare(QStringLiteral("SET @karvio_pc = ?"))) {
                        *error = mariaDbErrorText(pc.lastError());
                    } else {
                        pc.addBindValue(m_pc);
                        if (!pc.exec())
                            *error = mariaDbErrorText(pc.lastError());
                        else if (m_statements->prepare(error))
                            return true;
                    }
                    *error = tr("The shared-match database %1: %2").arg(m_description, *error);
                }
            }
        }
    }
    // This is reached by every path that did not return true. Any half-opened connection is
    // dropped here.
    close();
    return false;
}

// The names come from the Tables array in the same order, for instance for a set-up tool to list
// or check.
QStringList SharedStore::tableNames()
{
    QStringList names;
    for (const TableDefinition &t : Tables)
        names << QString::fromLatin1(t.name);
    return names;
}

// Missing tables are created first. Then every shared_ table must use InnoDB, and finally the
// checked column is added to older competitor tables. The first problem found ends the check with
// its message.
bool SharedStore::ensureSchema(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The underscore is escaped in the LIKE pattern so that it matches only a literal '_' and not
    // any one character.
    const auto engines = [&](QStringList *missing, QString *wrong) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES"
                                   " WHERE TABLE_SCHEMA = DATABASE()"
                                   " AND TABLE_NAME LIKE 'shared\\_%'"))) {
            *error = mariaDbErrorText(q.lastError());
            return false;
        }
        QStringList found;
        while (q.next()) {
            const QString table = q.value(0).toString();
            found << table;
            const QString engine = q.value(1).toString();
            // Only the first table found with another engine is reported. A second scan, after
            // missing tables are created, keeps that first message.
            if (engine.compare(QLatin1StringView("InnoDB"), Qt::CaseInsensitive) != 0 &&
                wrong->isEmpty())
                *wrong = tr("The table %1 of the shared matches in %2 uses the %3 engine; a "
                            "shared match needs InnoDB (transactions and row locks). Convert it "
                            "with ALTER TABLE %1 ENGINE=InnoDB.")
                             .arg(table, m_description, engine);
        }
        // With autocommit off this read opened a transaction. Finishing the query and rolling back
        // keeps that transaction from holding a snapshot or metadata locks.
        q.finish();
        for (const TableDefinition &t : Tables) {
            if (!found.contains(QString::fromLatin1(t.name)))
                *missing << QString::fromLatin1(t.name);
        }
        // What the check read must not stay open as a transaction.
        db.rollback();
        return true;
    };
    QStringList missing;
    QString wrong;
    if (!engines(&missing, &wrong))
        return false;
    if (!missing.isEmpty()) {
        // Tables are created in the order of the Tables array, and only the missing ones are
        // created. Each CREATE is IF NOT EXISTS, so another PC creating the same table at the same
        // time does no harm.
        QSqlQuery create(db);
        for (const TableDefinition &t : Tables) {
            if (missing.contains(QString::fromLatin1(t.name)) &&
                !create.exec(QString::fromLatin1(t.create))) {
                // The two codes tested next are the ones this code treats as the account lacking
                // the right to create tables. They give a message that asks for the set-up command
                // instead of showing the raw server error.
                const QString code = create.lastError().nativeErrorCode();
                // An official's account may not CREATE: the tables are made
                // when the server is set up, and again when a newer Karvio
                // adds one.
                if (code == QLatin1StringView("1142") || code == QLatin1StringView("1044"))
                    *error = tr("The table %1 of the shared matches is missing in %2, and this "
                                "account may not make it. Ask the server's administrator to run "
                                "karvio-cli shared-setup (it makes the missing tables).")
                                 .arg(QString::fromLatin1(t.name), m_description);
                else
                    *error = tr("The table %1 of the shared matches cannot be made in %2: %3")
                                 .arg(QString::fromLatin1(t.name), m_description,
                                      mariaDbErrorText(create.lastError()));
                return false;
            }
        }
        // The list is rebuilt from the second read, so any table that still did not appear would
        // be caught there.
        missing.clear();
        if (!engines(&missing, &wrong))
            return false;
    }
    if (!wrong.isEmpty()) {
        *error = wrong;
        return false;
    }
    return ensureCheckedColumn(error);
}

// The column check runs after the table checks and is the last step of ensureSchema.
bool SharedStore::ensureCheckedColumn(QString *error)
{
    // A competitor table made before cards could be checked gets the column;
    // asked first, since ALTER TABLE waits for every open transaction on it.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS"
                           " WHERE TABLE_SCHEMA = DATABASE()"
                           " AND TABLE_NAME = 'shared_competitor' AND COLUMN_NAME = 'checked'")) ||
        !q.next()) {
        *error = mariaDbErrorText(q.lastError());
        return false;
    }
    // COUNT(*) gives 0 or 1 here. Any value above 0 means the column already exists and no ALTER
    // is sent.
    const bool present = q.value(0).toInt() > 0;
    q.finish();
    // The read transaction is ended before any ALTER, because ALTER TABLE waits for open
    // transactions on the table, including this connection's own.
    db.rollback();
    if (present)
        return true;
    // IF NOT EXISTS lets two PCs that both found the column missing add it without the second one
    // failing.
    if (!q.exec(QStringLiteral("ALTER TABLE shared_competitor ADD COLUMN IF NOT EXISTS"
                               " checked INT UNSIGNED NOT NULL DEFAULT 0 AFTER number"))) {
        *error = tr("The table %1 of the shared matches cannot be changed in %2: %3")
                     .arg(QStringLiteral("shared_competitor"), m_description,
                          mariaDbErrorText(q.lastError()));
        return false;
    }
    return true;
}

// The statements are dropped before the connection closes because their queries hold the
// connection. The handle is scoped so that it is gone before removeDatabase runs. Calling close on
// a store that is not connected does nothing.
void SharedStore::close()
{
    m_statements.reset();
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

// A connection that was opened but whose statements were never prepared counts as closed, so a
// failed open() never looks open. database(m_name, false) only looks the connection up and does
// not try to open it.
bool SharedStore::isOpen() const
{
    return m_statements && QSqlDatabase::contains(m_name) &&
           QSqlDatabase::database(m_name, false).isOpen();
}

// Each step of an edit transaction passes through here. With no hook set it does nothing, so only
// tests that set stepHook see the steps.
void SharedStore::step(Step s)
{
    if (stepHook)
        stepHook(s);
}

// Everything is written in one transaction on this connection: the match row, one row for every
// competitor and team slot, and the checks. A failure at any point rolls all of it back, and
// nothing of the match is left behind.
bool SharedStore::publish(const Match &match, const QString &wanted, QString *name, QString *error)
{
    if (!isOpen()) {
        *error = tr("Not connected to the shared-match database.");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // Reports an error in the publish message, adds the server's text, and rolls back what this
    // transaction had written.
    const auto fail = [&](const QSqlError &sqlError) {
        *error = tr("The match cannot be published in %1: %2")
                     .arg(m_description, mariaDbErrorText(sqlError));
        db.rollback();
        return false;
    };
    const QString base = sharedNameFrom(wanted);
    qint64 id = 0;
    {
        QSqlQuery insert(db);
        // The match starts at seq 1 with info_version 1. Its counter is the local match's
        // KilpNumeroLaskuri, and its info is encoded as it is held locally.
        if (!insert.prepare(QStringLiteral(
                "INSERT INTO shared_match (name, seq, counter, info, info_version, info_seq,"
                " info_by, info_pc, info_at, published_at) VALUES (?, 1, ?, ?, 1, 1,"
                " CURRENT_USER(), ?, UTC_TIMESTAMP(3), UTC_TIMESTAMP(3))")))
            return fail(insert.lastError());
        // A name already taken: the next free one of base-2, base-3, ...
        for (int n = 1; id == 0; ++n) {
            // The first attempt uses the base name, and later ones use the first 44 characters
            // with "-n" added. For example, if "kes-cup" is taken, the next tries are "kes-cup-2",
            // then "kes-cup-3", and so on. Any error other than a duplicate name, or reaching 999
            // attempts, ends the publish.
            const QString candidate =
                n == 1 ? base : base.left(44) + QLatin1Char('-') + QString::number(n);
            insert.bindValue(0, candidate);
            insert.bindValue(1, match.KilpNumeroLaskuri);
            insert.bindValue(2, historycodec::encodeMatchInfo(match.info));
            insert.bindValue(3, m_pc);
            if (insert.exec()) {
                // A non-zero id ends the loop. The caller learns through `name` which candidate
                // was actually taken.
                id = insert.lastInsertId().toLongLong();
                *name = candidate;
            } else if (insert.lastError().nativeErrorCode() != DuplicateKey || n >= 999) {
                return fail(insert.lastError());
            }
        }
    }
    QSqlError rowsError;
    // Every slot from 1 to `count` gets a row, free or used, so that later edits, registrations
    // and the free-slot search always find a row. This is also why readSlotRow takes an empty read
    // to mean the match is gone.
    const auto insertRows = [&](const char *table, bool competitors, int count) {
        QSqlQuery insert(db);
        const auto failed = [&] {
            rowsError = insert.lastError();
            return false;
        };
        int prepared = 0;
        // Slots are sent 100 to a statement. For example, a count of 250 gives batches of 100, 100
        // and 50. The statement is prepared again only when the batch size changes, so that count
        // is prepared twice.
        for (int first = 1; first <= count; first += PublishBatch) {
            const int rows = std::min(PublishBatch, count - first + 1);
            if (rows != prepared) {
                QStringList values;
                for (int i = 0; i < rows; ++i)
                    values << (competitors
                                   ? QStringLiteral("(?, ?, ?, ?, ?, ?, 1, 1, CURRENT_USER(), ?,"
                                                    " UTC_TIMESTAMP(3))")
                                   : QStringLiteral("(?, ?, ?, ?, 1, 1, CURRENT_USER(), ?,"
                                                    " UTC_TIMESTAMP(3))"));
                // Every row starts at version 1 and seq 1, the same seq the match row starts at. A
                // first read from seq 0 therefore returns every row.
                const QString columns =
                    competitors ? QStringLiteral("(match_id, slot, record, used, number, checked,"
                                                 " version, seq, changed_by, changed_pc,"
                                                 " changed_at)")
                                : QStringLiteral("(match_id, slot, record, used, version, seq,"
                                                 " changed_by, changed_pc, changed_at)");
                if (!insert.prepare(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                                    QLatin1Char(' ') + columns + QStringLiteral(" VALUES ") +
                                    values.join(QStringLiteral(", "))))
                    return failed();
                prepared = rows;
            }
            // The values are bound in the order of the columns listed above: seven per competitor
            // row and five per team row.
            int position = 0;
            // The arrays are indexed by slot from 1 upward, so index 0 is never written to the
            // server.
            for (int slot = first; slot < first + rows; ++slot) {
                insert.bindValue(position++, id);
                insert.bindValue(position++, slot);
                if (competitors) {
                    const TKilpailija &k = match.Kilpailijat[slot];
                    insert.bindValue(position++, recordBytes(k));
                    // `used` is the flag that the free-slot search in numberState reads, and it is
                    // derived from whether the record is free.
                    insert.bindValue(position++, k.isFree() ? 0 : 1);
                    insert.bindValue(position++, k.Kilpnumero);
                    insert.bindValue(position++, match.checks.mask(slot));
                } else {
                    const TJoukkue &t = match.Joukkueet[slot];
                    insert.bindValue(position++, recordBytes(t));
                    insert.bindValue(position++, t.isFree() ? 0 : 1);
                }
                insert.bindValue(position++, m_pc);
            }
            if (!insert.exec())
                return failed();
        }
        return true;
    };
    if (!insertRows("shared_competitor", true, Match::MaxCompetitors) ||
        !insertRows("shared_team", false, Match::MaxTeams))
        return fail(rowsError);
    // The cards checked before the match was shared, as ticked by this PC.
    if (match.checks.any()) {
        // Each checked pair of slot and discipline gets a row of its own in shared_check, naming
        // this PC and the connected account as the one who checked it.
        QSqlQuery &check = m_statements->writeCheck;
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
            for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
                if (!match.checks.isChecked(slot, d))
                    continue;
                check.bindValue(0, id);
                check.bindValue(1, slot);
                check.bindValue(2, d);
                check.bindValue(3, m_pc);
                if (!check.exec())
                    return fail(check.lastError());
            }
        }
    }
    // A failed commit goes through the same rollback and message as any other failure.
    if (!db.commit())
        return fail(db.lastError());
    return true;
}

// Looks the name up and then reads the whole match as changes since seq 0. Every row published
// starts at seq 1 or later, so all of them come back. `image` is replaced only when the read
// succeeds.
bool SharedStore::fetch(const QString &name, SharedImage *image, QString *error)
{
    if (!isOpen()) {
        *error = tr("Not connected to the shared-match database.");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    qint64 id = 0;
    {
        QSqlQuery find(db);
        // The name is matched exactly, because the column's collation is binary.
        find.prepare(QStringLiteral("SELECT id FROM shared_match WHERE name = ?"));
        find.addBindValue(name);
        if (!find.exec()) {
            *error = mariaDbErrorText(find.lastError());
            db.rollback();
            return false;
        }
        if (find.next())
            id = find.value(0).toLongLong();
    }
    // Ends the read transaction that a writing connection opened with the SELECT, so that
    // changesSince starts from a fresh view.
    db.rollback();
    // An id of 0 is taken to mean that no row matched the name.
    if (id == 0) {
        *error = tr("There is no shared match %1 in %2.").arg(name, m_description);
        return false;
    }
    SharedChanges all;
    if (!changesSince(id, 0, &all, error))
        return false;
    SharedImage read;
    read.matchId = id;
    read.name = name;
    read.take(all, true);
    *image = std::move(read);
    return true;
}

// Reads the match row and every competitor and team row whose seq is above `seq`, all in one
// statement. `changes` is left untouched on any failure. When `unreachable` is given, it says
// whether the failure was a lost link or a transient server error rather than a lasting one.
bool SharedStore::changesSince(qint64 matchId, quint64 seq, SharedChanges *changes, QString *error,
                               bool *unreachable)
{
    if (unreachable)
        *unreachable = !isOpen();
    if (!isOpen()) {
        *error = tr("Not connected to the shared-match database.");
        return false;
    }
    LiteralStatement &q = m_statements->changes;
    // The six values fill the placeholders in the order the changes statement names them: the info
    // test, then the match id and seq for competitors, then for teams, and finally the match id.
    q.bindValue(0, seq);
    q.bindValue(1, matchId);
    q.bindValue(2, seq);
    q.bindValue(3, matchId);
    q.bindValue(4, seq);
    q.bindValue(5, matchId);
    const bool ran = q.exec();
    SharedChanges read;
    bool found = false;
    if (ran) {
        while (q.next()) {
            // Every row of the result repeats the match's columns, so they are read from the first
            // row only.
            if (!found) {
                found = true;
                read.seq = q.value(0).toULongLong();
                read.counter = q.value(1).toInt();
                // The info blob is NULL unless it changed after `seq`. In that case `info` stays
                // empty and the caller keeps the info it already holds. An info blob that cannot
                // be decoded is dropped in the same way.
                if (!q.isNull(4)) {
                    SharedInfo info;
                    info.version = q.value(2).toUInt();
                    info.seq = q.value(3).toULongLong();
                    info.changed = markFrom(q, 5);
                    if (historycodec::decodeMatchInfo(q.value(4).toByteArray(), &info.info))
                        read.info = std::move(info);
                }
            }
            // A NULL kind means the join found no changed row, so the match row stands alone and
            // no row is added.
            if (q.isNull(8))
                continue;
            SharedRow row;
            // Kind 1 is the competitor half of the UNION and kind 2 the team half. A team row's
            // checked value is always 0.
            row.kind = q.value(8).toInt() == 1 ? RowKind::Competitor : RowKind::Team;
            row.slot = q.value(9).toInt();
            row.record = q.value(10).toByteArray();
            row.version = q.value(11).toUInt();
            row.seq = q.value(12).toULongLong();
            row.changed = markFrom(q, 13);
            row.checked = q.value(16).toUInt();
            read.rows.push_back(std::move(row));
        }
    }
    const QSqlError sqlError = q.lastError();
    q.finish();
    // On a writing connection a read opens a transaction; ending it lets
    // the next read see what was committed since.
    if (m_role == Role::Write)
        QSqlDatabase::database(m_name, false).rollback();
    if (!ran) {
        if (unreachable)
            *unreachable = isTransient(sqlError);
        *error = mariaDbErrorText(sqlError);
        return false;
    }
    // If the statement ran but returned nothing, the match row no longer exists under this id.
    if (!found) {
        *error = tr("The shared match is no longer in %1.").arg(m_description);
        return false;
    }
    *changes = std::move(read);
    return true;
}

// Writes this PC's heartbeat and then reads every PC's row on the match, sorted by PC name. The
// age in seconds is computed by the server from its own clock, so the clocks of the PCs play no
// part.
bool SharedStore::heartbeat(qint64 matchId, std::vector<SharedPc> *pcs, QString *error,
                            bool *unreachable)
{
    if (unreachable)
        *unreachable = !isOpen();
    if (!isOpen()) {
        *error = tr("Not connected to the shared-match database.");
        return false;
    }
    QSqlQuery &beat = m_statements->beat;
    LiteralStatement &read = m_statements->readPcs;
    beat.bindValue(0, matchId);
    beat.bindValue(1, m_pc.left(64));
    // The list of PCs is read only after the heartbeat went through.
    bool ran = beat.exec();
    if (ran) {
        read.bindValue(0, matchId);
        ran = read.exec();
    }
    std::vector<SharedPc> found;
    if (ran) {
        while (read.next())
            found.push_back({read.value(0).toString(), read.value(1).toString(),
                             serverTime(read.value(2)), read.value(3).toInt()});
    }
    // When the heartbeat failed, its own error is reported. Otherwise the error comes from the
    // list read.
    const QSqlError sqlError =
        !ran && beat.lastError().isValid() ? beat.lastError() : read.lastError();
    beat.finish();
    read.finish();
    // A writing connection has autocommit off, so the heartbeat becomes visible to other PCs only
    // with this commit. A reading connection committed it already.
    if (m_role == Role::Write)
        QSqlDatabase::database(m_name, false).commit();
    if (!ran) {
        if (unreachable)
            *unreachable = isTransient(sqlError);
        *error = mariaDbErrorText(sqlError);
        return false;
    }
    *pcs = std::move(found);
    return true;
}

// Sets `seq` when the edit id was recorded on the server, and leaves it empty when it was not.
// False means only that the query failed; an unknown id still returns true.
bool SharedStore::lookUp(qint64 matchId, const EditId &id, std::optional<quint64> *seq,
                         QString *error)
{
    if (!isOpen()) {
        *error = tr("Not connected to the shared-match database.");
        return false;
    }
    LiteralStatement &q = m_statements->appliedSeq;
    q.bindValue(0, matchId);
    q.bindValue(1, idBytes(id));
    const bool ran = q.exec();
    seq->reset();
    if (ran && q.next())
        *seq = q.value(0).toULongLong();
    if (!ran)
        *error = mariaDbErrorText(q.lastError());
    q.finish();
    // The rollback ends the read transaction whether or not the query ran, so the next call sees
    // what was committed since.
    QSqlDatabase::database(m_name, false).rollback();
    return ran;
}

namespace {

// One edit's transaction on the connection: each failure rolls back and says
// what became of the edit.
class EditTransaction
{
public:
    // Holds a reference to the caller's outcome, so every status and message set here is visible
    // in what the caller returns.
    EditTransaction(QSqlDatabase db, EditOutcome &outcome) : m_db(std::move(db)), m_out(outcome) {}

    // A statement failed: the link, a lock or the server. Nothing of the
    // edit stays; it is sent again later.
    EditOutcome &failed(const QSqlError &error)
    {
        // The rollback undoes the whole edit. Status Unreachable means the edit stays pending, and
        // it is sent again with the same id.
        m_db.rollback();
        m_out.status = EditOutcome::Status::Unreachable;
        m_out.message = mariaDbErrorText(error);
        return m_out;
    }
    // Ends an edit with a final status chosen by the caller. The rollback runs here too, because a
    // refused edit, or one applied before, must not keep the seq it bumped or the lock on the
    // match row.
    EditOutcome &end(EditOutcome::Status status, const QString &text = QString())
    {
        m_db.rollback();
        m_out.status = status;
        m_out.message = text;
        return m_out;
    }

private:
    QSqlDatabase m_db;
    EditOutcome &m_out;
};

} // namespace

// Registrations and team creations choose a number and a free slot under the match's row lock, so
// each gets its own transaction. Every other edit goes through the batched path as a batch of one.
EditOutcome SharedStore::apply(SharedImage &cache, const EditId &id, const MatchEdit &edit)
{
    if (!isOpen()) {
        EditOutcome out;
        out.id = id;
        out.status = EditOutcome::Status::Unreachable;
        out.message = tr("Not connected to the shared-match database.");
        return out;
    }
    // A MatchEdit that isRegistration accepts must hold a CompetitorEdit, and one that
    // isTeamCreation accepts must hold a TeamEdit, or std::get throws.
    if (isRegistration(edit))
        return applyRegistration(cache, id, std::get<CompetitorEdit>(edit));
    if (isTeamCreation(edit))
        return applyTeamCreation(cache, id, std::get<TeamEdit>(edit));
    const PendingEdit pending{id, edit};
    return applyRecordEdits(cache, std::span<const PendingEdit>(&pending, 1)).front();
}

namespace {

// The first statements of every edit: the match's row locked and its
// sequence number bumped, then the edit id recorded with it. False when the
// edit goes no further; `out` then says why.
bool beginEdit(LiteralStatement &bumpSeq, LiteralStatement &recordId, LiteralStatement &appliedSeq,
               qint64 matchId, const EditId &id, const std::function<void(SharedStore::Step)> &step,
               EditTransaction &tx, EditOutcome &out, quint64 *seq)
{
    // Registrations and team creations take the match's row lock at their first statement. From
    // then until commit or rollback, the same path on another PC waits at this UPDATE.
    step(SharedStore::Step::Begin);
    bumpSeq.bindValue(0, matchId);
    if (!bumpSeq.exec()) {
        tx.failed(bumpSeq.lastError());
        return false;
    }
    // No row changed means no match has this id any more. The match can never take the edit, so it
    // is refused rather than retried.
    if (bumpSeq.numRowsAffected() != 1) {
        tx.end(EditOutcome::Status::Refused,
               QCoreApplication::translate("karvio::SharedStore",
                                           "The shared match is no longer on the server."));
        return false;
    }
    *seq = bumpSeq.lastInsertId().toULongLong();
    // The edit id is recorded next with the seq just taken. Its primary key makes a second
    // application of the same id fail with a duplicate key.
    step(SharedStore::Step::SequenceTaken);
    recordId.bindValue(0, matchId);
    recordId.bindValue(1, idBytes(id));
    recordId.bindValue(2, *seq);
    if (!recordId.exec()) {
        // Only a duplicate id counts as already applied. Any other error means the edit is sent
        // again.
        if (recordId.lastError().nativeErrorCode() != DuplicateKey) {
            tx.failed(recordId.lastError());
            return false;
        }
        // Applied before: a reply that was lost, an edit sent again.
        tx.end(EditOutcome::Status::AlreadyApplied);
        // The rollback inside end() has already released the lock. This read returns the seq that
        // the earlier, committed attempt recorded, and leaves out.seq at its prior value when the
        // read finds nothing.
        appliedSeq.bindValue(0, matchId);
        appliedSeq.bindValue(1, idBytes(id));
        if (appliedSeq.exec() && appliedSeq.next())
            out.seq = appliedSeq.value(0).toULongLong();
        appliedSeq.finish();
        return false;
    }
    step(SharedStore::Step::IdRecorded);
    return true;
}

} // namespace

// Called after a card-check edit's row was written. A checked card adds or updates its row in
// shared_check, naming this PC and the account; an unchecked card deletes the row. The return
// value is the result of the execution.
bool SharedStore::recordCheckMark(const CardCheckEdit &check, qint64 matchId)
{
    Statements &s = *m_statements;
    if (check.after) {
        QSqlQuery &q = s.writeCheck;
        q.bindValue(0, matchId);
        q.bindValue(1, check.competitor.slot);
        q.bindValue(2, check.discipline);
        q.bindValue(3, m_pc);
        return q.exec();
    }
    LiteralStatement &q = s.dropCheck;
    q.bindValue(0, matchId);
    q.bindValue(1, check.competitor.slot);
    q.bindValue(2, check.discipline);
    return q.exec();
}

// Builds the refusal message for an edit that hit a checked card. The message names who checked it
// and on which PC. When checkedCard is 0 or no shared_check row exists, it falls back to the
// merge's own reason.
QString SharedStore::checkedReason(const SharedImage &cache, int slot, const MergeResult &merged)
{
    LiteralStatement &q = m_statements->readCheck;
    q.bindValue(0, cache.matchId);
    q.bindValue(1, slot);
    q.bindValue(2, merged.checkedCard);
    ChangeMark mark;
    // A checkedCard of 0 skips the query entirely, because of the short circuit.
    const bool found = merged.checkedCard != 0 && q.exec() && q.next();
    if (found)
        mark = markFrom(q, 0);
    q.finish();
    if (!found)
        return merged.why;
    // The number and name in the message come from the image's record for the slot, which putRead
    // has just brought up to date with the server's row.
    const TKilpailija &record = cache.match().Kilpailijat[slot];
    return tr("The %1 card of No. %2 %3 was checked on PC %4 by %5: nothing was written.")
        .arg(discipline(merged.checkedCard).codeText())
        .arg(record.Kilpnumero)
        .arg(record.Nimi.text(), mark.pc, mark.user);
}

namespace {

// The statements that write a record edit's row (as `next`, against the
// version this side holds) and then read the row back as the server now holds
// it: this side's write, or another PC's when the version had moved.
void addRowWrite(Together &t, RowKind kind, qint64 matchId, int slot, const QByteArray &record,
                 bool used, qint32 number, quint32 checked, quint32 version)
{
    // Both writes set seq to 0 for now. The end of applyRecordEdits gives every row written in the
    // transaction the match's new seq just before COMMIT. The version test makes the UPDATE change
    // no rows when another PC has written the row since this side read it.
    if (kind == RowKind::Competitor)
        t.add(QStringLiteral("UPDATE shared_competitor SET record = ?, used = ?, number = ?,"
                             " checked = ?, version = version + 1, seq = 0,"
                             " changed_by = CURRENT_USER(), changed_pc = @karvio_pc,"
                             " changed_at = UTC_TIMESTAMP(3)"
                             " WHERE match_id = ? AND slot = ? AND version = ?"),
              {record, used ? 1 : 0, number, checked, matchId, slot, version});
    else
        t.add(QStringLiteral("UPDATE shared_team SET record = ?, used = ?,"
                             " version = version + 1, seq = 0, changed_by = CURRENT_USER(),"
                             " changed_pc = @karvio_pc, changed_at = UTC_TIMESTAMP(3)"
                             " WHERE match_id = ? AND slot = ? AND version = ?"),
              {record, used ? 1 : 0, matchId, slot, version});
}

// `locking`: read as a write would, the latest committed row, waiting for a
// transaction that is committing it.
void addRowRead(Together &t, RowKind kind, qint64 matchId, int slot, bool locking = false)
{
    // Without the lock, a READ COMMITTED read returns the last committed row at once. With it, the
    // read waits for a transaction that holds the row, and then returns what that transaction
    // committed.
    const QString lock = locking ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    // Both branches give seven columns in the same order, with the team's checked column as a
    // literal 0, so that rowFrom can read both the same way.
    if (kind == RowKind::Competitor)
        t.add(QStringLiteral("SELECT record, version, seq, changed_by, changed_pc, changed_at,"
                             " checked FROM shared_competitor WHERE match_id = ? AND slot = ?") +
                  lock,
              {matchId, slot});
    else
        t.add(QStringLiteral("SELECT record, version, seq, changed_by, changed_pc, changed_at, 0"
                             " FROM shared_team WHERE match_id = ? AND slot = ?") +
                  lock,
              {matchId, slot});
}

// The counter comes back with the info, in the seventh column, so that putRead can update the
// image's number counter as well.
void addInfoRead(Together &t, qint64 matchId)
{
    t.add(QStringLiteral("SELECT info, info_version, info_seq, info_by, info_pc, info_at, counter"
                         " FROM shared_match WHERE id = ?"),
          {matchId});
}

// Reads user, PC and time from three consecutive columns of a row gathered by Together, as
// markFrom does for a live query.
ChangeMark markFromRow(const std::vector<QVariant> &row, std::size_t first)
{
    return {row[first].toString(), row[first + 1].toString(), serverTime(row[first + 2])};
}

// A slot's row from what addRowRead's statement gave.
SharedRow rowFrom(RowKind kind, int slot, const std::vector<QVariant> &row)
{
    // The column indices follow addRowRead's SELECT. The checked value is taken only for
    // competitors.
    return SharedRow{kind,
                     slot,
                     row[0].toByteArray(),
                     row[1].toUInt(),
                     row[2].toULongLong(),
                     markFromRow(row, 3),
                     kind == RowKind::Competitor ? row[6].toUInt() : 0};
}

// A slot's row as the server holds it now (read within the match's lock by
// a registration). False when it cannot be read, with why in `error`.
bool readSlotRow(const QSqlDatabase &db, RowKind kind, qint64 matchId, int slot, SharedRow *row,
                 QSqlError *error)
{
    // Runs a single read on the connection, inside whatever transaction is already open.
    Together read;
    addRowRead(read, kind, matchId, slot);
    if (!read.run(db)) {
        *error = read.error();
        return false;
    }
    // Every slot has a row from the time the match was published, so an empty result means the
    // match's rows are gone.
    if (read.row(0).empty()) {
        *error =
            QSqlError(QCoreApplication::translate("karvio::SharedStore",
                                                  "The shared match is no longer on the server."),
                      QString());
        return false;
    }
    *row = rowFrom(kind, slot, read.row(0));
    return true;
}

// Gives the placeholders for an IN list. For example, 3 gives "?, ?, ?". Callers pass only
// non-empty counts, because "IN ()" is not valid SQL.
QString idList(std::size_t count)
{
    QStringList marks;
    for (std::size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

// These are the edits that applyRecordEdits can group into one transaction, which excludes
// registrations and team creations.
bool SharedStore::batchable(const MatchEdit &edit)
{
    return !isRegistration(edit) && !isTeamCreation(edit);
}

std::vector<EditOutcome> SharedStore::apply(SharedImage &cache, std::span<const PendingEdit> edits,
                                            int perTransaction)
{
    // Returns one outcome per edit attempted, in order. The list can be shorter than `edits` when
    // an edit did not settle.
    std::vector<EditOutcome> outs;
    std::size_t i = 0;
    while (i < edits.size()) {
        std::size_t n = 1;
        // Consecutive batchable edits are grouped up to `perTransaction`, and a registration or
        // team creation always stands alone. For example, with a limit of 2, the edits [A, B, R,
        // C] are applied as [A, B], then [R], then [C]. A limit of 1 or less makes every group a
        // single edit.
        if (batchable(edits[i].edit)) {
            while (i + n < edits.size() && int(n) < perTransaction && batchable(edits[i + n].edit))
                ++n;
        }
        // A batchable edit that ends up alone still goes through applyRecordEdits. Only
        // registrations and team creations take the single-edit path.
        std::vector<EditOutcome> part =
            n == 1 && !batchable(edits[i].edit)
                ? std::vector<EditOutcome>{apply(cache, edits[i].id, edits[i].edit)}
                : applyRecordEdits(cache, edits.subspan(i, n));
        for (EditOutcome &o : part) {
            const bool settled = o.settled();
            outs.push_back(std::move(o));
            // Stopping at the first unsettled outcome means no later edit is applied ahead of it.
            // The caller keeps the rest pending, in the same order.
            if (!settled)
                return outs; // the rest waits for the same order next time
        }
        i += n;
    }
    return outs;
}

// Record edits (a competitor's or team's row, the match information), several
// to one transaction. Each edit records its id and writes its row in one
// round trip; the match's sequence number is taken only by the last one,
// with COMMIT: the match's row is locked for no round trip at all, so that
// many PCs' edits go through at once, and still commit in the order of
// their sequence numbers.
std::vector<EditOutcome> SharedStore::applyRecordEdits(SharedImage &cache,
                                                       std::span<const PendingEdit> edits)
{
    // Each outcome carries its edit's id from the start. That way even an early return, or a
    // rebuilt outcome, still identifies its edit.
    std::vector<EditOutcome> outs(edits.size());
    for (std::size_t i = 0; i < edits.size(); ++i)
        outs[i].id = edits[i].id;
    // When the store is not connected, every outcome keeps its default status and gets only a
    // message.
    if (!isOpen()) {
        for (EditOutcome &out : outs)
            out.message = tr("Not connected to the shared-match database.");
        return outs;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const qint64 matchId = cache.matchId;

    // What the image held of each row before this transaction wrote it: put
    // back when the transaction does not commit, so that the edits are sent
    // again against what the server holds.
    std::vector<SharedRow> rowsBefore;
    std::optional<SharedInfo> infoBefore;
    // Only the first write to a row or to the info is remembered. If several edits in one batch
    // touch the same slot, abandon can still restore the image as it was before the transaction.
    const auto remember = [&](bool info, RowKind kind, int slot) {
        if (info) {
            if (!infoBefore)
                infoBefore =
                    SharedInfo{cache.match().info, cache.infoVersion(), 0, cache.infoChanged()};
            return;
        }
        for (const SharedRow &r : rowsBefore) {
            if (r.kind == kind && r.slot == slot)
                return;
        }
        rowsBefore.push_back(cache.row(kind, slot));
    };
    // The edits whose outcome carries their row as the server holds it.
    std::vector<bool> withRow(edits.size(), false);
    // The rows as the image holds them now, in the outcomes that carry one;
    // the committed edits' seq.
    const auto fill = [&](quint64 seq) {
        // Outcomes without a row are skipped. These are edits refused before reaching the server,
        // and ones whose own path already added the row.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (!withRow[i])
                continue;
            EditOutcome &out = outs[i];
            // Only edits that the commit settled as applied, or found already in place, get the
            // committed seq. Refusals and conflicts keep theirs at 0.
            const bool committed = out.status == EditOutcome::Status::Applied ||
                                   out.status == EditOutcome::Status::AlreadyThere;
            if (committed)
                out.seq = seq;
            const EditScope scope = scopeOf(edits[i].edit);
            if (scope.kind == EditScope::Kind::MatchInformation)
                out.rows.info = SharedInfo{cache.match().info, cache.infoVersion(),
                                           committed ? seq : 0, cache.infoChanged()};
            else
                out.rows.rows.push_back(cache.row(
                    scope.kind == EditScope::Kind::Team ? RowKind::Team : RowKind::Competitor,
                    scope.slot));
            // Every outcome that carries a row also carries the image's counter, so the local
            // match's counter follows the server's.
            out.rows.counter = cache.match().KilpNumeroLaskuri;
        }
        return outs;
    };
    // Rows written and ids recorded with seq 0, given the match's seq at the end.
    std::vector<int> competitorSlots, teamSlots;
    // infoWritten, together with the slot lists, tells the end of the transaction which rows and
    // info still hold seq 0 and need the match's new seq.
    bool infoWritten = false;
    // These are the edit ids inserted with seq 0 in this transaction. They are updated to the
    // final seq at COMMIT and removed again if an edit is later refused.
    std::vector<QByteArray> recorded;

    // Rolls back the transaction and puts back every row and the info the image held before it.
    // Every edit of the batch then counts as not applied, and it is sent again against what the
    // server actually holds.
    const auto abandon = [&](const QSqlError &error) {
        db.rollback();
        for (const SharedRow &r : rowsBefore)
            cache.put(r);
        if (infoBefore)
            cache.put(*infoBefore);
        // Only the deadlock and lock-wait timeout codes that isTransient lists, and only in a
        // batch of more than one edit, lead to a retry with one edit per transaction. A batch of
        // one falls through to the general failure below, which prevents endless recursion.
        if (edits.size() > 1 && (error.nativeErrorCode() == QLatin1StringView("1213") ||
                                 error.nativeErrorCode() == QLatin1StringView("1205"))) {
            // Another PC's transaction holds rows this one wants while it
            // wants ours: the edits go one to a transaction, which cannot
            // wait on each other that way.
            std::vector<EditOutcome> single;
            for (const PendingEdit &e : edits) {
                single.push_back(applyRecordEdits(cache, std::span<const PendingEdit>(&e, 1))[0]);
                // The retry stops at the first edit that does not settle. The edits after it get
                // an outcome that holds only their id, so the caller keeps them pending in order.
                if (!single.back().settled())
                    break;
            }
            for (std::size_t i = single.size(); i < edits.size(); ++i) {
                single.push_back(EditOutcome{});
                single.back().id = edits[i].id;
            }
            return single;
        }
        // Every outcome is reset to its default, with the error message, so that nothing from a
        // partly run batch looks settled.
        for (EditOutcome &out : outs) {
            out = EditOutcome{};
            out.message = mariaDbErrorText(error);
        }
        for (std::size_t i = 0; i < edits.size(); ++i)
            outs[i].id = edits[i].id;
        return outs;
    };
    // An id recorded for an edit that writes nothing after all.
    const auto unrecord = [&](const EditId &id, QSqlError *error) {
        // Deletes the id's shared_applied row inside this transaction. The edit then writes
        // nothing and can be sent again later, instead of being found as already applied.
        LiteralStatement &q = m_statements->dropApplied;
        q.bindValue(0, matchId);
        q.bindValue(1, idBytes(id));
        const bool ran = q.exec();
        if (!ran)
            *error = q.lastError();
        // The id is also removed from `recorded`, so the final UPDATE does not name it, and a
        // batch with no ids left is rolled back instead of committed.
        recorded.erase(std::remove(recorded.begin(), recorded.end(), idBytes(id)), recorded.end());
        return ran;
    };

    for (std::size_t i = 0; i < edits.size(); ++i) {
        const EditId &id = edits[i].id;
        const MatchEdit &edit = edits[i].edit;
        EditOutcome &out = outs[i];
        // An edit that can never apply goes no further than this side.
        MergeResult merged = mergeEdit(cache.match(), edit);
        if (merged.verdict == MergeVerdict::Invalid) {
            out.status = EditOutcome::Status::Refused;
            out.message = merged.why;
            continue;
        }
        const EditScope scope = scopeOf(edit);
        const bool info = scope.kind == EditScope::Kind::MatchInformation;
        const RowKind kind =
            scope.kind == EditScope::Kind::Team ? RowKind::Team : RowKind::Competitor;
        const int slot = scope.slot;
        // Puts a row read back from the server into the image. For the info, it also puts the
        // counter read alongside it. False means nothing came back or the info could not be
        // decoded; the caller then treats the match as gone.
        const auto putRead = [&](const std::vector<QVariant> &row) {
            if (row.empty())
                return false;
            if (info) {
                SharedInfo fresh;
                fresh.version = row[1].toUInt();
                fresh.seq = row[2].toULongLong();
                fresh.changed = markFromRow(row, 3);
                if (!historycodec::decodeMatchInfo(row[0].toByteArray(), &fresh.info))
                    return false;
                cache.put(fresh);
                SharedChanges counter;
                counter.counter = row[6].toInt();
                cache.take(counter, false);
                return true;
            }
            return cache.put(rowFrom(kind, slot, row));
        };
        QSqlError unrecordError;
        // The id that the first round trip recorded is removed before the edit is marked refused.
        // False means that removal failed and the batch has to be abandoned.
        const auto refuse = [&](const QString &why) {
            if (!unrecord(id, &unrecordError))
                return false;
            out.status = EditOutcome::Status::Refused;
            out.message = why;
            return true;
        };

        step(Step::Begin);
        // `first` marks the round trip that also inserts the edit id. `fresh` marks that the image
        // now holds the row as the server returned it, and `writes` counts the attempts that tried
        // to write the row.
        bool first = true;
        bool fresh = false;
        int writes = 0;
        // Each pass is one round trip: on the first pass the id is recorded, the row is written if
        // the image says the edit applies, and the row is always read back. The merge is then
        // redone on the server's row, and the loop repeats until the edit is written, refused,
        // found already there, or conflicting.
        for (;;) {
            // The verdicts below are trusted only after a read-back. Before that, the verdict came
            // from the image alone, which may be out of date.
            if (fresh) {
                if (merged.verdict == MergeVerdict::Invalid) {
                    if (!refuse(merged.why))
                        return abandon(unrecordError);
                    break;
                }
                if (merged.verdict == MergeVerdict::Checked) {
                    // Nothing is written over a card another PC has checked;
                    // the reason names who checked it and where.
                    if (!refuse(checkedReason(cache, slot, merged)))
                        return abandon(unrecordError);
                    withRow[i] = true;
                    break;
                }
                // The server already holds what the edit wants, so nothing is written. The id
                // stays recorded and gets the commit's seq, which lets a later resend be found as
                // already applied.
                if (merged.verdict == MergeVerdict::AlreadyThere) {
                    withRow[i] = true;
                    out.status = EditOutcome::Status::AlreadyThere;
                    break;
                }
                // The edit is not written. The id is removed so that the same edit can be sent
                // again once the official decides. The conflict carries both the server's value
                // and who changed it last.
                if (merged.verdict == MergeVerdict::Conflict) {
                    // Nothing is written: the official decides.
                    if (!unrecord(id, &unrecordError))
                        return abandon(unrecordError);
                    withRow[i] = true;
                    out.status = EditOutcome::Status::Conflict;
                    out.message = merged.why;
                    out.conflict = SharedConflict{
                        id, edit, merged.theirs,
                        info ? cache.infoChanged() : cache.changed(kind, slot), merged.why};
                    break;
                }
            }
            Together t;
            // The id goes in with seq 0 on the first round trip only. It takes the match's seq at
            // the commit.
            if (first)
                t.add(QStringLiteral("INSERT INTO shared_applied (match_id, edit_id, seq,"
                                     " applied_at) VALUES (?, ?, 0, UTC_TIMESTAMP(3))"),
                      {matchId, idBytes(id)});
            // Written only when this side's image says so, against the
            // version it holds; otherwise (or when the version had moved)
            // decided again on the row as the server holds it.
            const bool writing = merged.verdict == MergeVerdict::Apply;
            // At most three attempts write the row. A fourth, after the row moved under every
            // earlier write, abandons the whole batch with a failure.
            if (writing && writes++ >= 3)
                return abandon(
                    QSqlError(tr("The row kept changing while the edit was written."), QString()));
            Match &m = cache.match();
            if (writing) {
                // The image's row is saved before the write, so abandon can restore it if the
                // transaction does not commit.
                remember(info, kind, slot);
                if (info) {
                    // The edit is applied to the image only to compute the new value, and the
                    // image is restored at once. The image changes only when putRead stores the
                    // row the server returned.
                    const MatchInfo saved = m.info;
                    applyEdit(m, merged.edit);
                    const MatchInfo next = m.info;
                    m.info = saved;
                    t.add(QStringLiteral("UPDATE shared_match SET info = ?,"
                                         " info_version = info_version + 1, info_seq = 0,"
                                         " info_by = CURRENT_USER(), info_pc = @karvio_pc,"
                                         " info_at = UTC_TIMESTAMP(3)"
                                         " WHERE id = ? AND info_version = ?"),
                          {historycodec::encodeMatchInfo(next), matchId, cache.infoVersion()});
                } else if (kind == RowKind::Competitor) {
                    // The checks mask is saved and restored along with the record, because a
                    // card-check edit changes the mask and not the record.
                    const TKilpailija saved = m.Kilpailijat[slot];
                    const quint32 savedChecks = m.checks.mask(slot);
                    applyEdit(m, merged.edit);
                    const TKilpailija next = m.Kilpailijat[slot];
                    const quint32 nextChecks = m.checks.mask(slot);
                    m.Kilpailijat[slot] = saved;
                    m.checks.setMask(slot, savedChecks);
                    addRowWrite(t, kind, matchId, slot, recordBytes(next), !next.isFree(),
                                next.Kilpnumero, nextChecks, cache.version(kind, slot));
                } else {
                    const TJoukkue saved = m.Joukkueet[slot];
                    applyEdit(m, merged.edit);
                    const TJoukkue next = m.Joukkueet[slot];
                    m.Joukkueet[slot] = saved;
                    addRowWrite(t, kind, matchId, slot, recordBytes(next), !next.isFree(), 0, 0,
                                cache.version(kind, slot));
                }
            }
            // The read always comes last in the batch. That makes the last result the row as the
            // server now holds it, and the one before it the write, when there was one.
            if (info)
                addInfoRead(t, matchId);
            else
                addRowRead(t, kind, matchId, slot);
            if (!t.run(db)) {
                // A duplicate key on the very first statement means this edit id was committed by
                // an earlier attempt. Nothing else ran after it, so the edit is settled as already
                // applied rather than failing the batch.
                if (first && t.failedAt() == 0 && t.error().nativeErrorCode() == DuplicateKey) {
                    // Applied before: a reply that was lost, an edit sent again.
                    out.status = EditOutcome::Status::AlreadyApplied;
                    // This reads back the seq that the earlier attempt recorded, so the outcome
                    // can report it.
                    LiteralStatement &q = m_statements->appliedSeq;
                    q.bindValue(0, matchId);
                    q.bindValue(1, idBytes(id));
                    if (q.exec() && q.next())
                        out.seq = q.value(0).toULongLong();
                    q.finish();
                    // The image may hold the row from before (a transaction
                    // whose reply was lost puts back what it held): the
                    // outcome carries the row as the server holds it, read
                    // as a write would (the transaction that applied the
                    // edit may be committing still).
                    if (!info) {
                        Together read;
                        addRowRead(read, kind, matchId, slot, true);
                        if (!read.run(db))
                            return abandon(read.error());
                        putRead(read.row(0));
                        out.rows.rows.push_back(cache.row(kind, slot));
                    }
                    break;
                }
                return abandon(t.error());
            }
            // From this point on the id is recorded in this transaction. Later passes for the same
            // edit leave it alone, and it gets the final seq at the commit.
            if (first) {
                first = false;
                recorded.push_back(idBytes(id));
                step(Step::IdRecorded);
            }
            // Exactly one row changed means the version still matched and the edit's value is now
            // the server's value. Zero rows means another PC wrote the row since this side read
            // it, and the loop decides again on the row just read back.
            const bool written = writing && t.affected(t.size() - 2) == 1;
            if (!putRead(t.row(t.size() - 1)))
                return abandon(
                    QSqlError(tr("The shared match is no longer on the server."), QString()));
            // From now on, the image holds the server's current row for this slot or the info.
            fresh = true;
            if (written) {
                // A card-check edit also records or removes who checked the card. This happens
                // only once the row write went through, so shared_check never names someone for a
                // write that did not happen.
                if (const auto *check = std::get_if<CardCheckEdit>(&merged.edit)) {
                    if (!recordCheckMark(*check, matchId))
                        return abandon(check->after ? m_statements->writeCheck.lastError()
                                                    : m_statements->dropCheck.lastError());
                }
                if (info)
                    infoWritten = true;
                else if (kind == RowKind::Competitor)
                    competitorSlots.push_back(slot);
                else
                    teamSlots.push_back(slot);
                // Written edits carry their row in the outcome. fill() stamps it with the
                // committed seq once the commit succeeds.
                withRow[i] = true;
                out.status = EditOutcome::Status::Applied;
                step(Step::RowWritten);
                break;
            }
            // The row just read back replaces the image's row, so the merge is redone against the
            // server's current state before the next pass.
            merged = mergeEdit(cache.match(), edit);
        }
    }

    // When every edit was refused, conflicted, or was already applied, no id is left to commit.
    // Rolling back ends the transaction, and the outcomes carry seq 0.
    if (recorded.empty()) {
        // Nothing to commit: refused, conflicts, already applied.
        db.rollback();
        return fill(0);
    }
    // The match's seq, bumped under its row lock and given to every row and
    // id of the transaction, with COMMIT in the same round trip.
    Together end;
    // Bumping the match's seq is the first statement that locks the match row, and it is sent in
    // the same round trip as COMMIT. Transactions therefore commit in the order of the seq values
    // they take. For example, a match at seq 41 moves to 42, and every id, row and info written in
    // this transaction gets 42.
    end.add(QStringLiteral("UPDATE shared_match SET seq = seq + 1 WHERE id = ?"), {matchId});
    // The new seq is read back from the row this transaction has just updated and locked. COALESCE
    // gives 0 if the row is gone, and that case is caught through affected(0).
    end.add(QStringLiteral(
                "SET @karvio_seq = COALESCE((SELECT seq FROM shared_match WHERE id = ?), 0)"),
            {matchId});
    std::vector<QVariant> ids{matchId};
    for (const QByteArray &id : recorded)
        ids.push_back(id);
    // Only the ids still in `recorded` are given the seq here. Ids removed by unrecord no longer
    // have a row to update.
    end.add(QStringLiteral("UPDATE shared_applied SET seq = @karvio_seq"
                           " WHERE match_id = ? AND edit_id IN (%1)")
                .arg(idList(recorded.size())),
            ids);
    // Only the slots whose rows were actually written get the new seq. Rows that were only read
    // keep their own.
    for (const auto &[table, slots] :
         {std::pair{QStringLiteral("shared_competitor"), &competitorSlots},
          std::pair{QStringLiteral("shared_team"), &teamSlots}}) {
        if (slots->empty())
            continue;
        std::vector<QVariant> values{matchId};
        for (int slot : *slots)
            values.push_back(slot);
        end.add(
            QStringLiteral("UPDATE %1 SET seq = @karvio_seq WHERE match_id = ? AND slot IN (%2)")
                .arg(table, idList(slots->size())),
            values);
    }
    if (infoWritten)
        end.add(QStringLiteral("UPDATE shared_match SET info_seq = @karvio_seq WHERE id = ?"),
                {matchId});
    // The SELECT sits just before COMMIT, so its first row is read with size() - 2.
    end.add(QStringLiteral("SELECT @karvio_seq"), {});
    end.add(QStringLiteral("COMMIT"), {});
    step(Step::CommitSending);
    // Whether COMMIT got through when the link breaks is not known: the edit
    // ids settle it when the edits are sent again.
    if (!end.run(db))
        return abandon(end.error());
    // The bump changed no row, so the match's row was deleted while the batch ran. Edits that the
    // commit would have settled are turned into refusals, because nothing holds them any more.
    if (end.affected(0) != 1) {
        // The match's row is gone: nothing of it is anyone's any more.
        db.rollback();
        for (EditOutcome &out : outs) {
            if (out.status == EditOutcome::Status::Applied ||
                out.status == EditOutcome::Status::AlreadyThere) {
                out.status = EditOutcome::Status::Refused;
                out.message = tr("The shared match is no longer on the server.");
            }
        }
        return outs;
    }
    step(Step::Committed);
    // Every outcome that carries a row gets the seq the commit gave this transaction.
    return fill(end.row(end.size() - 2).at(0).toULongLong());
}

// The whole registration runs under the match's row lock, which beginEdit takes. Inside that lock,
// the new number and the lowest free competitor slot are taken from the server's state, the slot's
// row is written against the version just read, and everything is committed. Only then does the
// image take the new row and counter.
EditOutcome SharedStore::applyRegistration(SharedImage &cache, const EditId &id,
                                           const CompetitorEdit &edit)
{
    EditOutcome out;
    out.id = id;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    EditTransaction tx(db, out);
    Statements &s = *m_statements;
    quint64 seq = 0;
    const auto hook = [this](Step st) { step(st); };
    if (!beginEdit(s.bumpSeq, s.recordId, s.appliedSeq, cache.matchId, id, hook, tx, out, &seq))
        return out;
    LiteralStatement &state = s.numberState;
    state.bindValue(0, cache.matchId);
    if (!state.exec() || !state.next()) {
        const QSqlError error = state.lastError();
        state.finish();
        return tx.failed(error);
    }
    // The counter and the highest number any slot holds are both taken, so that a number set by
    // hand above the counter is never given out again.
    const qint32 counter = state.value(0).toInt();
    const qint32 highest = state.value(1).toInt();
    // The lowest free competitor slot is NULL when every place is used.
    const bool slotFree = !state.isNull(2);
    const int slot = state.value(2).toInt();
    state.finish();
    if (!slotFree)
        return tx.end(
            EditOutcome::Status::Refused,
            tr("All %1 competitor places of the match are used.").arg(Match::MaxCompetitors));
    // For example, a counter of 57 and a highest number of 60 give the number 61. The registration
    // is refused once the larger of the two has reached Match::MaxNumber.
    const qint32 last = std::max(counter, highest);
    if (last >= Match::MaxNumber)
        return tx.end(EditOutcome::Status::Refused, tr("No competitor numbers are left."));
    const qint32 number = last + 1;

    SharedRow free;
    QSqlError readError;
    // The free slot's row is read again under the lock. Its version is the one the write checks
    // against, and the new record is built on top of the free record the server holds.
    if (!readSlotRow(db, RowKind::Competitor, cache.matchId, slot, &free, &readError))
        return tx.failed(readError);
    // The image takes the free row as the server holds it, so its version and record match what is
    // about to be overwritten.
    cache.put(free);
    TKilpailija freeRecord;
    readRecord(free.record, &freeRecord);
    const TKilpailija record = registeredRecord(edit, freeRecord, number);

    // The unique key makes a number given twice impossible, whatever a
    // client believes.
    s.recordNumber.bindValue(0, cache.matchId);
    // The number row names the edit's id, so the row records which edit was given that number.
    s.recordNumber.bindValue(1, number);
    s.recordNumber.bindValue(2, idBytes(id));
    if (!s.recordNumber.exec())
        return tx.failed(s.recordNumber.lastError());
    // The counter becomes the number just given, so the next registration starts above it.
    s.setCounter.bindValue(0, number);
    s.setCounter.bindValue(1, cache.matchId);
    if (!s.setCounter.exec())
        return tx.failed(s.setCounter.lastError());
    // A new competitor's cards are unchecked.
    QSqlQuery &q = s.writeCompetitor;
    // The values are bound in the order of writeCompetitor's placeholders: the record, used,
    // number, checked, seq, the PC's name, then match id, slot and the version the write expects.
    q.bindValue(0, recordBytes(record));
    q.bindValue(1, 1);
    q.bindValue(2, number);
    q.bindValue(3, 0);
    q.bindValue(4, seq);
    q.bindValue(5, m_pc);
    q.bindValue(6, cache.matchId);
    q.bindValue(7, slot);
    q.bindValue(8, free.version);
    if (!q.exec())
        return tx.failed(q.lastError());
    // No row changed means the slot's version moved after readSlotRow. The edit is rolled back as
    // Unreachable, so it is tried again and chooses a slot afresh.
    if (q.numRowsAffected() != 1)
        return tx.failed(QSqlError(tr("The free slot changed while it was taken."), QString()));
    step(Step::RowWritten);
    step(Step::CommitSending);
    // A failed commit leaves it unknown whether the registration went through. The edit stays
    // pending, and its recorded id decides the matter when it is sent again.
    if (!db.commit()) {
        out.status = EditOutcome::Status::Unreachable;
        out.message = mariaDbErrorText(db.lastError());
        return out;
    }
    step(Step::Committed);
    // The image is updated only after the commit: the slot gets the record, version and seq just
    // written, and the counter moves to the new number.
    cache.take(
        SharedRow{RowKind::Competitor, slot, recordBytes(record), free.version + 1, seq, {}});
    SharedChanges counterNow;
    counterNow.counter = number;
    cache.take(counterNow, false);
    out.status = EditOutcome::Status::Applied;
    out.seq = seq;
    out.rows.rows.push_back(cache.row(RowKind::Competitor, slot));
    out.rows.counter = cache.match().KilpNumeroLaskuri;
    return out;
}

// Follows the same path as a registration under the match's row lock, but for the lowest free team
// slot. No number row is recorded, and the team record is built without a number.
EditOutcome SharedStore::applyTeamCreation(SharedImage &cache, const EditId &id,
                                           const TeamEdit &edit)
{
    EditOutcome out;
    out.id = id;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    EditTransaction tx(db, out);
    Statements &s = *m_statements;
    quint64 seq = 0;
    const auto hook = [this](Step st) { step(st); };
    if (!beginEdit(s.bumpSeq, s.recordId, s.appliedSeq, cache.matchId, id, hook, tx, out, &seq))
        return out;
    LiteralStatement &state = s.numberState;
    state.bindValue(0, cache.matchId);
    if (!state.exec() || !state.next()) {
        const QSqlError error = state.lastError();
        state.finish();
        return tx.failed(error);
    }
    const qint32 counter = state.value(0).toInt();
    const qint32 highest = state.value(1).toInt();
    // This is the fourth column of numberState, the lowest free team slot. It is NULL when every
    // team place is used.
    const bool slotFree = !state.isNull(3);
    const int slot = state.value(3).toInt();
    state.finish();
    if (!slotFree)
        return tx.end(EditOutcome::Status::Refused,
                      tr("All %1 team places of the match are used.").arg(Match::MaxTeams));
    // A team takes a number as it always has, while one is left.
    const qint32 last = std::max(counter, highest);
    // The counter moves one past the larger of the counter and the highest number while a number
    // is left. At Match::MaxNumber the counter is written back unchanged, and the team is still
    // created. For example, a counter of 57 and a highest number of 60 set the counter to 61.
    const qint32 next = last < Match::MaxNumber ? last + 1 : counter;

    SharedRow free;
    QSqlError readError;
    // As with a registration, the write checks against the version this read returns.
    if (!readSlotRow(db, RowKind::Team, cache.matchId, slot, &free, &readError))
        return tx.failed(readError);
    cache.put(free);
    TJoukkue freeRecord;
    readRecord(free.record, &freeRecord);
    const TJoukkue team = createdTeam(edit, freeRecord);

    s.setCounter.bindValue(0, next);
    s.setCounter.bindValue(1, cache.matchId);
    if (!s.setCounter.exec())
        return tx.failed(s.setCounter.lastError());
    // The values are bound in the order of writeTeam's placeholders: the record, used, seq, the
    // PC's name, then match id, slot and the version the write expects.
    QSqlQuery &q = s.writeTeam;
    q.bindValue(0, recordBytes(team));
    q.bindValue(1, 1);
    q.bindValue(2, seq);
    q.bindValue(3, m_pc);
    q.bindValue(4, cache.matchId);
    q.bindValue(5, slot);
    q.bindValue(6, free.version);
    if (!q.exec())
        return tx.failed(q.lastError());
    if (q.numRowsAffected() != 1)
        return tx.failed(QSqlError(tr("The free slot changed while it was taken."), QString()));
    step(Step::RowWritten);
    step(Step::CommitSending);
    // As with a registration, a failed commit leaves the edit pending with an unknown result. The
    // recorded id settles it when the edit is sent again.
    if (!db.commit()) {
        out.status = EditOutcome::Status::Unreachable;
        out.message = mariaDbErrorText(db.lastError());
        return out;
    }
    step(Step::Committed);
    // The image takes the team row and the new counter only after the commit succeeded.
    cache.take(SharedRow{RowKind::Team, slot, recordBytes(team), free.version + 1, seq, {}});
    SharedChanges counterNow;
    counterNow.counter = next;
    cache.take(counterNow, false);
    out.status = EditOutcome::Status::Applied;
    out.seq = seq;
    out.rows.rows.push_back(cache.row(RowKind::Team, slot));
    out.rows.counter = cache.match().KilpNumeroLaskuri;
    return out;
}

} // namespace karvio
