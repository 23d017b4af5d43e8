// Match: everything one match holds in memory — the competitor and team
// registries, the number counter, the unsaved-changes flag, the match
// information and the program-wide short date format. The application owns one;
// every window reads and writes it in place.
#pragma once

#include "model/cardchecks.h"
#include "model/matchinfo.h"
#include "model/records.h"
#include "model/shortdateformat.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace karvio {

class Match
{
public:
    static constexpr int MaxCompetitors = 500;
    static constexpr int MaxTeams = 100;
    // The highest competitor number the program gives and a match file's
    // counter may hold. Every competitor and every team created takes one
    // number, and a match holds 500 and 100 of them at a time, so even a
    // registry refilled every day for a lifetime stays far below; a larger
    // counter comes from a damaged or crafted file. It is well under the
    // largest 32-bit number, so that stepping the counter never overflows.
    static constexpr qint32 MaxNumber = 999'999'999;

    Match();

    OneBased<TKilpailija, MaxCompetitors> Kilpailijat;
    OneBased<TJoukkue, MaxTeams> Joukkueet;
    qint32 KilpNumeroLaskuri = 0; // the last number handed out
    MatchInfo info;
    ShortDateFormat dateFormat;
    // The score cards ticked as checked; not part of the match files.
    CardChecks checks;

    // Sets the counter to 0 and puts the empty record into all 500 competitor
    // slots (no card checked); teams and match information are left alone.
    void TyhjennaKilpRekisteri();
    // Lowest free competitor slot, 0 when all 500 are used.
    int VapaaKilpPaikka() const;
    // Lowest free team slot, 0 when all 100 are used.
    int VapaaJoukkuePaikka() const;
    // Highest used competitor slot, 0 when there is none.
    int KaytetytPaikat() const;

    // The highest competitor number any slot holds, 0 when there is none.
    qint32 highestNumber() const;
    // The number the next new competitor gets: one above the counter and
    // above every number in use, since a loaded counter may lag behind the
    // numbers its file holds. None once MaxNumber has been reached.
    std::optional<qint32> nextNumber() const;

    // Creates a competitor in the lowest free slot with nextNumber(), which
    // becomes the counter; texts are cut to their capacities. Returns the
    // slot, or 0 (nothing changed) when the registry is full or no number is
    // left.
    int createCompetitor(const QString &name, const QString &club, const QString &nationality);
    // Returns the slot to the empty record; the counter is not lowered.
    void removeCompetitor(int slot);
    // Creates a team in the lowest free slot and steps the counter, so the next
    // competitor number skips one (unless no number is left). Returns the
    // slot, or 0 when all 100 are used.
    int createTeam(const QString &storedName, const QString &group, const QString &member1,
                   const QString &member2, const QString &member3);

    // The first used slot whose name equals the bytes exactly, or 0.
    int findCompetitor(std::string_view name) const;
    // The same for a name as typed: compared as a record would store it.
    int findCompetitorNamed(QStringView name) const;
    // The first used slot holding competitor number `number`, or 0.
    int findCompetitorNumber(qint32 number) const;

    // "The match differs from its files." Every editing window calls
    // markChanged(); only a successful save or load clears it.
    bool isModified() const { return m_modified; }
    void markChanged()
    {
        m_modified = true;
        if (m_changeListener)
            m_changeListener();
    }
    // Told of every change marked through markChanged() (the recovery copy
    // listens); one listener at a time, an empty function for none. A copy of
    // the match takes the listener along: clear it in copies.
    void setChangeListener(std::function<void()> listener)
    {
        m_changeListener = std::move(listener);
    }
    void setModified(bool modified) { m_modified = modified; }

    // Replaces the registries, the counter, the match information and the
    // checked cards with those of another match (a load that has been read in full).
    void takeMatchData(Match &&other);

private:
    bool m_modified = false;
    std::function<void()> m_changeListener;
};

} // namespace karvio
