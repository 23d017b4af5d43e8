// SharedClient: the writing side of a shared match, on a thread and a
// connection of its own, so that the program's own thread never waits on the
// network. It opens the match (connect, fetch), then sends the edits handed
// to it in order (those waiting, several to a transaction); an edit that meets a broken link stays
// at the front and is sent again, under the same id, once the server can be
// reached, which settles a commit whose reply was lost.
#pragma once

#include "output/dbsettings.h"
#include "shared/sharedimage.h"
#include "shared/sharedstore.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace karvio {

class SharedClient : public QObject
{
    Q_OBJECT

public:
    SharedClient(const DbSettings &settings, const QString &name, const QString &pc,
                 int retryMs = 2000);
    ~SharedClient() override;

    // Called on the client's thread.
    std::function<void(bool ok, const QString &error, const SharedImage &image)> opened;
    std::function<void(const EditOutcome &outcome)> settled;
    std::function<void(bool reachable, const QString &why)> reach;
    // Passed to the store before it opens: tests stop the program at a step.
    std::function<void(SharedStore::Step)> stepHook;

    // These run on the client's thread (queue them there).
    void open();
    void send(const EditId &id, const MatchEdit &edit);
    // Rows the change feed read: the next write assumes them.
    void learn(const SharedChanges &changes);
    void stop();

private:
    static constexpr std::size_t PerTransaction = 20;
    void pump();
    void retry();
    bool connect(QString *error);

    DbSettings m_settings;
    QString m_name;
    int m_retryMs;
    std::unique_ptr<SharedStore> m_store;
    SharedImage m_cache;
    std::deque<PendingEdit> m_queue;
    QTimer *m_retry = nullptr;
    bool m_opened = false;
    bool m_reachable = true;
};

} // namespace karvio
