// SharedJournal: the edits of a shared match this PC made that the server
// has not yet settled, kept in a file that is synced to the disk after each
// entry, so that a crash, a lost network or a killed program loses none of
// them. Replayed in their order, each under its own id, so that the server
// applies each exactly once. Entries: an edit (its id and bytes) or the id
// of an edit settled; a torn last entry (a crash while writing it) is left
// out. Once nothing waits, the file is emptied.
#pragma once

#include "edit/matchedit.h"
#include "shared/sharedtypes.h"

#include <QString>

#include <vector>

namespace karvio {

class SharedJournal
{
public:
    struct Entry {
        EditId id;
        MatchEdit edit;
    };

    explicit SharedJournal(const QString &path);

    // Reads the file (made owner-only when missing); the edits that wait are
    // then waiting().
    bool open(QString *error);
    const QString &path() const { return m_path; }
    const std::vector<Entry> &waiting() const { return m_waiting; }

    // Each returns once the entry is on the disk.
    bool append(const EditId &id, const MatchEdit &edit, QString *error);
    bool markSettled(const EditId &id, QString *error);

private:
    bool write(quint8 type, const QByteArray &payload, QString *error);
    bool restart(QString *error);

    QString m_path;
    qint64 m_goodSize = 0;
    std::vector<Entry> m_waiting;
};

} // namespace karvio
