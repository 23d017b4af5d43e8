/*
 * Ties a shared session to the main window. Menu actions lead through askSettings or
 * offerWaitingEdits to share or open, and open builds a SharedSession and turns its signals into
 * controller state. That state drives the status-bar indicator, the window title and the saved
 * flag. Remote edits reported by the MatchEditor set a dirty flag, which a single-shot timer turns
 * into at most one recompute a second. Conflicts queue in a deque and are asked one dialog at a
 * time. m_session is the switch for everything: leave and sessionFailed drop it, most slots return
 * early without it, and m_opened stays false until the server's copy is on screen.
 */
#include "ui/shared/sharedmatchcontroller.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/processalive.h"
#include "shared/recordmerge.h"
#include "shared/sharedsession.h"
#include "shared/sharedstore.h"
#include "ui/common/appcontext.h"
#include "ui/common/prompts.h"
#include "ui/main/tform1.h"
#include "ui/shared/conflictdialog.h"
#include "ui/shared/sharedmatchdialog.h"
#include "ui/shared/sharedpcsdialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QThread>

namespace karvio {

namespace {

// A poll that has not come back for this long means the server is out of reach.
constexpr int StalePollFactor = 3;
constexpr int MinimumStaleMs = 3000;
// The lists follow other PCs' edits at most this often.
constexpr int RecomputeEveryMs = 1000;

// The name this PC goes by on the server: the computer's, unless
// KARVIO_PC_NAME gives one (several program windows on one computer).
QString pcName()
{
    // An unset or empty variable falls back to the computer's host name.
    const QString named = qEnvironmentVariable("KARVIO_PC_NAME");
    return named.isEmpty() ? QSysInfo::machineHostName() : named;
}

QString timeOfDay(const QDateTime &at)
{
    // Local time cut to hours and minutes, as the offline part of the indicator shows it.
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

// Builds the three File actions, the hidden status-bar indicator and the timers, then links to the
// editor and the form; the PCs action stays disabled until a session is opened.
SharedMatchController::SharedMatchController(TForm1 &form, AppContext &context)
    : QObject(&form), m_form(form), m_context(context)
{
    m_shareAction = new QAction(tr("Share match on server…"), this);
    m_shareAction->setObjectName(QStringLiteral("ShareMatch1"));
    m_openAction = new QAction(tr("Open shared match…"), this);
    m_openAction->setObjectName(QStringLiteral("OpenShared1"));
    connect(m_shareAction, &QAction::triggered, this, &SharedMatchController::shareFromMenu);
    connect(m_openAction, &QAction::triggered, this, &SharedMatchController::openFromMenu);
    m_pcsAction = new QAction(tr("PCs on this match…"), this);
    m_pcsAction->setObjectName(QStringLiteral("SharedPcs1"));
    m_pcsAction->setEnabled(false);
    connect(m_pcsAction, &QAction::triggered, this, &SharedMatchController::showPcs);
    if (auto *file = form.findChild<QMenu *>(QStringLiteral("File1"))) {
        // Beside the file commands, before Exit and what follows it.
        QAction *before = form.findChild<QAction *>(QStringLiteral("Exit2"));
        // Exit2 is the anchor only when it sits in this menu; otherwise a null anchor puts the
        // three actions and the separator at the menu's end.
        if (before && !file->actions().contains(before))
            before = nullptr;
        file->insertAction(before, m_shareAction);
        file->insertAction(before, m_openAction);
        file->insertAction(before, m_pcsAction);
        // The separator lands after the three actions, between them and Exit.
        file->insertSeparator(before);
    }

    m_indicator = new QLabel(&form);
    m_indicator->setObjectName(QStringLiteral("SharedIndicator"));
    m_indicator->setVisible(false);
    // A permanent widget, so temporary status messages from showStatus do not cover it.
    form.statusBar()->addPermanentWidget(m_indicator);

    // Single-shot: scheduleRecompute starts it with whatever is left of the one-second gap.
    m_recomputeTimer.setSingleShot(true);
    connect(&m_recomputeTimer, &QTimer::timeout, this, &SharedMatchController::recomputeNow);
    m_sinceRecompute.start();

    connect(&context.editor, &MatchEditor::edited, this, [this](const EditNotice &notice) {
        // Only edits caused remotely, and only while a session exists, mark the lists dirty and
        // tell the entry windows who made them; this PC's own edits pass by.
        if (m_session && notice.cause == EditCause::Remote) {
            remoteEdited();
            Q_EMIT remoteChangeNoticed(notice.scope, remoteNotice(notice.scope));
        }
    });
    // Another match on screen, or the match written to a file set: this
    // window no longer works on the shared match.
    connect(&form, &TForm1::matchReplaced, this, [this] {
        // sessionOpened raises m_replacing around showNewMatch, so putting the server's copy on
        // screen does not end the session it belongs to.
        if (!m_replacing)
            leave();
    });
    connect(&form, &TForm1::matchFileSaved, this, [this] { leave(); });
    connect(&form, &TForm1::matchFileLoaded, this, [this] { leave(); });

    // The indicator follows the clock (offline since, a poll gone stale).
    auto *tick = new QTimer(this);
    // Once a second, so the stale-poll test and the shown time move on even when the session sends
    // nothing; updateIndicator returns at once without a session.
    tick->setInterval(1000);
    connect(tick, &QTimer::timeout, this, &SharedMatchController::updateIndicator);
    tick->start();
}

SharedMatchController::~SharedMatchController() = default;

QString SharedMatchController::folderFor(const DbSettings &settings, const QString &name)
{
    // Any character other than a letter, digit, dot, underscore or hyphen becomes an underscore,
    // so the key is one folder name.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    // The last arg fills %3 and %4 together. Example: host db.local, port 5432, database karvio,
    // name Cup 2 give db.local_5432_karvio_Cup 2, which the replace turns into
    // db.local_5432_karvio_Cup_2.
    QString key = QStringLiteral("%1_%2_%3_%4")
                      .arg(settings.host)
                      .arg(settings.port)
                      .arg(settings.sharedDatabase, name);
    key.replace(unsafe, QStringLiteral("_"));
    return sharedRoot() + QLatin1Char('/') + key;
}

QString SharedMatchController::sharedRoot()
{
    // Each shared match's folder lies under this one, and leftBehind looks through it.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/shared");
}

bool SharedMatchController::offerWaitingEdits()
{
    const std::vector<SharedSession::LeftBehind> left =
        SharedSession::leftBehind(sharedRoot(), processAlive);
    // Nothing waiting: false, and the caller goes on as usual.
    if (left.empty())
        return false;
    // Only the first left-behind match is offered; any others are not mentioned here.
    const SharedSession::LeftBehind &first = left.front();
    const QString text =
        (first.waiting == 1
             ? tr("1 edit made on this PC in the shared match %1 on %2 had not reached the "
                  "server when Karvio stopped.")
                   .arg(first.name, first.settings.host)
             : tr("%1 edits made on this PC in the shared match %2 on %3 had not reached the "
                  "server when Karvio stopped.")
                   .arg(first.waiting)
                   .arg(first.name, first.settings.host)) +
        QStringLiteral("\n\n") +
        tr("They are kept on this PC. Open the shared match now and send them? (No keeps them "
           "for later: they are sent whenever this shared match is opened.)");
    // No leaves the journal as it is, and false tells the caller nothing is being opened.
    if (!m_context.prompts.question(&m_form, text))
        return false;

    // The account of the session; the password as the Database window keeps
    // it for that account, typed earlier in this run, or asked now.
    DbSettings stored;
    QString error;
    DbSettings::load(&stored, &error);
    // Fields other than host, port, database and user come from the stored settings.
    DbSettings settings = stored;
    settings.host = first.settings.host;
    settings.port = first.settings.port;
    settings.sharedDatabase = first.settings.sharedDatabase;
    settings.user = first.settings.user;
    // The stored password belongs to the stored host and user; for another account it is not
    // reused.
    const bool sameAccount = stored.host == settings.host && stored.user == settings.user;
    settings.password = sameAccount ? stored.password : QString();
    // Next comes a password typed earlier in this run; with none, the Open dialog asks for it.
    if (settings.password.isEmpty())
        settings.password = m_password;
    if (settings.password.isEmpty()) {
        SharedMatchDialog dialog(SharedMatchDialog::Mode::Open, settings, QString(), &m_form);
        // Queued with zero delay so the listing starts once exec's event loop runs and the dialog
        // is on screen.
        QTimer::singleShot(0, &dialog, &SharedMatchDialog::listMatches);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings = dialog.settings();
        m_password = dialog.passwordBox()->text();
    }
    // The dialog's settings are used, but the name is still first.name, so the waiting edits go to
    // the match they were made in, whatever row was picked.
    open(settings, first.name);
    return true;
}

// Returns false, with nothing written to settings or name, when the stored settings cannot be read
// or the dialog is cancelled.
bool SharedMatchController::askSettings(bool share, DbSettings *settings, QString *name)
{
    DbSettings stored;
    QString error;
    if (!DbSettings::load(&stored, &error)) {
        m_context.prompts.error(&m_form, error);
        return false;
    }
    SharedMatchDialog dialog(share ? SharedMatchDialog::Mode::Share : SharedMatchDialog::Mode::Open,
                             stored, m_password, &m_form);
    if (share) {
        const QString file = m_form.currentFile();
        // The proposed name comes from the current file's base name (spring.cup.kar gives
        // spring.cup), or from the match's KilpPaikka when no file is set, passed through
        // sharedNameFrom.
        dialog.setProposedName(sharedNameFrom(file.isEmpty() ? m_context.match.info.KilpPaikka
                                                             : QFileInfo(file).completeBaseName()));
    } else {
        QTimer::singleShot(0, &dialog, &SharedMatchDialog::listMatches);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *settings = dialog.settings();
    *name = dialog.matchName();
    // An empty box means the stored or earlier password stays; only a newly typed one is kept in
    // m_password and, when asked, written to the user's settings file.
    if (!dialog.passwordBox()->text().isEmpty()) {
        m_password = dialog.passwordBox()->text();
        if (dialog.rememberPassword() &&
            !settings->writeFile(DbSettings::userFilePath(), true, &error))
            m_context.prompts.error(&m_form, error);
    }
    return true;
}

void SharedMatchController::shareFromMenu()
{
    DbSettings settings;
    QString name;
    if (askSettings(true, &settings, &name))
        share(settings, name);
}

void SharedMatchController::openFromMenu()
{
    DbSettings settings;
    QString name;
    if (askSettings(false, &settings, &name))
        open(settings, name);
}

void SharedMatchController::showPcs()
{
    if (!m_pcsDialog) {
        // Created on first use and kept after it is closed; its parent is the main window.
        m_pcsDialog = new SharedPcsDialog(&m_form);
        // Each PC beats every few seconds: the list is read now rather than then.
        if (m_session)
            m_session->pollNow();
    }
    // Filled from the last heartbeat list; pcsSeen refreshes it while it exists.
    m_pcsDialog->showPcs(m_pcs);
    m_pcsDialog->show();
    m_pcsDialog->raise();
}

void SharedMatchController::share(const DbSettings &settings, const QString &wanted)
{
    // A copy of the match on screen, held by a shared pointer so it outlives this call inside the
    // worker; its change listener is cleared so the copy reports to no one.
    auto match = std::make_shared<Match>(m_context.match);
    match->setChangeListener({});
    const QString pc = pcName();
    // The controller may be gone when the worker finishes; the queued lambda checks self first.
    QPointer<SharedMatchController> self(this);
    m_form.showStatus(tr("Sharing the match on %1…").arg(settings.host));
    // The worker makes its own store, so the network wait happens off the GUI thread.
    QThread *worker = QThread::create([self, settings, wanted, match, pc] {
        SharedStore store(pc);
        QString error;
        QString name;
        const bool ok =
            store.open(settings, &error) && store.publish(*match, wanted, &name, &error);
        // Queued to qApp so the result is handled on the GUI thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, error, name, settings] {
                if (!self)
                    return;
                if (!ok) {
                    self->m_form.statusBar()->clearMessage();
                    self->m_context.prompts.error(&self->m_form, error);
                    Q_EMIT self->sharedFailed(error);
                    return;
                }
                self->m_form.showStatus(
                    tr("The match is shared on %1 as %2.").arg(settings.host, name));
                self->open(settings, name);
            },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once the lambda returns.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void SharedMatchController::open(const DbSettings &settings, const QString &name)
{
    // A session already running is flushed and dropped first.
    leave();
    SharedSession::Options options;
    options.settings = settings;
    options.name = name;
    options.pc = pcName();
    options.folder = folderFor(settings, name);
    options.pollMs = pollMs;
    options.retryMs = retryMs;
    // start below begins the work; opened or openFailed arrive later through the connections made
    // here.
    m_session = std::make_unique<SharedSession>(m_context.editor, options);
    SharedSession *session = m_session.get();
    connect(session, &SharedSession::opened, this, &SharedMatchController::sessionOpened);
    connect(session, &SharedSession::openFailed, this, &SharedMatchController::sessionFailed);
    // An edit written to the journal counts as saved.
    connect(session, &SharedSession::journaled, this, [this] {
        markSaved();
        updateIndicator();
    });
    connect(session, &SharedSession::settled, this, [this] {
        // A settled edit means the server answered, so the session is taken as reachable again.
        m_reachable = true;
        updateIndicator();
    });
    connect(session, &SharedSession::conflict, this, &SharedMatchController::conflictArrived);
    connect(session, &SharedSession::reachableChanged, this, [this](bool reachable) {
        // Only the change from reachable to unreachable sets the time, so repeated reports keep
        // the first moment of the cut.
        if (!reachable && m_reachable)
            m_offlineSince = QDateTime::currentDateTime();
        m_reachable = reachable;
        updateIndicator();
    });
    connect(session, &SharedSession::polled, this, [this](quint64 seq) {
        // Only a higher sequence number counts as a change seen; m_lastSeq starts from the image
        // read at opening, so that read itself does not count.
        if (seq > m_lastSeq) {
            m_lastSeq = seq;
            m_lastChangeSeen = QDateTime::currentDateTime();
        }
        m_lastPoll.restart();
        // A poll while reachable ends any offline period.
        if (m_reachable)
            m_offlineSince = {};
        updateIndicator();
    });
    connect(session, &SharedSession::pcsSeen, this, [this](const std::vector<SharedPc> &pcs) {
        m_pcs = pcs;
        if (m_pcsDialog)
            m_pcsDialog->showPcs(m_pcs);
        updateIndicator();
    });
    connect(session, &SharedSession::journalFailed, this,
            [this](const QString &why) { m_context.prompts.error(&m_form, why); });
    m_name = name;
    m_host = settings.host;
    // Fresh state for the new match: taken as reachable, no PCs, no change seen, and m_opened
    // false so the indicator says Connecting until sessionOpened.
    m_reachable = true;
    m_pcs.clear();
    m_pcsAction->setEnabled(true);
    m_offlineSince = {};
    m_lastChangeSeen = {};
    m_lastSeq = 0;
    m_opened = false;
    m_lastPoll.start();
    QString error;
    // A failed start goes the same way as a later openFailed.
    if (!session->start(&error)) {
        sessionFailed(error);
        return;
    }
    m_indicator->setVisible(true);
    updateIndicator();
}

void SharedMatchController::sessionOpened()
{
    m_opened = true;
    // The server's sequence at opening becomes the base for the change-seen time.
    m_lastSeq = m_session->image().seq;
    m_lastPoll.restart();
    // showNewMatch fires matchReplaced; m_replacing keeps that from calling leave.
    m_replacing = true;
    // An empty proposed save path: the shared match is not tied to a file, and saving to one
    // leaves shared mode through matchFileSaved.
    m_form.proposeSavePath(QString());
    m_form.showNewMatch();
    m_replacing = false;
    m_sinceRecompute.restart();
    markSaved();
    updateIndicator();
    Q_EMIT sharedOpened(m_name);
}

void SharedMatchController::sessionFailed(const QString &why)
{
    // Deleted later rather than now, as this may run inside the session's own openFailed signal;
    // m_session is empty at once.
    if (m_session)
        m_session.release()->deleteLater();
    m_pcsAction->setEnabled(false);
    m_indicator->setVisible(false);
    m_form.setSharedTitle(QString());
    m_context.prompts.error(&m_form, why);
    Q_EMIT sharedFailed(why);
}

void SharedMatchController::leave()
{
    // Nothing to do without a session; left is emitted only when one ends.
    if (!m_session)
        return;
    // The local copy is written before the session goes; edits not yet settled stay in the
    // journal.
    m_session->flushCopy();
    m_session.reset();
    // What this PC's edits met on a match it no longer works on is not
    // asked about any more.
    m_conflicts.clear();
    // The pointer is cleared with the deleteLater, so if the dialog still sends finished,
    // conflictAnswered finds no dialog and returns.
    if (m_conflictDialog) {
        m_conflictDialog->deleteLater();
        m_conflictDialog = nullptr;
    }
    m_recomputeTimer.stop();
    m_pcs.clear();
    m_pcsAction->setEnabled(false);
    // Closed, not deleted; showPcs can show it again.
    if (m_pcsDialog)
        m_pcsDialog->close();
    m_indicator->setVisible(false);
    m_form.setSharedTitle(QString());
    Q_EMIT left();
}

void SharedMatchController::remoteEdited()
{
    // Only a flag and a timer: several remote edits within a second lead to one recompute.
    m_remoteDirty = true;
    scheduleRecompute();
}

void SharedMatchController::scheduleRecompute()
{
    // A pending timer already covers this edit.
    if (m_recomputeTimer.isActive())
        return;
    const qint64 since = m_sinceRecompute.elapsed();
    // The wait is what remains of one second since the last recompute. Example: 300 ms since gives
    // 700 ms; 1500 ms since gives 0, so it runs on the next pass of the event loop.
    m_recomputeTimer.start(static_cast<int>(std::max<qint64>(0, RecomputeEveryMs - since)));
}

void SharedMatchController::recomputeNow()
{
    // Nothing dirty, or the session gone meanwhile: no recompute.
    if (!m_remoteDirty || !m_session)
        return;
    m_remoteDirty = false;
    m_form.recompute();
    m_sinceRecompute.restart();
    // What the recompute changed came from the server, so the match is marked saved again.
    markSaved();
}

void SharedMatchController::markSaved()
{
    // Before the server's copy is on screen, the title and modified flag are left as they are.
    if (!m_session || !m_opened)
        return;
    // What is on screen is in the journal or on the server: nothing is unsaved.
    m_context.editor.match().setModified(false);
    m_form.setSharedTitle(QStringLiteral("%1 @ %2").arg(m_name, m_host));
}

bool SharedMatchController::isOffline() const
{
    if (!m_session)
        return false;
    // Example: with pollMs 500, three polls make 1500 ms, so the 3000 ms floor applies and a poll
    // older than 3 s counts as offline.
    const int staleMs = std::max(MinimumStaleMs, StalePollFactor * pollMs);
    // Not yet opened also counts as offline, so registering waits for the first read too.
    return !m_opened || !m_reachable || m_lastPoll.elapsed() > staleMs;
}

QString SharedMatchController::registrationRefusal() const
{
    // Empty means registering is allowed.
    if (!isOffline())
        return {};
    return tr("The server %1 cannot be reached now, and a new competitor's number is given by "
              "the server, so that two PCs never give the same one. Registering has to wait "
              "until the status bar says \"Connected\" again (or be done on a PC that is "
              "connected). Score cards and other changes can be typed meanwhile: they are "
              "kept on this PC and sent when the server is back.")
        .arg(m_host);
}

QString SharedMatchController::indicatorText() const
{
    if (!m_session)
        return {};
    if (!m_opened)
        return tr("Connecting to %1…").arg(m_host);
    const int waiting = static_cast<int>(m_session->waiting());
    QString text;
    if (isOffline()) {
        // When no cut was reported, only a stale poll, the time is worked back from the last poll:
        // at 14:05:08 with the last poll 8 s ago it shows 14:05.
        const QDateTime since = m_offlineSince.isValid()
                                    ? m_offlineSince
                                    : QDateTime::currentDateTime().addMSecs(-m_lastPoll.elapsed());
        text = waiting == 1
                   ? tr("Offline since %1 — 1 edit waiting").arg(timeOfDay(since))
                   : tr("Offline since %1 — %2 edits waiting").arg(timeOfDay(since)).arg(waiting);
    } else {
        text = tr("Connected to %1").arg(m_host);
        // Counted by SharedPcsDialog's rule for a connected PC; zero adds nothing.
        const int pcs = SharedPcsDialog::connectedCount(m_pcs);
        if (pcs > 0)
            text += pcs == 1 ? tr(" — 1 PC") : tr(" — %1 PCs").arg(pcs);
        if (m_lastChangeSeen.isValid())
            text += tr(" — last change seen %1")
                        .arg(m_lastChangeSeen.toString(QStringLiteral("HH:mm:ss")));
        if (waiting > 0)
            text += waiting == 1 ? tr(" — 1 edit on its way")
                                 : tr(" — %1 edits on their way").arg(waiting);
    }
    // Waiting conflicts are added whether online or offline.
    const int conflicts = conflictsWaiting();
    if (conflicts > 0)
        text += conflicts == 1 ? tr(" — 1 conflict waiting")
                               : tr(" — %1 conflicts waiting").arg(conflicts);
    return text;
}

QString SharedMatchController::remoteNotice(const EditScope &scope) const
{
    if (!m_session)
        return {};
    const SharedImage &image = m_session->image();
    // Scores, registration, competitor and card-check edits all touch a competitor row, picked by
    // the slot.
    switch (scope.kind) {
    case EditScope::Kind::Scores:
    case EditScope::Kind::Registration:
    case EditScope::Kind::Competitor:
    case EditScope::Kind::CardCheck:
        return ConflictDialog::changedBy(image.changed(RowKind::Competitor, scope.slot));
    case EditScope::Kind::Team:
        return ConflictDialog::changedBy(image.changed(RowKind::Team, scope.slot));
    // Match information has no row; it falls through to the info change mark below.
    case EditScope::Kind::MatchInformation:
        break;
    }
    return ConflictDialog::changedBy(image.infoChanged());
}

void SharedMatchController::conflictArrived(const SharedConflict &conflict)
{
    // Queued even while a dialog is up; askNextConflict shows it when its turn comes.
    m_conflicts.push_back(conflict);
    updateIndicator();
    askNextConflict();
}

void SharedMatchController::askNextConflict()
{
    // One at a time, in the order they came (a replay after a cut may bring several).
    if (m_conflictDialog || m_conflicts.empty())
        return;
    m_conflictDialog = new ConflictDialog(m_conflicts.front(), &m_form);
    // The dialog deletes itself on close, so conflictAnswered only drops the pointer.
    m_conflictDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_conflictDialog, &QDialog::finished, this,
            &SharedMatchController::conflictAnswered);
    // open() is window-modal and returns at once; the answer comes through finished.
    m_conflictDialog->open();
}

void SharedMatchController::conflictAnswered(int choice)
{
    if (!m_conflictDialog)
        return;
    // Copied before the pointer is dropped, since the dialog deletes itself on close.
    const SharedConflict conflict = m_conflictDialog->conflict();
    m_conflictDialog = nullptr;
    // The front of the queue is the one the dialog showed.
    if (!m_conflicts.empty())
        m_conflicts.pop_front();
    switch (choice) {
    case ConflictDialog::KeepTheirs:
        // The server's value is the local one already.
        break;
    case ConflictDialog::SaveMine: {
        QString why;
        // rebasedEdit builds this PC's value as a new edit on the current match; when it gives
        // none, a reason is shown if there is one, else nothing happens.
        const std::optional<MatchEdit> edit =
            rebasedEdit(m_context.editor.match(), conflict.yours, &why);
        if (!edit) {
            if (!why.isEmpty())
                m_context.prompts.information(&m_form, why);
            break;
        }
        // An edit of its own, not joined to what was typed last.
        m_context.editor.seal();
        QString refusal;
        if (!m_context.editor.apply(*edit, MatchEditor::Mode::Record, &refusal))
            m_context.prompts.error(&m_form, refusal);
        // Sealed again so the next typing does not join this edit.
        m_context.editor.seal();
        scheduleRecompute();
        // Set after scheduling but before the timer fires, so recomputeNow still sees it.
        m_remoteDirty = true;
        break;
    }
    case ConflictDialog::Edit:
        // Nothing is applied here; the receiver opens the card.
        Q_EMIT editRequested(conflict.yours);
        break;
    default:
        break;
    }
    updateIndicator();
    // The next conflict comes on a later pass of the event loop, after this dialog's close has
    // finished.
    QTimer::singleShot(0, this, &SharedMatchController::askNextConflict);
}

void SharedMatchController::updateIndicator()
{
    if (!m_session)
        return;
    const QString text = indicatorText();
    // The one-second tick calls this often; the signal goes out only when the text really changes.
    if (m_indicator->text() != text) {
        m_indicator->setText(text);
        Q_EMIT indicatorChanged(text);
    }
}

} // namespace karvio
