// Uploader: the connection to the results database and the upload itself. It
// owns one named QMYSQL connection, runs the check query for the window's
// grid and sends the rows of uploadRows() as multi-row prepared INSERTs, one
// upload in one transaction, and reads back what the server then holds.
// A connection belongs to the thread that opened it: use an Uploader from
// one thread only.
#pragma once

#include "output/dbsettings.h"
#include "output/uploadbatch.h"
#include "output/uploadrows.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

#include <algorithm>
#include <functional>

class QSqlQueryModel;

namespace karvio {

// One upload, ready to go: made on the thread that owns the match.
struct UploadRequest {
    std::vector<UploadRow> rows;
    UploadMatchKey key;
    // The ticked groups the rows come from.
    UploadGroups groups;
    // Delete this match's earlier rows of the sent groups first, in the same
    // transaction.
    bool replace = false;
    UploadBatchLimits limits;

    static UploadRequest of(const Match &match, const Results &results, const UploadGroups &groups,
                            bool replace = false);

    // The disciplines whose rows of this match a replacing upload deletes:
    // every discipline of the sent groups, also one that has no competitor
    // now (its old rows would otherwise stay on the results page), and any
    // other discipline the rows hold. In sending order.
    QStringList replacedDisciplines() const;
};

// How long the upload waits on the results server, in seconds. The longest
// wait on a server that has fallen silent comes when it stops answering at
// the commit: the wait for the reply, then a reconnect and a count to find
// out whether the rows arrived.
struct UploadTimeouts {
    int connect = 5;      // reaching the server and its greeting
    int reply = 20;       // each statement's reply; a write that cannot go on
    int checkConnect = 4; // the reconnect after a lost commit reply
    int checkReply = 4;   // the count on that connection

    // From the moment the server stops answering to the message, at most.
    int giveUpSeconds() const { return std::max(connect, reply + checkConnect + checkReply); }
};

// What the program promises: a server that stops answering is given up in
// less than this.
inline constexpr int SilentServerGiveUpSeconds = 30;

// Rows per discipline code, in the order the server lists them.
using DisciplineCounts = QList<QPair<QString, int>>;
int totalOf(const DisciplineCounts &counts);
QString describe(const DisciplineCounts &counts); // "FPP 12, BBRS 9"

struct UploadOutcome {
    enum class Status {
        Sent,      // committed
        Failed,    // nothing of this upload is in the table
        Cancelled, // rolled back on request
        Unknown,   // the commit's reply was lost and the table could not be checked
    };
    Status status = Status::Failed;
    int rowsSent = 0;
    // The server's or the driver's message, for Failed and Unknown; for a
    // Sent upload whose commit reply was lost, what the check found.
    QString message;
    bool commitReplyLost = false;
    // This match's rows in the table after a sent upload, per discipline;
    // empty when they could not be counted (then readBackError says why).
    DisciplineCounts held;
    QString readBackError;

    bool sent() const { return status == Status::Sent; }
};

// "Published 7957 rows at 14:05; the results database holds 7957 rows of this match."
QString publishedLine(const UploadOutcome &outcome, QTime at);

class Uploader
{
public:
    Uploader();
    ~Uploader();
    Uploader(const Uploader &) = delete;
    Uploader &operator=(const Uploader &) = delete;

    // For the connections opened from now on.
    void setTimeouts(const UploadTimeouts &timeouts) { m_timeouts = timeouts; }
    const UploadTimeouts &timeouts() const { return m_timeouts; }

    // Opens the connection (closing an earlier one first), giving up after
    // the connect timeout. False with a message that names the server, says where
    // the settings are and ends with the driver's text.
    bool open(const DbSettings &settings, QString *error);
    // Closes the connection. A model showing one of its queries must first be
    // given a query of no connection (QSqlQueryModel::clear() is not enough).
    void close();
    bool isOpen() const;
    QString connectionName() const { return m_name; }

    // Selects every column of Kilpailut for the rows of the check name, as a
    // sign that the connection works; the model shows them.
    bool showCheckRows(QSqlQueryModel *model, QString *error);

    // Sends the rows of the ticked groups, calling afterEachRow once per row
    // when the statement holding it has run. All or nothing: on the first
    // failing statement everything this call inserted is rolled back and
    // `error` holds the server's message. Sending again after a success
    // inserts everything again.
    bool send(const Match &match, const Results &results, const UploadGroups &groups,
              const std::function<void()> &afterEachRow, int *rowsSent, QString *error);

    struct Callbacks {
        // After each statement: the rows sent so far of all of them.
        std::function<void(int sent, int total)> progress;
        // Asked before each statement; true rolls the upload back.
        std::function<bool()> cancelled;
    };
    // The upload itself, with replace, cancel and read-back.
    UploadOutcome send(const UploadRequest &request, const Callbacks &callbacks = {});

    // This match's rows per discipline; with minId > 0 only rows from that id on.
    bool countRows(const UploadMatchKey &key, qulonglong minId, DisciplineCounts *counts,
                   QString *error);

private:
    bool openWith(const DbSettings &settings, int connectTimeout, int replyTimeout, QString *error);
    void checkAfterLostCommit(const UploadRequest &request, qulonglong firstId,
                              UploadOutcome *outcome);

    QString m_name;
    QString m_checkName;
    DbSettings m_settings;
    UploadTimeouts m_timeouts;
};

} // namespace karvio
