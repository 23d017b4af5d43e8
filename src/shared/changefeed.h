// ChangeFeed: how a PC learns of the other PCs' changes. On a thread and a
// connection of its own it asks the server every poll (half a second in the
// program) for everything of the match changed after the last sequence
// number it saw — one statement, so an idle match costs one small query a
// poll — and
// hands what it read to the owner. Every few seconds it also says on the
// server that this PC works on the match (the heartbeat table) and reads
// which PCs do. A server out of reach is tried again on the next tick.
#pragma once

#include "output/dbsettings.h"
#include "shared/sharedtypes.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace karvio {

class SharedStore;

class ChangeFeed : public QObject
{
    Q_OBJECT

public:
    // `pc`: this PC's name for itself, in the heartbeat table.
    ChangeFeed(const DbSettings &settings, qint64 matchId, quint64 seq, int intervalMs,
               const QString &pc = QString());
    // How often the heartbeat goes, at most once a poll.
    static constexpr int HeartbeatMs = 5000;
    ~ChangeFeed() override;

    // Called on the feed's thread: what changed, each poll that went
    // through (with the sequence number it saw), and a change of reach.
    std::function<void(const SharedChanges &)> changed;
    std::function<void(quint64 seq)> polled;
    std::function<void(bool reachable, const QString &why)> reach;
    // The PCs on the match, after each heartbeat.
    std::function<void(const std::vector<SharedPc> &)> pcs;

    // These run on the feed's thread (queue them there).
    void start();
    void pollNow();
    void stop();

private:
    void poll();

    DbSettings m_settings;
    qint64 m_matchId;
    quint64 m_seq;
    int m_intervalMs;
    QString m_pc;
    int m_pollsPerBeat = 1;
    int m_sinceBeat = 0;
    std::unique_ptr<SharedStore> m_store;
    QTimer *m_timer = nullptr;
    bool m_reachable = true;
};

} // namespace karvio
