// AutoPublisher: when to re-send the results by itself. After a change it
// asks for an upload at once, or when a minute has passed since the last
// one started; never while one is running. It only decides: the window
// makes and runs the upload and reports back when it has ended.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace karvio {

class AutoPublisher : public QObject
{
    Q_OBJECT

public:
    explicit AutoPublisher(QObject *parent = nullptr);

    // The shortest time between the starts of two uploads (a minute).
    void setInterval(int milliseconds) { m_interval = milliseconds; }
    int interval() const { return m_interval; }
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    bool isPending() const { return m_pending; }
    bool isWaiting() const { return m_timer.isActive(); }

    // The results changed since the last upload.
    void resultsChanged();
    // The upload asked for by publishNow() has ended.
    void uploadEnded();
    // The upload asked for could not start now (another one runs): ask
    // again on retry().
    void postpone();
    void retry();

Q_SIGNALS:
    void publishNow();

private:
    void tryPublish();

    QTimer m_timer;
    QElapsedTimer m_sinceStart;
    int m_interval = 60 * 1000;
    bool m_enabled = false;
    bool m_pending = false;
    bool m_running = false;
};

} // namespace karvio
