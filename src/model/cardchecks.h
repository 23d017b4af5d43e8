// CardChecks: which score cards (one discipline row of a competitor slot) a
// second official has ticked as checked against the paper card. Kept with
// the match in memory, in the recovery copy and on the server of a shared
// match; never in the match files, which a load or save neither reads nor
// writes it into.
#pragma once

#include "model/disciplines.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace karvio {

class Match;

class CardChecks
{
public:
    // The competitor slots of a match (Match::MaxCompetitors).
    static constexpr int Slots = 500;

    bool isChecked(int slot, DisciplineIndex d) const;
    void set(int slot, DisciplineIndex d, bool checked);
    // The checked cards of a slot, bit d - 1 for discipline d.
    quint32 mask(int slot) const;
    void setMask(int slot, quint32 mask);
    bool any() const;
    void clear() { m_masks.fill(0); }
    bool operator==(const CardChecks &) const = default;

    // The byte form of the recovery copy; empty bytes are no checks. Bytes
    // that cannot be read are refused whole.
    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, CardChecks *checks, QString *error);

private:
    std::array<quint32, Slots + 1> m_masks{};
};

// The cards of a match (each discipline each competitor shoots) and how many
// of them are checked. A mark left on a discipline no longer shot counts nowhere.
struct CardCount {
    int cards = 0;
    int checked = 0;
    int unchecked() const { return cards - checked; }
};
CardCount countCards(const Match &match);

} // namespace karvio
