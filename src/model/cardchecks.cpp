// The checked marks of the score cards, their count and byte form.
#include "model/cardchecks.h"

#include "model/match.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::CardChecks)
};

// fromBytes refuses bytes whose magic or version differ from these, so a change to the layout
// needs a new Version.
constexpr quint32 Magic = 0x4B525643; // "KRVC"
constexpr quint16 Version = 1;
// The low DisciplineCount bits: with the 18 disciplines that is bits 0 to 17, 0x3FFFF, bit d - 1
// standing for discipline d.
constexpr quint32 AllDisciplines = (quint32(1) << DisciplineCount) - 1;

// Slots and disciplines are 1-based, so element 0 of m_masks is never used.
bool validCard(int slot, DisciplineIndex d)
{
    return slot >= 1 && slot <= CardChecks::Slots && d >= 1 && d <= DisciplineCount;
}

} // namespace

static_assert(CardChecks::Slots == Match::MaxCompetitors);

// An out-of-range slot or discipline reads as unchecked instead of indexing outside the array.
bool CardChecks::isChecked(int slot, DisciplineIndex d) const
{
    return validCard(slot, d) && (m_masks[std::size_t(slot)] & (quint32(1) << (d - 1))) != 0;
}

// An out-of-range slot or discipline is ignored without a report.
void CardChecks::set(int slot, DisciplineIndex d, bool checked)
{
    if (!validCard(slot, d))
        return;
    const quint32 bit = quint32(1) << (d - 1);
    quint32 &mask = m_masks[std::size_t(slot)];
    mask = checked ? (mask | bit) : (mask & ~bit);
}

quint32 CardChecks::mask(int slot) const
{
    return slot >= 1 && slot <= Slots ? m_masks[std::size_t(slot)] : 0;
}

// Bits above the last discipline are dropped, so a stored mask never carries them into toBytes.
void CardChecks::setMask(int slot, quint32 mask)
{
    if (slot >= 1 && slot <= Slots)
        m_masks[std::size_t(slot)] = mask & AllDisciplines;
}

bool CardChecks::any() const
{
    for (const quint32 mask : m_masks) {
        if (mask != 0)
            return true;
    }
    return false;
}

// The layout is magic, version, the count of slots with marks, then one slot number and mask per
// such slot. With no marks this is a 10-byte header with count 0, not empty bytes. The fixed
// stream version keeps the layout independent of the Qt that runs.
QByteArray CardChecks::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    quint32 count = 0;
    for (int slot = 1; slot <= Slots; ++slot)
        count += m_masks[std::size_t(slot)] != 0 ? 1 : 0;
    out << Magic << Version << count;
    for (int slot = 1; slot <= Slots; ++slot) {
        if (m_masks[std::size_t(slot)] != 0)
            out << quint16(slot) << m_masks[std::size_t(slot)];
    }
    return bytes;
}

bool CardChecks::fromBytes(const QByteArray &bytes, CardChecks *checks, QString *error)
{
    // Read into a local copy so that *checks stays as it was when the bytes are refused.
    CardChecks read;
    if (!bytes.isEmpty()) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_4);
        quint32 magic = 0;
        quint16 version = 0;
        quint32 count = 0;
        in >> magic >> version >> count;
        // A count above Slots is refused before any entry is read.
        bool ok = in.status() == QDataStream::Ok && magic == Magic && version == Version &&
                  count <= quint32(Slots);
        for (quint32 i = 0; ok && i < count; ++i) {
            quint16 slot = 0;
            quint32 mask = 0;
            in >> slot >> mask;
            // Unlike setMask, extra bits refuse the whole input rather than being masked off. A
            // slot that appears twice keeps its later mask.
            ok = in.status() == QDataStream::Ok && slot >= 1 && slot <= Slots &&
                 (mask & ~AllDisciplines) == 0;
            if (ok)
                read.m_masks[slot] = mask;
        }
        // Trailing bytes after the last entry also make the input unreadable.
        if (!ok || !in.atEnd()) {
            if (error)
                *error = Texts::tr("The checked marks of the score cards cannot be read.");
            return false;
        }
    }
    *checks = read;
    return true;
}

// Free slots and disciplines a competitor does not shoot are skipped, so marks left on them add to
// neither count.
CardCount countCards(const Match &match)
{
    CardCount count;
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        const TKilpailija &record = match.Kilpailijat[slot];
        if (record.isFree())
            continue;
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            if (!record.Lajit[d])
                continue;
            ++count.cards;
            if (match.checks.isChecked(slot, d))
                ++count.checked;
        }
    }
    return count;
}

} // namespace karvio
