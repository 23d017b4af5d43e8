// RecoveryKeeper: keeps the recovery copy of this program run up to date.
// Every change of the match schedules a write (RecoveryDebounce); the GUI
// thread takes a copy of the match and the helper thread writes it. A load or
// save removes the copy, and so does a close with nothing unsaved; a close
// with unsaved changes (the user said "Yes" to "Talletitko tiedot?") writes
// the newest state and keeps it. At start it offers the copies left by
// earlier runs.
#pragma once

#include "model/recoverydebounce.h"
#include "model/recoverystore.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace karvio {

class Match;
class Prompts;
class RecoveryWriter;
class Results;
class TForm1;

class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // clock: milliseconds on a steady clock; a running QElapsedTimer when empty.
    RecoveryKeeper(Match &match, Results &results, Prompts &prompts, TForm1 &mainWindow,
                   RecoveryStore store = RecoveryStore(), std::function<qint64()> clock = {});
    ~RecoveryKeeper() override;

    // Offers the copies of earlier runs in the recovery dialog, when there
    // are any; true when one was restored.
    bool offerRestore();
    // Loads a copy into the match as unsaved changes; the copy then lives on
    // as this run's own. On failure the match is unchanged and error says why.
    bool restore(const RecoveryCopy &copy, QString *error);

    // Writes the match now and waits until it is on the disk.
    void writeNow();
    // Waits until every copy already handed to the helper thread is on the
    // disk; a write that is still only due is not started.
    void waitUntilWritten();
    const RecoveryStore &store() const;
    // While the match on screen is a shared match, its session keeps its own
    // copy beside its journal: this run's copy is removed and none is written
    // until the match is an ordinary one again.
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }
    // The file the match was loaded from or last saved to.
    const QString &sourcePath() const { return m_sourcePath; }

private:
    void matchChanged();
    void timerFired();
    void submitSnapshot();
    void loadedOrSaved(const QString &path);
    void closing();
    void writeFinished(const QString &error);
    void discardOwnCopy();

    Match &m_match;
    Results &m_results;
    Prompts &m_prompts;
    TForm1 &m_mainWindow;
    std::function<qint64()> m_clock;
    RecoveryDebounce m_debounce;
    QTimer m_timer;
    QString m_sourcePath;
    bool m_failureShown = false;
    bool m_suspended = false;
    std::unique_ptr<RecoveryWriter> m_writer;
};

} // namespace karvio
