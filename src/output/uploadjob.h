// UploadJob: one upload on a thread of its own, with a connection opened
// in that thread (a database connection belongs to one thread), so that the
// window stays responsive. Reports progress and the outcome as signals in
// the thread that made the job; can be cancelled from there.
#pragma once

#include "output/dbsettings.h"
#include "output/uploader.h"

#include <QObject>

#include <atomic>

class QThread;

namespace karvio {

class UploadJob : public QObject
{
    Q_OBJECT

public:
    UploadJob(const DbSettings &settings, UploadRequest request, QObject *parent = nullptr);
    // Cancels a running upload and waits for its thread.
    ~UploadJob() override;
    UploadJob(const UploadJob &) = delete;
    UploadJob &operator=(const UploadJob &) = delete;

    void start();
    // Rolls the upload back before its next statement or its commit.
    void cancel();
    bool isRunning() const;
    bool isCancelRequested() const { return m_cancel.load(); }
    int rowCount() const { return static_cast<int>(m_request.rows.size()); }
    const UploadRequest &request() const { return m_request; }
    // Valid once finished() has been emitted.
    const UploadOutcome &outcome() const { return m_outcome; }

Q_SIGNALS:
    void progress(int sent, int total);
    void finished();

private:
    void run();

    DbSettings m_settings;
    UploadRequest m_request;
    UploadOutcome m_outcome;
    std::atomic<bool> m_cancel{false};
    QThread *m_thread = nullptr;
};

} // namespace karvio
