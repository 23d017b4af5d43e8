// SharedImage: a shared match as one side last learnt it from the server —
// every record, the counter and the match information, each with the
// version the server gave it — so that a newer row replaces an older one
// and never the other way round, whatever order rows arrive in.
#pragma once

#include "model/match.h"
#include "shared/sharedtypes.h"

#include <array>
#include <memory>

namespace karvio {

class SharedImage
{
public:
    SharedImage();
    SharedImage(const SharedImage &other);
    SharedImage &operator=(const SharedImage &other);
    ~SharedImage();

    qint64 matchId = 0;
    QString name;
    // The sequence number of the last complete read: every change up to it is in.
    quint64 seq = 0;

    const Match &match() const { return *m_match; }
    Match &match() { return *m_match; }

    quint32 version(RowKind kind, int slot) const;
    quint32 infoVersion() const { return m_infoVersion; }
    const ChangeMark &infoChanged() const { return m_infoMark; }
    const ChangeMark &changed(RowKind kind, int slot) const;

    // What a take changed.
    struct Taken {
        std::vector<SharedRow> rows; // the rows taken, newer than those held
        bool info = false;
        bool counter = false;
        bool any() const { return !rows.empty() || info || counter; }
    };

    // Takes the row when it is newer than the one held (a row of a wrong
    // size is damage and is not taken); true when it was taken.
    bool take(const SharedRow &row);
    bool take(const SharedInfo &info);
    // Takes the row whatever version this side held: what the server holds
    // now, read within the match's lock. A write this side made in a
    // transaction that never committed (the link broke at COMMIT) left its
    // version here, ahead of the server's; without this the row could never
    // be written again.
    bool put(const SharedRow &row);
    bool put(const SharedInfo &info);
    // Takes every newer row, the match information when newer and the
    // counter when higher (the server never lowers it). A complete read
    // (from the change feed or a fetch) moves `seq`.
    Taken take(const SharedChanges &changes, bool completeRead);

    // The row of a slot as the server would hold it.
    SharedRow row(RowKind kind, int slot) const;

private:
    std::unique_ptr<Match> m_match;
    std::array<quint32, Match::MaxCompetitors + 1> m_competitorVersions{};
    std::array<quint32, Match::MaxTeams + 1> m_teamVersions{};
    std::array<ChangeMark, Match::MaxCompetitors + 1> m_competitorMarks{};
    std::array<ChangeMark, Match::MaxTeams + 1> m_teamMarks{};
    quint32 m_infoVersion = 0;
    ChangeMark m_infoMark;
};

// The bytes of a record as the match files store them, and back.
QByteArray recordBytes(const TKilpailija &record);
QByteArray recordBytes(const TJoukkue &record);
bool readRecord(const QByteArray &bytes, TKilpailija *record);
bool readRecord(const QByteArray &bytes, TJoukkue *record);

} // namespace karvio
