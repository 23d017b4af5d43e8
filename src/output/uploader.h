// Uploader: the connection to the results database and the upload itself. It
// owns one named QMYSQL connection, runs the check query for the window's
// grid and sends the rows of uploadRows() as prepared INSERTs, one upload in
// one transaction.
#pragma once

#include "output/uploadrows.h"

#include <QString>

#include <functional>

class QSqlQueryModel;

namespace karvio
{

struct DbSettings;

class Uploader
{
public:
    Uploader();
    ~Uploader();
    Uploader(const Uploader &) = delete;
    Uploader &operator=(const Uploader &) = delete;

    // Opens the connection (closing an earlier one first). False with the
    // server's or the driver's message.
    bool open(const DbSettings &settings, QString *error);
    // Closes the connection. A model showing one of its queries must first be
    // given a query of no connection (QSqlQueryModel::clear() is not enough).
    void close();
    bool isOpen() const;
    QString connectionName() const { return m_name; }

    // Selects every column of Kilpailut for the rows of the check name, as a
    // sign that the connection works; the model shows them.
    bool showCheckRows(QSqlQueryModel *model, QString *error);

    // Sends the rows of the ticked groups, calling beforeEachRow just before
    // each statement runs. All or nothing: on the first failing statement
    // everything this call inserted is rolled back and `error` holds the
    // server's message. Sending again after a success inserts everything
    // again. Complete or not, the program's short date format is d.M.yyyy
    // afterwards.
    bool send(Match &match, const Results &results, const UploadGroups &groups,
              const std::function<void()> &beforeEachRow, int *rowsSent, QString *error);

private:
    QString m_name;
    QString m_checkName;
};

} // namespace karvio
