// The upload thread: connect, send, read back, hand the outcome over.
#include "output/uploadjob.h"

#include <QThread>

namespace karvio {

UploadJob::UploadJob(const DbSettings &settings, UploadRequest request, QObject *parent)
    : QObject(parent), m_settings(settings), m_request(std::move(request))
{
}

UploadJob::~UploadJob()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

void UploadJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    // Queued to this object's thread: the outcome is complete by then.
    connect(m_thread, &QThread::finished, this, &UploadJob::finished, Qt::QueuedConnection);
    m_thread->start();
}

void UploadJob::cancel()
{
    m_cancel.store(true);
}

bool UploadJob::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void UploadJob::run()
{
    // Everything of the connection lives and dies in this thread.
    Uploader uploader;
    QString error;
    if (!uploader.open(m_settings, &error)) {
        m_outcome.status = UploadOutcome::Status::Failed;
        m_outcome.message = error;
        return;
    }
    Uploader::Callbacks callbacks;
    callbacks.progress = [this](int sent, int total) { Q_EMIT progress(sent, total); };
    callbacks.cancelled = [this] { return m_cancel.load(); };
    m_outcome = uploader.send(m_request, callbacks);
}

} // namespace karvio
