#include "ui/recovery/recoverykeeper.h"

#include "edit/historycodec.h"
#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/recoverywriter.h"
#include "ranking/results.h"
#include "ui/common/prompts.h"
#include "ui/main/tform1.h"
#include "ui/recovery/recoverydialog.h"

#include <QElapsedTimer>

namespace karvio {

RecoveryKeeper::RecoveryKeeper(Match &match, Results &results, Prompts &prompts, TForm1 &mainWindow,
                               RecoveryStore store, std::function<qint64()> clock)
    : m_match(match), m_results(results), m_prompts(prompts), m_mainWindow(mainWindow),
      m_clock(std::move(clock)), m_writer(std::make_unique<RecoveryWriter>(std::move(store)))
{
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    m_timer.setSingleShot(true);
    // Less than a second of typing lost leaves little slack; a coarse timer
    // may fire 5% late.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::timerFired);
    m_match.setChangeListener([this] { matchChanged(); });
    // The writer reports from its own thread; the report is handled here.
    m_writer->written = [this](const QString &error) {
        QMetaObject::invokeMethod(
            this, [this, error] { writeFinished(error); }, Qt::QueuedConnection);
    };
    connect(&m_mainWindow, &TForm1::matchFileLoaded, this, &RecoveryKeeper::loadedOrSaved);
    connect(&m_mainWindow, &TForm1::matchFileSaved, this, &RecoveryKeeper::loadedOrSaved);
    connect(&m_mainWindow, &TForm1::closingConfirmed, this, &RecoveryKeeper::closing);
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_match.setChangeListener({});
    // The writer finishes what it was given before it stops.
    m_writer.reset();
}

const RecoveryStore &RecoveryKeeper::store() const
{
    return m_writer->store();
}

void RecoveryKeeper::setSuspended(bool suspended)
{
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    if (suspended)
        discardOwnCopy();
}

void RecoveryKeeper::matchChanged()
{
    if (m_suspended)
        return;
    const qint64 now = m_clock();
    m_debounce.changed(now);
    m_timer.start(static_cast<int>(std::max<qint64>(0, *m_debounce.dueAt() - now)));
}

void RecoveryKeeper::timerFired()
{
    const qint64 now = m_clock();
    const std::optional<qint64> due = m_debounce.dueAt();
    if (!due)
        return;
    if (now < *due) {
        m_timer.start(static_cast<int>(*due - now));
        return;
    }
    submitSnapshot();
}

void RecoveryKeeper::writeNow()
{
    m_timer.stop();
    submitSnapshot();
    m_writer->waitUntilIdle();
}

void RecoveryKeeper::waitUntilWritten()
{
    m_writer->waitUntilIdle();
}

void RecoveryKeeper::submitSnapshot()
{
    // The GUI thread's share: a copy of the match, taken in a moment.
    auto copy = std::make_shared<Match>(m_match);
    copy->setChangeListener({});
    // The history's entries share their records and texts: copying them is
    // quick, and the bytes are made on the helper thread.
    const MatchEditor &editor = m_mainWindow.editor();
    auto history = [done = editor.history(), undone = editor.redoable()] {
        return historycodec::encode(done, undone);
    };
    m_writer->submit({std::move(copy), m_results.headerLines, m_sourcePath,
                      QDateTime::currentDateTimeUtc(), std::move(history)});
    m_debounce.written(m_clock());
}

void RecoveryKeeper::discardOwnCopy()
{
    m_timer.stop();
    m_debounce.written(m_clock());
    m_writer->waitUntilIdle();
    QString error;
    if (!store().removeOwn(&error))
        m_prompts.error(&m_mainWindow, error);
}

void RecoveryKeeper::loadedOrSaved(const QString &path)
{
    m_sourcePath = path;
    discardOwnCopy();
}

void RecoveryKeeper::closing()
{
    if (m_match.isModified() && !m_suspended)
        writeNow();
    else
        discardOwnCopy();
}

void RecoveryKeeper::writeFinished(const QString &error)
{
    if (error.isEmpty()) {
        m_failureShown = false;
        return;
    }
    // Once per run of failures: the official should know the safety net is gone.
    if (m_failureShown)
        return;
    m_failureShown = true;
    m_prompts.error(&m_mainWindow,
                    tr("The recovery copy of the match cannot be written: %1\nSave the match "
                       "to keep your changes safe.")
                        .arg(error));
}

bool RecoveryKeeper::restore(const RecoveryCopy &copy, QString *error)
{
    if (!RecoveryStore::load(copy, m_match, error))
        return false;
    m_sourcePath = copy.sourcePath;
    m_mainWindow.proposeSavePath(copy.sourcePath);
    m_mainWindow.showNewMatch();
    // What was typed before the copy was written can still be undone. A
    // history that cannot be read is left behind: the match itself is whole.
    QByteArray historyBytes;
    std::vector<HistoryEntry> done;
    std::vector<HistoryEntry> undone;
    QString historyError;
    if (RecoveryStore::readHistory(copy, &historyBytes, &historyError) &&
        historycodec::decode(historyBytes, &done, &undone, &historyError))
        m_mainWindow.editor().setHistory(std::move(done), std::move(undone));
    // Unsaved: the restored match differs from every file of it.
    m_match.markChanged();
    if (m_mainWindow.windowTitle().contains(QStringLiteral("[*]")))
        m_mainWindow.setWindowModified(true);
    m_mainWindow.showStatus(
        tr("Restored %1 as it was written %2, with %3 competitors; not saved yet")
            .arg(RecoveryDialog::sourceText(copy), RecoveryDialog::timeText(copy))
            .arg(copy.competitors));
    // This run's own copy holds the match before the old one goes.
    writeNow();
    QString removeError;
    if (m_writer->lastError().isEmpty() && !RecoveryStore::remove(copy.folder, &removeError))
        m_prompts.error(&m_mainWindow, removeError);
    return true;
}

bool RecoveryKeeper::offerRestore()
{
    const std::vector<RecoveryCopy> copies = store().list();
    if (copies.empty())
        return false;
    RecoveryDialog dialog(*this, m_prompts, copies, &m_mainWindow);
    dialog.exec();
    return dialog.restored();
}

} // namespace karvio
