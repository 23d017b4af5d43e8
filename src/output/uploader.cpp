// The database side of the upload: the named connection, the check query and
// the transaction that sends one upload's rows.
#include "output/uploader.h"

#include "model/match.h"
#include "output/dbsettings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace karvio
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("Uploader", text);
}

// The error as the server and the driver put it, without empty parts.
QString message(const QSqlError &error)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = tr("Unknown database error.");
    return text;
}

// Dates read like 5.3.2018 after every upload, complete or not.
class DateFormatAfterUpload
{
public:
    explicit DateFormatAfterUpload(Match &match) : m_match(match) {}
    ~DateFormatAfterUpload() { m_match.dateFormat.setFormat(QStringLiteral("d.M.yyyy")); }
    DateFormatAfterUpload(const DateFormatAfterUpload &) = delete;
    DateFormatAfterUpload &operator=(const DateFormatAfterUpload &) = delete;

private:
    Match &m_match;
};

} // namespace

Uploader::Uploader()
    : m_name(QStringLiteral("karvio-upload-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
}

Uploader::~Uploader()
{
    close();
}

bool Uploader::open(const DbSettings &settings, QString *error)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        if (!db.isValid()) {
            *error = tr("The MySQL driver of Qt (QMYSQL) is not available; install "
                        "libqt6sql6-mysql.");
        } else {
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setDatabaseName(settings.database);
            db.setUserName(settings.user);
            db.setPassword(settings.password);
            // A dead server must not freeze the window for minutes; and no
            // silent reconnect in the middle of a transaction.
            db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;"
                                                "MYSQL_OPT_READ_TIMEOUT=60;"
                                                "MYSQL_OPT_WRITE_TIMEOUT=60"));
            if (db.open()) {
                m_checkName = settings.checkName;
                return true;
            }
            *error = message(db.lastError());
        }
    }
    QSqlDatabase::removeDatabase(m_name);
    return false;
}

void Uploader::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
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
        *error = tr("Not connected to the results database.");
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.prepare(QStringLiteral("select * from Kilpailut where Nimi = ?"))) {
        *error = message(query.lastError());
        return false;
    }
    query.addBindValue(m_checkName.isNull() ? QStringLiteral("") : m_checkName);
    if (!query.exec()) {
        *error = message(query.lastError());
        return false;
    }
    model->setQuery(std::move(query));
    if (model->lastError().isValid()) {
        *error = message(model->lastError());
        return false;
    }
    return true;
}

bool Uploader::send(Match &match, const Results &results, const UploadGroups &groups,
                    const std::function<void()> &beforeEachRow, int *rowsSent, QString *error)
{
    const DateFormatAfterUpload dateFormat(match);
    *rowsSent = 0;
    if (!isOpen()) {
        *error = tr("Not connected to the results database.");
        return false;
    }
    const std::vector<UploadRow> rows = uploadRows(match, results, groups);

    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction()) {
        *error = message(db.lastError());
        return false;
    }
    // Whatever fails, nothing of this upload stays in the table, so that
    // sending again cannot leave a row twice.
    const auto fail = [&](const QSqlError &sqlError) {
        *error = message(sqlError);
        db.rollback();
        *rowsSent = 0;
        return false;
    };

    QSqlQuery insert(db);
    if (!insert.prepare(uploadStatement()))
        return fail(insert.lastError());
    for (const UploadRow &row : rows) {
        if (beforeEachRow)
            beforeEachRow();
        const QVariantList values = row.values();
        for (qsizetype i = 0; i < values.size(); ++i)
            insert.bindValue(static_cast<int>(i), values[i]);
        if (!insert.exec())
            return fail(insert.lastError());
        ++*rowsSent;
    }
    insert.finish();
    if (!db.commit())
        return fail(db.lastError());
    return true;
}

} // namespace karvio
