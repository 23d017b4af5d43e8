// SharedMatchController: the program's side of a shared match. It adds
// File > "Share match on server…" and "Open shared match…" to the main
// window, runs the shared session (whose client and feed threads do all the
// waiting on the network), names the match "NAME @ HOST" in the title,
// recomputes the lists at most once a second while other PCs' edits come
// in, and keeps an indicator in the status bar: connected (and the last
// change seen), offline since when with how many edits waiting, conflicts
// waiting. Saving to a file, opening a file or a new match leaves the
// shared mode.
#pragma once

#include "edit/matchedit.h"
#include "output/dbsettings.h"
#include "shared/sharedtypes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <vector>
#include <memory>

class QAction;
class QLabel;

namespace karvio {

struct AppContext;
class ConflictDialog;
class SharedPcsDialog;
class SharedSession;
class TForm1;

class SharedMatchController : public QObject
{
    Q_OBJECT

public:
    SharedMatchController(TForm1 &form, AppContext &context);
    ~SharedMatchController() override;

    bool isShared() const { return m_session != nullptr; }
    SharedSession *session() const { return m_session.get(); }
    QLabel *indicator() const { return m_indicator; }
    QAction *shareAction() const { return m_shareAction; }
    QAction *openAction() const { return m_openAction; }
    QAction *pcsAction() const { return m_pcsAction; }
    // The PCs on the match as the last heartbeat read them.
    const std::vector<SharedPc> &pcs() const { return m_pcs; }
    // "PCs on this match", once opened.
    SharedPcsDialog *pcsDialog() const { return m_pcsDialog; }
    // The folder of the local copy and journal of a shared match, under the
    // folder of all of them.
    static QString folderFor(const DbSettings &settings, const QString &name);
    static QString sharedRoot();

    // At start: edits of a shared match that an earlier run made and no
    // server settled (it was killed while offline) are offered; when the
    // official accepts, the shared match opens and they are sent, each
    // exactly once. True when a shared match is being opened.
    bool offerWaitingEdits();
    // Whether the server cannot be reached now (or the match is not read yet).
    bool isOffline() const;
    // Why a new competitor cannot be registered now, or empty when it can.
    QString registrationRefusal() const;
    // The indicator's text as it is now.
    QString indicatorText() const;
    // The conflict being asked about, or none; the others wait their turn.
    ConflictDialog *conflictDialog() const { return m_conflictDialog; }
    int conflictsWaiting() const { return static_cast<int>(m_conflicts.size()); }
    // "changed on PC 'Desk 2' by anna at 14:05:12" for what an edit brought
    // in from another PC touched, as the server recorded it.
    QString remoteNotice(const EditScope &scope) const;

    // Publishes the match on screen under a name made from `wanted` (on a
    // worker thread), then works on it.
    void share(const DbSettings &settings, const QString &wanted);
    // Works on the shared match `name` from now on: the server's copy
    // replaces the match on screen once it is read.
    void open(const DbSettings &settings, const QString &name);
    // Back to an ordinary match; edits not yet settled stay in the journal.
    void leave();

    // The change feed asks twice a second: with the lists recomputed at most
    // once a second, another PC's edit is on screen within about 1.7 s.
    int pollMs = 500;
    int retryMs = 2000;

public Q_SLOTS:
    void shareFromMenu();
    void openFromMenu();
    void showPcs();
    // Asks about a conflict when the one before it is answered.
    void conflictArrived(const karvio::SharedConflict &conflict);

Q_SIGNALS:
    void sharedOpened(const QString &name);
    void sharedFailed(const QString &why);
    void left();
    void indicatorChanged(const QString &text);
    // Another PC's edit is in the local match: the entry windows showing
    // what it touched say so.
    void remoteChangeNoticed(const karvio::EditScope &scope, const QString &notice);
    // "Edit" in the conflict dialog: the card of `edit` to be typed afresh.
    void editRequested(const karvio::MatchEdit &edit);

private:
    bool askSettings(bool share, DbSettings *settings, QString *name);
    void sessionOpened();
    void sessionFailed(const QString &why);
    void remoteEdited();
    void scheduleRecompute();
    void recomputeNow();
    void updateIndicator();
    void markSaved();
    void askNextConflict();
    void conflictAnswered(int choice);

    TForm1 &m_form;
    AppContext &m_context;
    std::unique_ptr<SharedSession> m_session;
    QString m_name;
    QString m_host;
    QString m_password; // typed in this run; never written unless remembered
    QAction *m_shareAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_pcsAction = nullptr;
    std::vector<SharedPc> m_pcs;
    SharedPcsDialog *m_pcsDialog = nullptr;
    QLabel *m_indicator = nullptr;
    bool m_replacing = false;
    bool m_opened = false;
    QElapsedTimer m_lastPoll;
    bool m_reachable = true;
    QDateTime m_offlineSince;
    QDateTime m_lastChangeSeen;
    quint64 m_lastSeq = 0;
    std::deque<SharedConflict> m_conflicts;
    ConflictDialog *m_conflictDialog = nullptr;
    bool m_remoteDirty = false;
    QTimer m_recomputeTimer;
    QElapsedTimer m_sinceRecompute;
};

} // namespace karvio
