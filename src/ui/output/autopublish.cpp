// The timing of automatic publishing: at most one upload a minute, one at a time.
#include "ui/output/autopublish.h"

namespace karvio {

// Turns result changes into publishNow() requests: resultsChanged() marks work pending and
// tryPublish() emits at once, unless an upload runs or the interval since the last start has not
// passed; then the single-shot timer calls tryPublish() again. uploadEnded() clears the running
// flag and tries again.
AutoPublisher::AutoPublisher(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoPublisher::tryPublish);
}

void AutoPublisher::setEnabled(bool on)
{
    m_enabled = on;
    if (!on) {
        m_pending = false;
        m_timer.stop();
    }
}

void AutoPublisher::resultsChanged()
{
    if (!m_enabled)
        return;
    m_pending = true;
    tryPublish();
}

void AutoPublisher::uploadEnded()
{
    m_running = false;
    tryPublish();
}

void AutoPublisher::postpone()
{
    m_running = false;
    m_pending = true;
    // With the last start forgotten, the next retry() publishes without waiting out the interval.
    m_sinceStart.invalidate();
}

void AutoPublisher::retry()
{
    tryPublish();
}

void AutoPublisher::tryPublish()
{
    if (!m_enabled || !m_pending || m_running)
        return;
    if (m_sinceStart.isValid() && m_sinceStart.elapsed() < m_interval) {
        if (!m_timer.isActive())
            m_timer.start(static_cast<int>(m_interval - m_sinceStart.elapsed()));
        return;
    }
    m_pending = false;
    m_running = true;
    m_sinceStart.start();
    Q_EMIT publishNow();
}

} // namespace karvio
