/*
 * Reads the list of shared matches from a server on a connection made for that one read and
 * removed afterwards. The connection is set up and opened through the MariaDB helpers, and any
 * failure there becomes a message naming the server. The database is then checked for the two
 * shared-match tables before either is queried, so a database where nothing was shared yet gives
 * an empty list and true. Each match row comes with its count of used competitor slots and its
 * newest competitor row, and the match information bytes are decoded for the place and dates.
 */
#include "shared/sharedcatalog.h"

#include "edit/historycodec.h"
#include "model/matchinfo.h"
#include "output/mariadbclient.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace karvio {

namespace {

// Translation under the SharedCatalog context, since a free function has no class to supply one.
QString tr(const char *text)
{
    return QCoreApplication::translate("karvio::SharedCatalog", text);
}

// The server's times come back with no time zone and are marked UTC, the server's clock; a null
// value stays invalid, so the comparisons below can skip it.
QDateTime utc(const QVariant &value)
{
    QDateTime at = value.toDateTime();
    if (at.isValid())
        at.setTimeSpec(Qt::UTC);
    return at;
}

} // namespace

bool listSharedMatches(const DbSettings &settings, std::vector<SharedMatchSummary> *matches,
                       QString *error)
{
    matches->clear();
    prepareMariaDbClient();
    // A fresh UUID makes the connection name unique, so reads on several threads never replace
    // each other's connection in Qt's registry of named connections.
    const QString connection =
        QStringLiteral("karvio-catalog-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // The handle lives only in this block, so every copy of it is gone before removeDatabase
        // runs at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        QString why;
        if (!db.isValid()) {
            *error = tr("The MySQL driver of Qt (QMYSQL) is not available; install "
                        "libqt6sql6-mysql.");
        } else if (!setUpMariaDbConnection(db, settings, settings.sharedDatabase, 5, 10, &why)) {
            *error =
                tr("The shared matches on %1 cannot be read: %2").arg(settings.description(), why);
        } else if (QSqlError openError; !openMariaDb(db, settings, &openError)) {
            *error = tr("The shared matches on %1 cannot be read: %2")
                         .arg(settings.description(), mariaDbOpenErrorText(openError, settings));
        } else {
            QSqlQuery tables(db);
            tables.setForwardOnly(true);
            // A database where nothing was shared yet has no tables.
            const bool haveTables =
                tables.exec(
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.tables"
                                   " WHERE table_schema = DATABASE()"
                                   " AND table_name IN ('shared_match', 'shared_competitor')")) &&
                tables.next() && tables.value(0).toInt() == 2;
            // Without both tables the list stays empty; the result is still true unless the count
            // query itself failed, and then the driver's error is the message.
            if (!haveTables) {
                ok = tables.lastError().type() == QSqlError::NoError;
                if (!ok)
                    *error = tables.lastError().text();
            } else {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                // The last change: the newest of the match information and
                // every row; the counts of used competitor slots.
                ok =
                    q.exec(QStringLiteral("SELECT m.name, m.info, m.info_at, m.info_by,"
                                          " (SELECT COUNT(*) FROM shared_competitor c"
                                          "   WHERE c.match_id = m.id AND c.used = 1),"
                                          " (SELECT c.changed_at FROM shared_competitor c"
                                          "   WHERE c.match_id = m.id ORDER BY c.seq DESC LIMIT 1),"
                                          " (SELECT c.changed_by FROM shared_competitor c"
                                          "   WHERE c.match_id = m.id ORDER BY c.seq DESC LIMIT 1)"
                                          " FROM shared_match m ORDER BY m.name"));
                if (!ok)
                    *error = tr("The shared matches on %1 cannot be read: %2")
                                 .arg(settings.description(), q.lastError().text());
                // One row per match; an info blob that fails to decode leaves the place and dates
                // empty rather than dropping the match.
                while (ok && q.next()) {
                    SharedMatchSummary summary;
                    summary.name = q.value(0).toString();
                    MatchInfo info;
                    if (historycodec::decodeMatchInfo(q.value(1).toByteArray(), &info)) {
                        summary.place = info.KilpPaikka;
                        summary.firstDay = info.Alkupvm;
                        summary.lastDay = info.LoppuPvm;
                    }
                    // The later of the info change and the newest competitor row wins. For
                    // example, info at 10:00 by one PC and the highest-seq competitor row at 10:05
                    // by another give 10:05 and the second name; a null info time takes the row's
                    // time whenever that is valid.
                    summary.lastChange = utc(q.value(2));
                    summary.lastChangeBy = q.value(3).toString();
                    summary.competitors = q.value(4).toInt();
                    const QDateTime row = utc(q.value(5));
                    if (row.isValid() &&
                        (!summary.lastChange.isValid() || row > summary.lastChange)) {
                        summary.lastChange = row;
                        summary.lastChangeBy = q.value(6).toString();
                    }
                    matches->push_back(std::move(summary));
                }
            }
        }
        // Closed inside the block, before the handle goes out of scope.
        db.close();
    }
    // Runs only after the block has ended, once no QSqlDatabase handle for this name remains.
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace karvio
