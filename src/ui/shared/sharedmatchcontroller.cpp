#include "ui/shared/sharedmatchcontroller.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "shared/sharedsession.h"
#include "shared/sharedstore.h"
#include "ui/common/appcontext.h"
#include "ui/common/prompts.h"
#include "ui/main/tform1.h"
#include "ui/shared/sharedmatchdialog.h"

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

QString timeOfDay(const QDateTime &at)
{
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

SharedMatchController::SharedMatchController(TForm1 &form, AppContext &context)
    : QObject(&form), m_form(form), m_context(context)
{
    m_shareAction = new QAction(tr("Share match on server…"), this);
    m_shareAction->setObjectName(QStringLiteral("ShareMatch1"));
    m_openAction = new QAction(tr("Open shared match…"), this);
    m_openAction->setObjectName(QStringLiteral("OpenShared1"));
    connect(m_shareAction, &QAction::triggered, this, &SharedMatchController::shareFromMenu);
    connect(m_openAction, &QAction::triggered, this, &SharedMatchController::openFromMenu);
    if (auto *file = form.findChild<QMenu *>(QStringLiteral("File1"))) {
        // Beside the file commands, before Exit and what follows it.
        QAction *before = form.findChild<QAction *>(QStringLiteral("Exit2"));
        if (before && !file->actions().contains(before))
            before = nullptr;
        file->insertAction(before, m_shareAction);
        file->insertAction(before, m_openAction);
        file->insertSeparator(before);
    }

    m_indicator = new QLabel(&form);
    m_indicator->setObjectName(QStringLiteral("SharedIndicator"));
    m_indicator->setVisible(false);
    form.statusBar()->addPermanentWidget(m_indicator);

    m_recomputeTimer.setSingleShot(true);
    connect(&m_recomputeTimer, &QTimer::timeout, this, &SharedMatchController::recomputeNow);
    m_sinceRecompute.start();

    connect(&context.editor, &MatchEditor::edited, this, [this](const EditNotice &notice) {
        if (m_session && notice.cause == EditCause::Remote)
            remoteEdited();
    });
    // Another match on screen, or the match written to a file set: this
    // window no longer works on the shared match.
    connect(&form, &TForm1::matchReplaced, this, [this] {
        if (!m_replacing)
            leave();
    });
    connect(&form, &TForm1::matchFileSaved, this, [this] { leave(); });
    connect(&form, &TForm1::matchFileLoaded, this, [this] { leave(); });

    // The indicator follows the clock (offline since, a poll gone stale).
    auto *tick = new QTimer(this);
    tick->setInterval(1000);
    connect(tick, &QTimer::timeout, this, &SharedMatchController::updateIndicator);
    tick->start();
}

SharedMatchController::~SharedMatchController() = default;

QString SharedMatchController::folderFor(const DbSettings &settings, const QString &name)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString key = QStringLiteral("%1_%2_%3_%4")
                      .arg(settings.host)
                      .arg(settings.port)
                      .arg(settings.sharedDatabase, name);
    key.replace(unsafe, QStringLiteral("_"));
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/shared/") + key;
}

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
        dialog.setProposedName(sharedNameFrom(file.isEmpty() ? m_context.match.info.KilpPaikka
                                                             : QFileInfo(file).completeBaseName()));
    } else {
        QTimer::singleShot(0, &dialog, &SharedMatchDialog::listMatches);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *settings = dialog.settings();
    *name = dialog.matchName();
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

void SharedMatchController::share(const DbSettings &settings, const QString &wanted)
{
    auto match = std::make_shared<Match>(m_context.match);
    match->setChangeListener({});
    const QString pc = QSysInfo::machineHostName();
    QPointer<SharedMatchController> self(this);
    m_form.showStatus(tr("Sharing the match on %1…").arg(settings.host));
    QThread *worker = QThread::create([self, settings, wanted, match, pc] {
        SharedStore store(pc);
        QString error;
        QString name;
        const bool ok =
            store.open(settings, &error) && store.publish(*match, wanted, &name, &error);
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
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void SharedMatchController::open(const DbSettings &settings, const QString &name)
{
    leave();
    SharedSession::Options options;
    options.settings = settings;
    options.name = name;
    options.pc = QSysInfo::machineHostName();
    options.folder = folderFor(settings, name);
    options.pollMs = pollMs;
    options.retryMs = retryMs;
    m_session = std::make_unique<SharedSession>(m_context.editor, options);
    SharedSession *session = m_session.get();
    connect(session, &SharedSession::opened, this, &SharedMatchController::sessionOpened);
    connect(session, &SharedSession::openFailed, this, &SharedMatchController::sessionFailed);
    connect(session, &SharedSession::journaled, this, [this] {
        markSaved();
        updateIndicator();
    });
    connect(session, &SharedSession::settled, this, [this] {
        m_reachable = true;
        updateIndicator();
    });
    connect(session, &SharedSession::conflict, this, [this] {
        ++m_conflicts;
        updateIndicator();
    });
    connect(session, &SharedSession::reachableChanged, this, [this](bool reachable) {
        if (!reachable && m_reachable)
            m_offlineSince = QDateTime::currentDateTime();
        m_reachable = reachable;
        updateIndicator();
    });
    connect(session, &SharedSession::polled, this, [this](quint64 seq) {
        if (seq > m_lastSeq) {
            m_lastSeq = seq;
            m_lastChangeSeen = QDateTime::currentDateTime();
        }
        m_lastPoll.restart();
        if (m_reachable)
            m_offlineSince = {};
        updateIndicator();
    });
    connect(session, &SharedSession::journalFailed, this,
            [this](const QString &why) { m_context.prompts.error(&m_form, why); });
    m_name = name;
    m_host = settings.host;
    m_conflicts = 0;
    m_reachable = true;
    m_offlineSince = {};
    m_lastChangeSeen = {};
    m_lastSeq = 0;
    m_opened = false;
    m_lastPoll.start();
    QString error;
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
    m_lastSeq = m_session->image().seq;
    m_lastPoll.restart();
    m_replacing = true;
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
    if (m_session)
        m_session.release()->deleteLater();
    m_indicator->setVisible(false);
    m_form.setSharedTitle(QString());
    m_context.prompts.error(&m_form, why);
    Q_EMIT sharedFailed(why);
}

void SharedMatchController::leave()
{
    if (!m_session)
        return;
    m_session->flushCopy();
    m_session.reset();
    m_recomputeTimer.stop();
    m_indicator->setVisible(false);
    m_form.setSharedTitle(QString());
    Q_EMIT left();
}

void SharedMatchController::remoteEdited()
{
    m_remoteDirty = true;
    scheduleRecompute();
}

void SharedMatchController::scheduleRecompute()
{
    if (m_recomputeTimer.isActive())
        return;
    const qint64 since = m_sinceRecompute.elapsed();
    m_recomputeTimer.start(static_cast<int>(std::max<qint64>(0, RecomputeEveryMs - since)));
}

void SharedMatchController::recomputeNow()
{
    if (!m_remoteDirty || !m_session)
        return;
    m_remoteDirty = false;
    m_form.recompute();
    m_sinceRecompute.restart();
    markSaved();
}

void SharedMatchController::markSaved()
{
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
    const int staleMs = std::max(MinimumStaleMs, StalePollFactor * pollMs);
    return !m_opened || !m_reachable || m_lastPoll.elapsed() > staleMs;
}

QString SharedMatchController::registrationRefusal() const
{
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
        const QDateTime since = m_offlineSince.isValid()
                                    ? m_offlineSince
                                    : QDateTime::currentDateTime().addMSecs(-m_lastPoll.elapsed());
        text = waiting == 1
                   ? tr("Offline since %1 — 1 edit waiting").arg(timeOfDay(since))
                   : tr("Offline since %1 — %2 edits waiting").arg(timeOfDay(since)).arg(waiting);
    } else {
        text = m_lastChangeSeen.isValid()
                   ? tr("Connected to %1 — last change seen %2")
                         .arg(m_host, m_lastChangeSeen.toString(QStringLiteral("HH:mm:ss")))
                   : tr("Connected to %1").arg(m_host);
        if (waiting > 0)
            text += waiting == 1 ? tr(" — 1 edit on its way")
                                 : tr(" — %1 edits on their way").arg(waiting);
    }
    if (m_conflicts > 0)
        text += m_conflicts == 1 ? tr(" — 1 conflict waiting")
                                 : tr(" — %1 conflicts waiting").arg(m_conflicts);
    return text;
}

void SharedMatchController::updateIndicator()
{
    if (!m_session)
        return;
    const QString text = indicatorText();
    if (m_indicator->text() != text) {
        m_indicator->setText(text);
        Q_EMIT indicatorChanged(text);
    }
}

} // namespace karvio
