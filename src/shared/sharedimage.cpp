/*
 * Keeps the versioned image of a shared match and converts records to and from their stored bytes.
 * Each competitor and team slot, and the match information, carries the server's version and
 * change mark beside the Match itself. take accepts only strictly newer versions while put
 * overwrites whatever is held; take on a whole set of changes also raises the counter and, after a
 * complete read, the sequence number. Slots run from 1, so index 0 of each array is never touched.
 */
#include "shared/sharedimage.h"

#include "model/recordcodec.h"

#include <algorithm>

namespace karvio {

QString accountName(const QString &user)
{
    return user.section(QLatin1Char('@'), 0, 0);
}

// A fixed lowercase name for each status; a value outside the enum gives an empty string.
QString statusName(EditOutcome::Status status)
{
    switch (status) {
    case EditOutcome::Status::Applied:
        return QStringLiteral("applied");
    case EditOutcome::Status::AlreadyThere:
        return QStringLiteral("already-there");
    case EditOutcome::Status::AlreadyApplied:
        return QStringLiteral("already-applied");
    case EditOutcome::Status::Conflict:
        return QStringLiteral("conflict");
    case EditOutcome::Status::Refused:
        return QStringLiteral("refused");
    case EditOutcome::Status::Unreachable:
        return QStringLiteral("unreachable");
    }
    return {};
}

QByteArray recordBytes(const TKilpailija &record)
{
    // The buffer is exactly RecordSize and zero-filled, so it matches the fixed-extent span the
    // codec writes into.
    QByteArray bytes(TKilpailija::RecordSize, '\0');
    recordcodec::write(
        record, std::span<char, TKilpailija::RecordSize>(bytes.data(), TKilpailija::RecordSize));
    return bytes;
}

QByteArray recordBytes(const TJoukkue &record)
{
    QByteArray bytes(TJoukkue::RecordSize, '\0');
    recordcodec::write(record,
                       std::span<char, TJoukkue::RecordSize>(bytes.data(), TJoukkue::RecordSize));
    return bytes;
}

bool readRecord(const QByteArray &bytes, TKilpailija *record)
{
    // A size other than RecordSize is refused before the fixed-size span is made, so damaged bytes
    // never reach the codec and the record is left unchanged.
    if (bytes.size() != TKilpailija::RecordSize)
        return false;
    *record = recordcodec::readCompetitor(
        std::span<const char, TKilpailija::RecordSize>(bytes.constData(), TKilpailija::RecordSize));
    return true;
}

bool readRecord(const QByteArray &bytes, TJoukkue *record)
{
    if (bytes.size() != TJoukkue::RecordSize)
        return false;
    *record = recordcodec::readTeam(
        std::span<const char, TJoukkue::RecordSize>(bytes.constData(), TJoukkue::RecordSize));
    return true;
}

SharedImage::SharedImage() : m_match(std::make_unique<Match>()) {}

// A deep copy: the Match is cloned, so the two images never share records.
SharedImage::SharedImage(const SharedImage &other)
    : matchId(other.matchId), name(other.name), seq(other.seq),
      m_match(std::make_unique<Match>(*other.m_match)),
      m_competitorVersions(other.m_competitorVersions), m_teamVersions(other.m_teamVersions),
      m_competitorMarks(other.m_competitorMarks), m_teamMarks(other.m_teamMarks),
      m_infoVersion(other.m_infoVersion), m_infoMark(other.m_infoMark)
{
    // The clone drops any change listener it took over from the source's Match, so edits to the
    // copy notify nobody.
    m_match->setChangeListener({});
}

SharedImage &SharedImage::operator=(const SharedImage &other)
{
    if (this != &other) {
        // The whole copy is built first and only then moved in, so a throwing copy leaves this
        // image unchanged.
        SharedImage copy(other);
        matchId = copy.matchId;
        name = copy.name;
        seq = copy.seq;
        m_match = std::move(copy.m_match);
        m_competitorVersions = copy.m_competitorVersions;
        m_teamVersions = copy.m_teamVersions;
        m_competitorMarks = copy.m_competitorMarks;
        m_teamMarks = copy.m_teamMarks;
        m_infoVersion = copy.m_infoVersion;
        m_infoMark = copy.m_infoMark;
    }
    return *this;
}

SharedImage::~SharedImage() = default;

quint32 SharedImage::version(RowKind kind, int slot) const
{
    // Slots outside 1..Max read as version 0, so any real row counts as newer than them.
    if (kind == RowKind::Competitor)
        return slot >= 1 && slot <= Match::MaxCompetitors ? m_competitorVersions[slot] : 0;
    return slot >= 1 && slot <= Match::MaxTeams ? m_teamVersions[slot] : 0;
}

const ChangeMark &SharedImage::changed(RowKind kind, int slot) const
{
    // A static default mark for out-of-range slots, so the returned reference stays valid after
    // the call.
    static const ChangeMark none;
    if (kind == RowKind::Competitor)
        return slot >= 1 && slot <= Match::MaxCompetitors ? m_competitorMarks[slot] : none;
    return slot >= 1 && slot <= Match::MaxTeams ? m_teamMarks[slot] : none;
}

bool SharedImage::take(const SharedRow &row)
{
    // Strictly newer only: an equal version, such as the same row read again from the feed, is not
    // taken again and gives false.
    return row.version > version(row.kind, row.slot) && put(row);
}

bool SharedImage::put(const SharedRow &row)
{
    if (row.kind == RowKind::Competitor) {
        // The slot and the record size are checked before anything is written, so a refused row
        // leaves the image as it was.
        if (row.slot < 1 || row.slot > Match::MaxCompetitors)
            return false;
        TKilpailija record;
        if (!readRecord(row.record, &record))
            return false;
        m_match->Kilpailijat[row.slot] = record;
        // Only competitors carry a check mask; it is replaced together with the record.
        m_match->checks.setMask(row.slot, row.checked);
        m_competitorVersions[row.slot] = row.version;
        m_competitorMarks[row.slot] = row.changed;
        return true;
    }
    if (row.slot < 1 || row.slot > Match::MaxTeams)
        return false;
    TJoukkue record;
    if (!readRecord(row.record, &record))
        return false;
    m_match->Joukkueet[row.slot] = record;
    m_teamVersions[row.slot] = row.version;
    m_teamMarks[row.slot] = row.changed;
    return true;
}

bool SharedImage::take(const SharedInfo &info)
{
    return info.version > m_infoVersion && put(info);
}

bool SharedImage::put(const SharedInfo &info)
{
    m_match->info = info.info;
    // Unlike take, this may set a version lower than the one held.
    m_infoVersion = info.version;
    m_infoMark = info.changed;
    return true;
}

SharedImage::Taken SharedImage::take(const SharedChanges &changes, bool completeRead)
{
    Taken taken;
    for (const SharedRow &row : changes.rows) {
        // Only the rows actually taken are reported, so a caller can update just the slots that
        // changed.
        if (take(row))
            taken.rows.push_back(row);
    }
    if (changes.info)
        taken.info = take(*changes.info);
    // The counter only rises: a value of 40 against 42 held is ignored.
    if (changes.counter > m_match->KilpNumeroLaskuri) {
        m_match->KilpNumeroLaskuri = changes.counter;
        taken.counter = true;
    }
    // seq never goes back, even when an older read arrives after a newer one; a partial read
    // leaves it as it is.
    if (completeRead)
        seq = std::max(seq, changes.seq);
    return taken;
}

SharedRow SharedImage::row(RowKind kind, int slot) const
{
    SharedRow out;
    out.kind = kind;
    out.slot = slot;
    out.version = version(kind, slot);
    out.changed = changed(kind, slot);
    out.record = kind == RowKind::Competitor ? recordBytes(m_match->Kilpailijat[slot])
                                             : recordBytes(m_match->Joukkueet[slot]);
    // Teams have no check mask, so their row carries 0.
    out.checked = kind == RowKind::Competitor ? m_match->checks.mask(slot) : 0;
    return out;
}

} // namespace karvio
