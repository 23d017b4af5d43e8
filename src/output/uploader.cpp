// The database side of the upload: the named connection with its timeouts,
// the check query, the transaction that sends one upload's rows in a few
// multi-row statements, the check after a lost commit reply, and the count
// of this match's rows that the server then holds.
#include "output/uploader.h"

#include "model/match.h"
#include "output/mariadbclient.h"
#include "ranking/results.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QtGlobal>


namespace karvio {

namespace {

// Gives the free functions below a tr() in the karvio::Uploader context, so their texts translate
// together with the Uploader's own.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::Uploader)
};

// Where the user can change the connection settings, with the file path in native separators; each
// connection error message names it.
QString settingsPlace()
{
    return Texts::tr("the connection settings of the \"Export to database\" window (stored in %1; "
                     "KARVIO_DB_HOST, KARVIO_DB_PORT, KARVIO_DB_NAME, KARVIO_DB_USER and "
                     "KARVIO_DB_PASSWORD override them)")
        .arg(QDir::toNativeSeparators(DbSettings::userFilePath()));
}

// The rows of each discipline code in the rows about to be sent, in sending order.
DisciplineCounts countsOf(const std::vector<UploadRow> &rows)
{
    // Each code appears once, in the order it first occurs in `rows`. For example, the codes FPP,
    // FPP, BBRS, FPP give [(FPP, 3), (BBRS, 1)].
    DisciplineCounts out;
    for (const UploadRow &row : rows) {
        // A run of the same code as the last entry just adds to it. Otherwise the existing entries
        // are searched, and the code is appended only if no entry holds it, so an entry never
        // repeats.
        if (out.isEmpty() || out.last().first != row.Laji) {
            bool found = false;
            for (auto &entry : out) {
                if (entry.first == row.Laji) {
                    ++entry.second;
                    found = true;
                }
            }
            if (!found)
                out.append({row.Laji, 1});
        } else {
            ++out.last().second;
        }
    }
    return out;
}

// A code the counts do not list gives 0, so a discipline missing from the server's answer counts
// as none found.
int countFor(const DisciplineCounts &counts, const QString &laji)
{
    for (const auto &entry : counts) {
        if (entry.first == laji)
            return entry.second;
    }
    return 0;
}

} // namespace

// The sum of all entries; empty counts give 0.
int totalOf(const DisciplineCounts &counts)
{
    int total = 0;
    for (const auto &entry : counts)
        total += entry.second;
    return total;
}

// Each entry becomes "code count", joined with commas; empty counts give an empty string.
QString describe(const DisciplineCounts &counts)
{
    QStringList parts;
    for (const auto &entry : counts)
        parts << QStringLiteral("%1 %2").arg(entry.first).arg(entry.second);
    return parts.join(QStringLiteral(", "));
}

QString publishedLine(const UploadOutcome &outcome, QTime at)
{
    const QString time = at.toString(QStringLiteral("HH:mm"));
    // A failed read-back replaces the held count with the reason. Otherwise `held` is summed, so
    // the line compares the rows sent with all of this match's rows in the table.
    if (!outcome.readBackError.isEmpty())
        return Texts::tr("Published %1 rows at %2; the rows of this match in the results database "
                         "could not be counted: %3")
            .arg(outcome.rowsSent)
            .arg(time, outcome.readBackError);
    return Texts::tr("Published %1 rows at %2; the results database holds %3 rows of this match.")
        .arg(outcome.rowsSent)
        .arg(time)
        .arg(totalOf(outcome.held));
}

// Every field but `limits` is set here; the limits keep their defaults.
UploadRequest UploadRequest::of(const Match &match, const Results &results,
                                const UploadGroups &groups, bool replace)
{
    UploadRequest request;
    request.rows = uploadRows(match, results, groups);
    request.key = UploadMatchKey::of(match);
    request.groups = groups;
    request.replace = replace;
    return request;
}

QStringList UploadRequest::replacedDisciplines() const
{
    QStringList out;
    // First the disciplines of each ticked group, in UploadGroups::order(). Then any code the rows
    // hold that is not yet listed is added, in the rows' first-appearance order.
    for (const MatchGroup group : UploadGroups::order()) {
        if (!groups.contains(group))
            continue;
        for (const DisciplineIndex d : UploadGroups::disciplines(group))
            out << discipline(d).codeText();
    }
    for (const auto &entry : countsOf(rows)) {
        if (!out.contains(entry.first))
            out << entry.first;
    }
    return out;
}

// The object's address in hex makes the name unique among live Uploaders, so two of them never
// share one entry in Qt's global connection list.
Uploader::Uploader()
    : m_name(QStringLiteral("karvio-upload-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
    filterDriverEcho();
}

Uploader::~Uploader()
{
    close();
}

bool Uploader::open(const DbSettings &settings, QString *error)
{
    // The normal timeouts; the lost-commit check reopens through openWith() with its shorter ones.
    return openWith(settings, m_timeouts.connect, m_timeouts.reply, error);
}

bool Uploader::openWith(const DbSettings &settings, int connectTimeout, int replyTimeout,
                        QString *error)
{
    // Removing any earlier connection first keeps addDatabase() from meeting a name that is
    // already registered.
    close();
    prepareMariaDbClient();
    {
        // The inner block ends this handle before removeDatabase() below. Qt warns about, and
        // cannot cleanly remove, a connection that still has a handle in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (!db.isValid()) {
            *error = Texts::tr("The MySQL driver of Qt (QMYSQL) is not available; install "
                               "libqt6sql6-mysql.");
        } else if (!setUpMariaDbConnection(db, settings, settings.database, connectTimeout,
                                           replyTimeout, error)) {
            // The message says which setting cannot be used.
        } else {
            // An unreachable server must not hold the program for long, and
            // one that stops answering mid-upload is given up within the
            // promised time (UploadTimeouts). No silent reconnect in the
            // middle of a transaction.
            QSqlError sqlError;
            if (openMariaDb(db, settings, &sqlError)) {
                // The settings are kept so that checkAfterLostCommit() can reconnect to the same
                // server after this connection is closed.
                m_checkName = settings.checkName;
                m_settings = settings;
                return true;
            }
            const QString server = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
            // A broken link means the server was never reached. Anything else means it answered
            // and refused, and that message gets the settings-aware text.
            if (mariaDbLinkBroken(sqlError)) {
                *error = Texts::tr("The results database server %1 could not be reached. Check the "
                                   "network connection, and check %2.\n\n%3")
                             .arg(server, settingsPlace(), mariaDbErrorText(sqlError));
            } else {
                *error =
                    Texts::tr("The results database server %1 did not accept the connection. "
                              "Check %2.\n\n%3")
                        .arg(server, settingsPlace(), mariaDbOpenErrorText(sqlError, settings));
            }
        }
    }
    // Reached by every failed path, so a failed open leaves no registered connection and isOpen()
    // stays false.
    QSqlDatabase::removeDatabase(m_name);
    return false;
}

void Uploader::close()
{
    // Safe to call repeatedly, and before any open: an unregistered name returns at once.
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // Passing false fetches the handle without trying to open it again.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Uploader::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

bool Uploader::showCheckRows(QSqlQueryModel *model, QString *error)
{
    if (!isOpen()) {
        *error = Texts::tr("Not connected to the results database.");
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(QStringLiteral("select * from Kilpailut where Nimi = ?"))) {
        *error = mariaDbErrorText(query.lastError());
        return false;
    }
    // A null check name is bound as an empty string, as UploadMatchKey does, so that it is not
    // sent as SQL NULL, which no "=" comparison matches.
    query.addBindValue(m_checkName.isNull() ? QStringLiteral("") : m_checkName);
    if (!query.exec()) {
        *error = mariaDbErrorText(query.lastError());
        return false;
    }
    // The model takes the executed query and reads its rows; any error it meets while reading is
    // checked next.
    model->setQuery(std::move(query));
    if (model->lastError().isValid()) {
        *error = mariaDbErrorText(model->lastError());
        return false;
    }
    return true;
}

bool Uploader::send(const Match &match, const Results &results, const UploadGroups &groups,
                    const std::function<void()> &afterEachRow, int *rowsSent, QString *error)
{
    *rowsSent = 0;
    if (!isOpen()) {
        *error = Texts::tr("Not connected to the results database.");
        return false;
    }
    // The batch progress reports cumulative rows per statement. `reported` catches up row by row,
    // so afterEachRow runs once per row: two batches of 1000 and 999 give 1000 calls, then 999.
    int reported = 0;
    Callbacks callbacks;
    callbacks.progress = [&](int sent, int) {
        for (; reported < sent; ++reported) {
            if (afterEachRow)
                afterEachRow();
        }
    };
    // This older entry point never replaces rows, because UploadRequest::of() defaults `replace`
    // to false.
    const UploadOutcome outcome = send(UploadRequest::of(match, results, groups), callbacks);
    if (!outcome.sent()) {
        *error = outcome.message;
        return false;
    }
    *rowsSent = outcome.rowsSent;
    return true;
}

UploadOutcome Uploader::send(const UploadRequest &request, const Callbacks &callbacks)
{
    UploadOutcome outcome;
    if (!isOpen()) {
        outcome.message = Texts::tr("Not connected to the results database.");
        return outcome;
    }
    // Computed before the transaction starts; an empty request gives no batches, so it commits
    // with nothing inserted.
    const std::vector<UploadBatch> batches = uploadBatches(request.rows, request.limits);
    const int total = static_cast<int>(request.rows.size());
    // The id of the first row of the first batch, since MySQL reports a multi-row INSERT's first
    // generated id. It bounds the count in the lost-commit check to this upload's rows; 0 means no
    // insert ran.
    qulonglong firstId = 0;
    QSqlError commitError;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.transaction()) {
            outcome.message = mariaDbErrorText(db.lastError());
            return outcome;
        }
        // Whatever fails, nothing of this upload stays in the table, so that
        // sending again cannot leave a row twice.
        const auto fail = [&](const QSqlError &sqlError) {
            // A failed upload reports no rows sent, even if earlier batches ran, because the
            // rollback removed them.
            outcome.message = mariaDbErrorText(sqlError);
            outcome.status = UploadOutcome::Status::Failed;
            outcome.rowsSent = 0;
            db.rollback();
            return outcome;
        };
        const auto cancel = [&] {
            db.rollback();
            outcome.status = UploadOutcome::Status::Cancelled;
            outcome.rowsSent = 0;
            return outcome;
        };

        const QStringList replaced =
            request.replace ? request.replacedDisciplines() : QStringList();
        if (!replaced.isEmpty()) {
            QStringList marks;
            for (qsizetype i = 0; i < replaced.size(); ++i)
                marks << QStringLiteral("?");
            QSqlQuery remove(db);
            // With three replaced codes the statement ends "and Laji in (?,?,?)". The four key
            // values take positions 0 to 3 and the codes follow from 4.
            if (!remove.prepare(QStringLiteral("delete from Kilpailut where ") +
                                UploadMatchKey::condition() + QStringLiteral(" and Laji in (") +
                                marks.join(QLatin1Char(',')) + QLatin1Char(')')))
                return fail(remove.lastError());
            int position = 0;
            for (const QVariant &value : request.key.values())
                remove.bindValue(position++, value);
            for (const QString &laji : replaced)
                remove.bindValue(position++, laji);
            if (!remove.exec())
                return fail(remove.lastError());
        }

        QSqlQuery insert(db);
        // Re-prepared only when a batch's size differs from the last one. The batches come larger
        // first and differ by at most one row, so there are at most two prepares: 4999 rows at
        // 2000 a batch become 1667, 1666 and 1666.
        std::size_t preparedFor = 0;
        for (const UploadBatch &batch : batches) {
            // Cancellation is asked before each statement, never in the middle of one, so it takes
            // effect within one batch's reply time.
            if (callbacks.cancelled && callbacks.cancelled())
                return cancel();
            if (batch.count != preparedFor) {
                if (!insert.prepare(batchStatement(batch.count)))
                    return fail(insert.lastError());
                preparedFor = batch.count;
            }
            int position = 0;
            // Each row binds its values in column order, so row r of the batch starts at position
            // r times the column count of batchStatement().
            for (std::size_t r = batch.first; r < batch.first + batch.count; ++r) {
                for (const QVariant &value : request.rows[r].values())
                    insert.bindValue(position++, value);
            }
            if (!insert.exec())
                return fail(insert.lastError());
            if (firstId == 0)
                firstId = insert.lastInsertId().toULongLong();
            outcome.rowsSent += static_cast<int>(batch.count);
            if (callbacks.progress)
                callbacks.progress(outcome.rowsSent, total);
        }
        // Releases the last statement's result before the commit is sent on the same connection.
        insert.finish();
        // A last chance to cancel after all batches ran: nothing is committed yet, so the rollback
        // still removes every row.
        if (callbacks.cancelled && callbacks.cancelled())
            return cancel();
        if (db.commit()) {
            outcome.status = UploadOutcome::Status::Sent;
        } else {
            // Kept outside the block so the lost-commit check can report the driver's text after
            // the handle has gone.
            commitError = db.lastError();
        }
    }
    // Only a failed commit reaches here without Sent; every earlier failure has already returned.
    if (outcome.status != UploadOutcome::Status::Sent) {
        // The server may have committed and the reply been lost on the way:
        // find out rather than guess, because a resend would double the rows.
        outcome.message = mariaDbErrorText(commitError);
        checkAfterLostCommit(request, firstId, &outcome);
        if (!outcome.sent())
            return outcome;
    }
    // minId 0 counts all of this match's rows, including those of earlier uploads not replaced
    // now, which is what "holds" reports.
    countRows(request.key, 0, &outcome.held, &outcome.readBackError);
    return outcome;
}

void Uploader::checkAfterLostCommit(const UploadRequest &request, qulonglong firstId,
                                    UploadOutcome *outcome)
{
    const int total = static_cast<int>(request.rows.size());
    const QString driverText = outcome->message;
    outcome->commitReplyLost = true;
    // An empty upload inserted nothing, so there is nothing to look for and the result is Failed.
    if (total == 0) {
        outcome->status = UploadOutcome::Status::Failed;
        outcome->rowsSent = 0;
        return;
    }
    const QString dontResend =
        Texts::tr("Do not send the results again before someone has checked the results database: "
                  "if the rows arrived, sending again would store every row twice.");

    // The old connection is gone or holds a transaction it never finished;
    // closing it lets the server roll that back. The check comes after a
    // full wait for the reply, so it gets short timeouts of its own: the
    // whole give-up stays within UploadTimeouts::giveUpSeconds().
    close();
    QString error;
    DisciplineCounts found;
    // With no first id the rows cannot be told apart from earlier uploads, so the outcome is
    // Unknown without reconnecting. openWith() reuses m_name with the check timeouts.
    if (firstId == 0 ||
        !openWith(m_settings, m_timeouts.checkConnect, m_timeouts.checkReply, &error) ||
        !countRows(request.key, firstId, &found, &error)) {
        outcome->status = UploadOutcome::Status::Unknown;
        outcome->message =
            Texts::tr(
                "The upload of %1 rows was sent, but the results database did not answer whether "
                "it saved them, and the rows could not be counted afterwards. ")
                .arg(total) +
            dontResend + QStringLiteral("\n\n") + driverText +
            (error.isEmpty() ? QString() : QStringLiteral("\n") + error);
        return;
    }
    const DisciplineCounts expected = countsOf(request.rows);
    // Both the total and each discipline's count must match. For example, 10 FPP and 5 BBRS sent,
    // with 15 found as 12 FPP and 3 BBRS, is not all.
    bool all = totalOf(found) == total;
    for (const auto &entry : expected)
        all = all && countFor(found, entry.first) == entry.second;
    if (all) {
        outcome->status = UploadOutcome::Status::Sent;
        outcome->rowsSent = total;
        outcome->message =
            Texts::tr("The results database did not confirm the upload, but after "
                      "reconnecting all %1 rows were found there: the upload arrived. "
                      "Do not send it again.")
                .arg(total);
    } else if (totalOf(found) == 0) {
        outcome->status = UploadOutcome::Status::Failed;
        outcome->rowsSent = 0;
        outcome->message = Texts::tr("The results database did not confirm the upload, and after "
                                     "reconnecting none of its rows were found there: nothing was "
                                     "saved, and the results can be sent again.\n\n") +
                           driverText;
    } else {
        // Some but not all rows were found, which a single transaction should not leave. The
        // outcome stays Unknown and the found counts are listed for whoever checks.
        outcome->status = UploadOutcome::Status::Unknown;
        outcome->message = Texts::tr("The results database did not confirm the upload, and after "
                                     "reconnecting %1 of its %2 rows were found there (%3). ")
                               .arg(totalOf(found))
                               .arg(total)
                               .arg(describe(found)) +
                           dontResend;
    }
}

bool Uploader::countRows(const UploadMatchKey &key, qulonglong minId, DisciplineCounts *counts,
                         QString *error)
{
    // Cleared first, so on any failure the caller sees empty counts, as UploadOutcome::held
    // promises.
    counts->clear();
    if (!isOpen()) {
        *error = Texts::tr("Not connected to the results database.");
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    QString statement =
        QStringLiteral("select Laji, count(*) from Kilpailut where ") + UploadMatchKey::condition();
    // Restricts the count to rows with an id of at least minId, which leaves out this match's rows
    // inserted before the current upload's first row.
    if (minId > 0)
        statement += QStringLiteral(" and id >= ?");
    // Ordering the groups by their smallest id lists the disciplines in the order their rows were
    // inserted.
    statement += QStringLiteral(" group by Laji order by min(id)");
    if (!query.prepare(statement)) {
        *error = mariaDbErrorText(query.lastError());
        return false;
    }
    int position = 0;
    for (const QVariant &value : key.values())
        query.bindValue(position++, value);
    if (minId > 0)
        query.bindValue(position++, minId);
    if (!query.exec()) {
        *error = mariaDbErrorText(query.lastError());
        return false;
    }
    while (query.next())
        counts->append({query.value(0).toString(), query.value(1).toInt()});
    return true;
}

} // namespace karvio
