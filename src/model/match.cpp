/*
 * Manages the competitor and team slots and the number counter of one match. Slots run from 1 to
 * the registry size, and 0 is the answer for "none". Creation always takes the lowest free slot. A
 * new competitor's number comes from nextNumber(), and every competitor or team created moves the
 * counter to the number handed out.
 */
#include "model/match.h"

#include <algorithm>
#include <utility>

namespace karvio {

Match::Match()
{
    TyhjennaKilpRekisteri();
}

void Match::TyhjennaKilpRekisteri()
{
    KilpNumeroLaskuri = 0;
    // Every slot gets the empty record, and the card checks go with the old competitors.
    Kilpailijat.fill(TKilpailija());
    checks.clear();
}

int Match::VapaaKilpPaikka() const
{
    for (int slot = 1; slot <= MaxCompetitors; ++slot) {
        if (Kilpailijat[slot].isFree())
            return slot;
    }
    return 0;
}

int Match::VapaaJoukkuePaikka() const
{
    for (int slot = 1; slot <= MaxTeams; ++slot) {
        if (Joukkueet[slot].isFree())
            return slot;
    }
    return 0;
}

int Match::KaytetytPaikat() const
{
    // Scanning from the top gives the highest used slot, not a count: with slots 1 and 7 used, the
    // result is 7.
    for (int slot = MaxCompetitors; slot >= 1; --slot) {
        if (!Kilpailijat[slot].isFree())
            return slot;
    }
    return 0;
}

qint32 Match::highestNumber() const
{
    qint32 highest = 0;
    for (const TKilpailija &k : Kilpailijat)
        highest = std::max(highest, k.Kilpnumero);
    return highest;
}

std::optional<qint32> Match::nextNumber() const
{
    // Example: the counter is 5 but a loaded file holds number 12, so the next number is 13. Once
    // MaxNumber is reached, none is returned.
    const qint32 last = std::max(KilpNumeroLaskuri, highestNumber());
    if (last >= MaxNumber)
        return std::nullopt;
    return last + 1;
}

int Match::createCompetitor(const QString &name, const QString &club, const QString &nationality)
{
    const int slot = VapaaKilpPaikka();
    const std::optional<qint32> number = nextNumber();
    // Both conditions are checked before anything is changed, so a failure leaves the match as it
    // was.
    if (slot == 0 || !number)
        return 0;
    TKilpailija &k = Kilpailijat[slot];
    KilpNumeroLaskuri = *number;
    k.Kilpnumero = *number;
    k.Nimi.setText(name);
    k.Seura.setText(club);
    k.Maa.setText(nationality);
    return slot;
}

void Match::removeCompetitor(int slot)
{
    Kilpailijat[slot] = TKilpailija();
}

int Match::createTeam(const QString &storedName, const QString &group, const QString &member1,
                      const QString &member2, const QString &member3)
{
    const int slot = VapaaJoukkuePaikka();
    if (slot == 0)
        return 0;
    // The team stores no number; it only steps the counter. When no number is left, the team is
    // still created.
    if (const std::optional<qint32> number = nextNumber())
        KilpNumeroLaskuri = *number;
    TJoukkue &t = Joukkueet[slot];
    t.JoukkNimi.setText(storedName);
    t.Laji.setText(group);
    t.Kilpailija[1].setText(member1);
    t.Kilpailija[2].setText(member2);
    t.Kilpailija[3].setText(member3);
    return slot;
}

int Match::findCompetitor(std::string_view name) const
{
    for (int slot = 1; slot <= MaxCompetitors; ++slot) {
        const TKilpailija &k = Kilpailijat[slot];
        if (!k.isFree() && k.Nimi == name)
            return slot;
    }
    return 0;
}

int Match::findCompetitorNamed(QStringView name) const
{
    // The typed name is encoded and cut to the name's capacity first, so a name that is too long
    // still matches its stored, shortened form.
    return findCompetitor(decltype(TKilpailija::Nimi)::fromText(name).view());
}

int Match::findCompetitorNumber(qint32 number) const
{
    for (int slot = 1; slot <= MaxCompetitors; ++slot) {
        const TKilpailija &k = Kilpailijat[slot];
        if (!k.isFree() && k.Kilpnumero == number)
            return slot;
    }
    return 0;
}

void Match::takeMatchData(Match &&other)
{
    // The date format, the modified flag and the change listener are not taken over; they stay as
    // they were.
    Kilpailijat = std::move(other.Kilpailijat);
    Joukkueet = std::move(other.Joukkueet);
    KilpNumeroLaskuri = other.KilpNumeroLaskuri;
    info = std::move(other.info);
    checks = other.checks;
}

} // namespace karvio
