/*
 * Ties a local match editor to a shared match on a server. start claims the session folder for
 * this process, opens the journal and a recovery writer, and starts a SharedClient on its own
 * thread. Once the client has opened the match, the local match takes the server's image, a
 * ChangeFeed starts on another thread and the journal's waiting edits are sent first. Each local
 * edit is journaled and sent; each outcome or feed change updates the image and brings the touched
 * slots into the editor, except slots whose edits from this PC are still on their way. A debounced
 * timer writes a copy of the local match to the disk.
 */
#include "shared/sharedsession.h"

#include "model/match.h"
#include "model/matchheader.h"
#include "model/processalive.h"
#include "model/recoverywriter.h"
#include "shared/changefeed.h"
#include "shared/recordmerge.h"
#include "shared/sharedclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>

namespace karvio {

SharedSession::SharedSession(MatchEditor &editor, Options options, QObject *parent)
    : QObject(parent), m_editor(editor), m_options(std::move(options)),
      m_journal(m_options.folder + QStringLiteral("/journal.dat")),
      // Other PCs' changes come at most once a poll; the copy on the disk
      // follows them closely, since it is what this PC shows if it fails.
      m_debounce(100, 400)
{
    m_clock.start();
    m_copyTimer.setSingleShot(true);
    m_copyTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_copyTimer, &QTimer::timeout, this, &SharedSession::copyTimerFired);
    // Each edit the editor reports as applied becomes a journaled, sent edit.
    connect(&m_editor, &MatchEditor::applied, this, &SharedSession::localEdit);
    m_clientThread.setObjectName(QStringLiteral("shared-client"));
    m_feedThread.setObjectName(QStringLiteral("shared-feed"));
}

namespace {

const QString OwnerFile = QStringLiteral("session.ini");

// Whether another program that still runs works on the folder.
bool ownedByAnother(const QSettings &owner, const std::function<bool(qint64)> &isRunning)
{
    // A pid of 0, or none at all, means nobody holds the folder. This process's own pid does not
    // count as another program, and without an isRunning check nothing does.
    const qint64 pid = owner.value(QStringLiteral("pid"), 0).toLongLong();
    return pid != 0 && pid != QCoreApplication::applicationPid() && isRunning && isRunning(pid);
}

} // namespace

SharedSession::~SharedSession()
{
    // Each worker stops on its own thread and is deleted there as it ends.
    for (auto [thread, object] : {std::pair<QThread *, QObject *>{&m_feedThread, m_feed},
                                  std::pair<QThread *, QObject *>{&m_clientThread, m_client}}) {
        if (!object)
            continue;
        if (thread->isRunning()) {
            if (object == m_feed)
                QMetaObject::invokeMethod(
                    m_feed, [feed = m_feed] { feed->stop(); }, Qt::BlockingQueuedConnection);
            else
                QMetaObject::invokeMethod(
                    m_client, [client = m_client] { client->stop(); },
                    Qt::BlockingQueuedConnection);
            connect(thread, &QThread::finished, object, &QObject::deleteLater);
            thread->quit();
            thread->wait();
        } else {
            // A thread that is not running means the object can be deleted directly from here.
            delete object;
        }
    }
    // Waiting for the writer lets the last copy reach the disk before the folder is released.
    if (m_writer)
        m_writer->waitUntilIdle();
    // Left in order: no program works on the folder any more.
    if (m_ownerWritten) {
        QSettings owner(m_options.folder + QLatin1Char('/') + OwnerFile, QSettings::IniFormat);
        owner.remove(QStringLiteral("pid"));
        owner.sync();
    }
}

bool SharedSession::writeOwner(QString *error)
{
    const QString path = m_options.folder + QLatin1Char('/') + OwnerFile;
    {
        QSettings owner(path, QSettings::IniFormat);
        // One program at a time keeps a journal: two would write over each other's.
        if (ownedByAnother(owner, processAlive)) {
            *error = tr("The shared match %1 is already open in another Karvio on this "
                        "computer (process %2). Work on it there, or close that one first.")
                         .arg(m_options.name)
                         .arg(owner.value(QStringLiteral("pid")).toLongLong());
            return false;
        }
        // The server, port, database, account and match name are kept so that leftBehind can offer
        // this folder again after a crash.
        owner.setValue(QStringLiteral("host"), m_options.settings.host);
        owner.setValue(QStringLiteral("port"), m_options.settings.port);
        owner.setValue(QStringLiteral("database"), m_options.settings.sharedDatabase);
        owner.setValue(QStringLiteral("user"), m_options.settings.user);
        owner.setValue(QStringLiteral("name"), m_options.name);
        owner.setValue(QStringLiteral("pid"), QCoreApplication::applicationPid());
        owner.sync();
        if (owner.status() != QSettings::NoError) {
            *error = tr("Cannot write %1.").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    // Set once QSettings has closed the file at the end of the block above.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_ownerWritten = true;
    return true;
}

std::vector<SharedSession::LeftBehind>
SharedSession::leftBehind(const QString &root, const std::function<bool(qint64)> &isRunning)
{
    // Takes a subfolder of root only when it has both an owner file and a journal, no live other
    // program holds it, its journal opens with edits waiting, and it names a match and a host.
    // Opening a journal with nothing waiting rewrites it to the header alone.
    std::vector<LeftBehind> found;
    const QDir dir(root);
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = dir.filePath(entry);
        const QString ownerPath = folder + QLatin1Char('/') + OwnerFile;
        if (!QFile::exists(ownerPath) || !QFile::exists(folder + QStringLiteral("/journal.dat")))
            continue;
        QSettings owner(ownerPath, QSettings::IniFormat);
        if (ownedByAnother(owner, isRunning))
            continue;
        SharedJournal journal(folder + QStringLiteral("/journal.dat"));
        QString error;
        if (!journal.open(&error) || journal.waiting().empty())
            continue;
        LeftBehind left;
        left.folder = folder;
        left.settings.host = owner.value(QStringLiteral("host")).toString();
        // The port falls back to 3306 when the owner file has none.
        left.settings.port = owner.value(QStringLiteral("port"), 3306).toInt();
        left.settings.sharedDatabase = owner.value(QStringLiteral("database")).toString();
        left.settings.user = owner.value(QStringLiteral("user")).toString();
        left.name = owner.value(QStringLiteral("name")).toString();
        left.waiting = static_cast<int>(journal.waiting().size());
        if (!left.name.isEmpty() && !left.settings.host.isEmpty())
            found.push_back(std::move(left));
    }
    return found;
}

QString SharedSession::copyListFile() const
{
    return m_options.folder + QStringLiteral("/match.krv");
}

bool SharedSession::start(QString *error)
{
    if (!QDir().mkpath(m_options.folder)) {
        *error = tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(m_options.folder));
        return false;
    }
    // Owner-only, with the execute bit so that the owner can still enter the folder.
    QFile::setPermissions(m_options.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The owner file is claimed before the journal is opened, so a second program is turned away
    // before it reads a journal that another one writes.
    if (!writeOwner(error) || !m_journal.open(error))
        return false;
    m_writer = std::make_unique<RecoveryWriter>(RecoveryStore::inFolder(m_options.folder));
    // The callback may run on another thread, so the signal is queued onto this object's thread;
    // the snapshot's tag is the image's seq it was made at.
    m_writer->writtenSnapshot = [this](const RecoverySnapshot &snapshot, const QString &error) {
        const quint64 seq = snapshot.tag;
        QMetaObject::invokeMethod(
            this, [this, seq, error] { Q_EMIT copyWritten(seq, error); }, Qt::QueuedConnection);
    };

    m_client =
        new SharedClient(m_options.settings, m_options.name, m_options.pc, m_options.retryMs);
    m_client->stepHook = stepHook;
    // The image is copied into a shared pointer because the reference is only valid during the
    // call on the client's thread.
    m_client->opened = [this](bool ok, const QString &why, const SharedImage &image) {
        auto copy = std::make_shared<SharedImage>(image);
        QMetaObject::invokeMethod(
            this, [this, ok, why, copy] { openedOnClient(ok, why, *copy); }, Qt::QueuedConnection);
    };
    m_client->settled = [this](const EditOutcome &outcome) {
        QMetaObject::invokeMethod(
            this, [this, outcome] { takeOutcome(outcome); }, Qt::QueuedConnection);
    };
    m_client->reach = [this](bool reachable, const QString &why) {
        QMetaObject::invokeMethod(
            this, [this, reachable, why] { Q_EMIT reachableChanged(reachable, why); },
            Qt::QueuedConnection);
    };
    // Every callback is set before the move and the start, so all are in place when open runs.
    m_client->moveToThread(&m_clientThread);
    m_clientThread.start();
    QMetaObject::invokeMethod(
        m_client, [client = m_client] { client->open(); }, Qt::QueuedConnection);
    return true;
}

void SharedSession::openedOnClient(bool ok, const QString &error, const SharedImage &image)
{
    if (!ok) {
        Q_EMIT openFailed(error);
        return;
    }
    // The local match takes the server's data without its listener, and the history is cleared so
    // undo cannot reach back into the match held before.
    m_image = image;
    Match copy = image.match();
    copy.setChangeListener({});
    m_editor.match().takeMatchData(std::move(copy));
    m_editor.clearHistory();
    m_open = true;

    // The feed starts from the image's seq, so it reads only changes made after the fetch.
    m_feed = new ChangeFeed(m_options.settings, m_image.matchId, m_image.seq, m_options.pollMs,
                            m_options.pc);
    m_feed->changed = [this](const SharedChanges &changes) {
        QMetaObject::invokeMethod(
            this, [this, changes] { takeChanges(changes); }, Qt::QueuedConnection);
    };
    m_feed->polled = [this](quint64 seq) {
        QMetaObject::invokeMethod(
            this, [this, seq] { Q_EMIT polled(seq); }, Qt::QueuedConnection);
    };
    m_feed->pcs = [this](const std::vector<SharedPc> &pcs) {
        QMetaObject::invokeMethod(
            this, [this, pcs] { Q_EMIT pcsSeen(pcs); }, Qt::QueuedConnection);
    };
    m_feed->moveToThread(&m_feedThread);
    m_feedThread.start();
    QMetaObject::invokeMethod(
        m_feed, [feed = m_feed] { feed->start(); }, Qt::QueuedConnection);

    // What waited in the journal goes first, in its order, under its ids.
    for (const SharedJournal::Entry &entry : m_journal.waiting())
        send(entry.id, entry.edit);
    // A first copy of the freshly opened match is scheduled for the disk.
    scheduleCopy();
    Q_EMIT opened();
}

SharedSession::Key SharedSession::keyOf(const MatchEdit &edit)
{
    // Scores, registration, card check and whole-competitor edits all key on the competitor slot,
    // team edits on the team slot, and match information on one key with slot 0.
    const EditScope scope = scopeOf(edit);
    switch (scope.kind) {
    case EditScope::Kind::Scores:
    case EditScope::Kind::Registration:
    case EditScope::Kind::Competitor:
    case EditScope::Kind::CardCheck:
        return {KeyKind::Competitor, scope.slot};
    case EditScope::Kind::Team:
        return {KeyKind::Team, scope.slot};
    case EditScope::Kind::MatchInformation:
        break;
    }
    return {KeyKind::Info, 0};
}

void SharedSession::localEdit(const MatchEdit &edit, EditCause cause)
{
    Q_UNUSED(cause);
    // A new UUID per edit serves as its id both in the journal and on the server, so a resend is
    // recognised as the same edit.
    const EditId id = QUuid::createUuid();
    QString error;
    if (!m_journal.append(id, edit, &error))
        Q_EMIT journalFailed(error);
    Q_EMIT journaled(id, edit);
    send(id, edit);
    scheduleCopy();
}

void SharedSession::send(const EditId &id, const MatchEdit &edit)
{
    // m_pending counts the edits in flight for each key, and bringIn skips every key counted, so a
    // server row never overwrites a local edit that has not settled; creations are also counted
    // apart for the counter.
    m_inFlight.emplace(id, edit);
    ++m_pending[keyOf(edit)];
    if (isRegistration(edit) || isTeamCreation(edit))
        ++m_pendingCreations;
    QMetaObject::invokeMethod(
        m_client, [client = m_client, id, edit] { client->send(id, edit); }, Qt::QueuedConnection);
}

void SharedSession::takeOutcome(const EditOutcome &outcome)
{
    const auto found = m_inFlight.find(outcome.id);
    // An outcome for an id that is not in flight, such as a second report of the same edit, is
    // ignored.
    if (found == m_inFlight.end())
        return;
    const MatchEdit edit = found->second;
    m_inFlight.erase(found);
    const Key key = keyOf(edit);
    // The count is removed at zero so that bringIn sees the key as free.
    if (--m_pending[key] <= 0)
        m_pending.erase(key);
    if (isRegistration(edit) || isTeamCreation(edit))
        --m_pendingCreations;
    QString error;
    if (!m_journal.markSettled(outcome.id, &error))
        Q_EMIT journalFailed(error);

    // The rows returned with the outcome go in as a partial read: seq stays, since other changes
    // before them may not be in yet.
    m_image.take(outcome.rows, false);
    // The edit's own key is brought in even when no rows came back, so once no other edit on it is
    // pending, a refused or conflicting slot returns to what the image holds.
    std::vector<Key> keys{key};
    for (const SharedRow &row : outcome.rows.rows)
        keys.emplace_back(row.kind == RowKind::Competitor ? KeyKind::Competitor : KeyKind::Team,
                          row.slot);
    if (outcome.rows.info)
        keys.emplace_back(KeyKind::Info, 0);
    bringIn(std::move(keys));
    if (outcome.conflict)
        Q_EMIT conflict(*outcome.conflict);
    Q_EMIT settled(outcome);
    scheduleCopy();
}

void SharedSession::takeChanges(const SharedChanges &changes)
{
    // A complete read, so seq moves. Only when something was newer is the client told of the
    // changes, so that its next write assumes them, and only then are the touched slots brought
    // in.
    const SharedImage::Taken taken = m_image.take(changes, true);
    if (taken.any()) {
        QMetaObject::invokeMethod(
            m_client, [client = m_client, changes] { client->learn(changes); },
            Qt::QueuedConnection);
        std::vector<Key> keys;
        for (const SharedRow &row : taken.rows)
            keys.emplace_back(row.kind == RowKind::Competitor ? KeyKind::Competitor : KeyKind::Team,
                              row.slot);
        if (taken.info)
            keys.emplace_back(KeyKind::Info, 0);
        bringIn(std::move(keys));
    }
    // Emitted for every batch of changes, whether or not anything in it was newer.
    Q_EMIT remoteChanges(m_image.seq);
    scheduleCopy();
}

void SharedSession::bringIn(std::vector<Key> keys)
{
    // Sorted and deduplicated, so each slot is synced once even when it appears in several rows.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Match &local = m_editor.match();
    const Match &server = m_image.match();
    // The counter is the server's, but not while a creation of this PC is
    // on its way: the local match holds the number it proposed until then.
    const auto counterAfter = [&] {
        return m_pendingCreations > 0 ? local.KilpNumeroLaskuri : server.KilpNumeroLaskuri;
    };
    // bring reads mark by reference; it is set for each key before that key's edits, so every
    // remote edit is credited to the account and PC that made the server's row.
    ChangeMark mark;
    const auto bring = [&](const MatchEdit &edit) {
        QString refusal;
        if (!m_editor.applyRemote(edit, &refusal, madeBy(mark), mark.at))
            qWarning("shared match: a change from the server did not fit: %s", qPrintable(refusal));
    };
    for (const Key &key : keys) {
        // A slot with edits from this PC still on their way keeps its local state; the outcome of
        // the last of them brings it in.
        if (m_pending.count(key))
            continue;
        mark = key.first == KeyKind::Info ? m_image.infoChanged()
               : key.first == KeyKind::Team ? m_image.changed(RowKind::Team, key.second)
                                            : m_image.changed(RowKind::Competitor, key.second);
        switch (key.first) {
        case KeyKind::Info:
            if (!(local.info == server.info))
                bring(MatchInfoEdit{local.info, server.info});
            break;
        case KeyKind::Competitor:
            if (key.second >= 1 && key.second <= Match::MaxCompetitors) {
                // The check mask is synced in two passes around the record edit: the edits of the
                // first pass go before it and those of the second after it.
                const quint32 checked = server.checks.mask(key.second);
                for (const MatchEdit &uncheck : checkSync(local, key.second, checked, true))
                    bring(uncheck);
                if (std::optional<MatchEdit> edit =
                        competitorSync(local, key.second, server.Kilpailijat[key.second])) {
                    if (auto *whole = std::get_if<CompetitorEdit>(&*edit))
                        whole->counterAfter = counterAfter();
                    bring(*edit);
                }
                for (const MatchEdit &check : checkSync(local, key.second, checked, false))
                    bring(check);
            }
            break;
        case KeyKind::Team:
            // Teams are compared as whole records; a differing one becomes a TeamEdit from the
            // local record to the server's, which carries the counter along.
            if (key.second >= 1 && key.second <= Match::MaxTeams &&
                !(local.Joukkueet[key.second] == server.Joukkueet[key.second]))
                bring(TeamEdit{key.second, local.Joukkueet[key.second],
                               server.Joukkueet[key.second], local.KilpNumeroLaskuri,
                               counterAfter()});
            break;
        }
    }
    // The counter fix-up below has no row of its own, so it carries an empty mark.
    mark = {};
    // When the counter still differs, such as 41 held locally against 43 on the server with no
    // creation pending, a TeamEdit that leaves team 1 unchanged moves only the counter.
    if (local.KilpNumeroLaskuri != counterAfter())
        bring(TeamEdit{1, local.Joukkueet[1], local.Joukkueet[1], local.KilpNumeroLaskuri,
                       counterAfter()});
}

QString SharedSession::madeBy(const ChangeMark &mark)
{
    // For example, account 'official@%' on PC 'PC2' gives 'official (PC2)'; with no PC only the
    // account is given, and with no account only the PC.
    const QString user = accountName(mark.user);
    if (mark.pc.isEmpty())
        return user;
    return user.isEmpty() ? mark.pc : QStringLiteral("%1 (%2)").arg(user, mark.pc);
}

void SharedSession::pollNow()
{
    if (m_feed)
        QMetaObject::invokeMethod(
            m_feed, [feed = m_feed] { feed->pollNow(); }, Qt::QueuedConnection);
}

void SharedSession::scheduleCopy()
{
    // No copy is written before the match is open or while the writer does not exist.
    if (!m_writer || !m_open)
        return;
    const qint64 t = now();
    m_debounce.changed(t);
    // The timer is set for the debounce's due time, and a due time already passed gives 0.
    m_copyTimer.start(static_cast<int>(std::max<qint64>(0, *m_debounce.dueAt() - t)));
}

void SharedSession::copyTimerFired()
{
    const std::optional<qint64> due = m_debounce.dueAt();
    if (!due)
        return;
    // Changes after the timer was armed may have moved the due time later; the timer is then set
    // again for the rest.
    if (now() < *due) {
        m_copyTimer.start(static_cast<int>(*due - now()));
        return;
    }
    submitCopy();
}

void SharedSession::submitCopy()
{
    auto copy = std::make_shared<Match>(m_editor.match());
    copy->setChangeListener({});
    RecoverySnapshot snapshot{copy, matchHeaderLines(*copy, false), QString(),
                              QDateTime::currentDateTimeUtc()};
    // The tag carries the image's seq back in copyWritten, telling how far the server's changes
    // reached when the copy was made.
    snapshot.tag = m_image.seq;
    m_writer->submit(std::move(snapshot));
    m_debounce.written(now());
}

void SharedSession::flushCopy()
{
    if (!m_writer)
        return;
    // The pending timer is stopped and any copy is written now; waiting for the writer means the
    // copy is on the disk when this returns.
    m_copyTimer.stop();
    if (m_open)
        submitCopy();
    m_writer->waitUntilIdle();
}

} // namespace karvio
