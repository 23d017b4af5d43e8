/*
 * Builds a demo match that depends only on the seed. Every random choice goes through one Dice,
 * whose mt19937 is seeded from the options, and the choices are drawn in a fixed order, so the
 * same seed and counts give the same match. makeDemoMatch clears the registries and match
 * information, then creates each competitor with a name, club, nationality, disciplines, classes,
 * guns and hits. After all competitors exist, it adds shoot-offs per discipline and then teams.
 * Changing the number or order of draws anywhere changes every match made after that point.
 */
#include "model/demomatch.h"

#include "model/match.h"
#include "model/picklists.h"

#include <QSet>

#include <random>

namespace karvio {

namespace {

const char *const Surnames[] = {
    "Virtanen",  "Korhonen", "Mäkinen",  "Nieminen",    "Mäkelä",   "Hämäläinen", "Laine",
    "Heikkinen", "Koskinen", "Järvinen", "Lehtonen",    "Lehtinen", "Saarinen",   "Salminen",
    "Heinonen",  "Niemi",    "Heikkilä", "Kinnunen",    "Salonen",  "Turunen",    "Salo",
    "Laitinen",  "Tuominen", "Rantanen", "Karjalainen", "Jokinen",  "Mattila",    "Savolainen",
    "Lahtinen",  "Ahonen",   "Hiltunen", "Öhman",       "Väisänen", "Kallio",     "Pitkänen",
    "Aaltonen",  "Kettunen", "Leppänen", "Räsänen",     "Peltonen",
};
const char *const FirstNames[] = {
    "Juha",  "Timo",  "Matti",  "Kari",  "Mikko",  "Jari",  "Antti", "Jukka", "Mika", "Markku",
    "Pekka", "Hannu", "Heikki", "Seppo", "Janne",  "Ari",   "Sami",  "Petri", "Anne", "Tuula",
    "Päivi", "Sari",  "Minna",  "Tiina", "Riitta", "Jyrki", "Esa",   "Ilkka", "Veli", "Åke",
};

struct Gun {
    const char *make;
    const char *model;
    const char *caliber;
};
const Gun BigBorePistols[] = {
    {"S&W", "629", ".44 Mag"},        {"Ruger", "Blackhawk", ".357 Mag"},
    {"Dan Wesson", "744", ".44 Mag"}, {"Freedom", "M83", ".454 Cas"},
    {"Glock", "20", "10mm"},          {"Thompson", "Contender", "7mm BR"},
};
const Gun SmallBorePistols[] = {
    {"Ruger", "MK III", ".22 LR"}, {"S&W", "617", ".22 LR"},      {"Pardini", "SP", ".22 LR"},
    {"Walther", "GSP", ".22 LR"},  {"Hämmerli", "208", ".22 LR"},
};
const Gun Rifles[] = {
    {"Sako", "TRG", "6.5x55"}, {"Tikka", "T3", ".308 Win"}, {"Anschütz", "1712", ".22 LR"},
    {"CZ", "452", ".22 LR"},   {"Steyr", "LG110", "4.5mm"}, {"Feinwerkbau", "800", "4.5mm"},
};

class Dice
{
public:
    explicit Dice(quint32 seed) : m_engine(seed) {}
    // Uniform in [0, n), independent of the standard library's distributions
    // so that a seed gives the same match everywhere.
    int below(int n) { return static_cast<int>(m_engine() % static_cast<quint32>(n)); }
    // percent runs over 0 to 100: chance(85) is true for 85 of the 100 values of below(100).
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 m_engine;
};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Disciplines without a match group have no shot count in the match information and get 40.
int shotsFor(const Match &match, DisciplineIndex d)
{
    const std::optional<MatchGroup> group = discipline(d).matchGroup;
    return group ? match.info.laukaukset(*group) : 40;
}

void fillResults(TKilpailija &k, DisciplineIndex d, int shots, int skill, Dice &dice)
{
    // The shots split evenly over four targets and any remainder is dropped: 60 shots give 15 per
    // target, 42 give 10 each, so the total never exceeds the shot count. A shot hits with skill -
    // difficulty percent: at skill 70, the fourth target hits on 40 of 100 draws.
    const int perTarget = shots / 4;
    // Harder targets further out: rams fall least often.
    const int difficulty[4] = {0, 10, 20, 30};
    qint32 hits[4];
    for (int t = 0; t < 4; ++t) {
        int n = 0;
        for (int s = 0; s < perTarget; ++s) {
            if (dice.below(100) < skill - difficulty[t])
                ++n;
        }
        hits[t] = n;
    }
    k.Kana[d] = hits[0];
    k.Sika[d] = hits[1];
    k.Kalkkuna[d] = hits[2];
    k.Passi[d] = hits[3];
    k.Yhteensa[d] = hits[0] + hits[1] + hits[2] + hits[3];
}

void fillGun(TKilpailija &k, DisciplineIndex d, Dice &dice)
{
    const DisciplineInfo &info = discipline(d);
    const Gun *gun = nullptr;
    // Small bore pistol entry picks a small bore pistol, otherwise the rifle flag picks a rifle,
    // and anything else gets a big bore pistol.
    if (info.entryGroup == MatchGroup::SBP)
        gun = &SmallBorePistols[dice.below(std::size(SmallBorePistols))];
    else if (info.rifle)
        gun = &Rifles[dice.below(std::size(Rifles))];
    else
        gun = &BigBorePistols[dice.below(std::size(BigBorePistols))];
    k.Aseet[d].Ase.setText(text(gun->make));
    k.Aseet[d].Malli.setText(text(gun->model));
    if (info.hasCaliber())
        k.Aseet[d].Kaliiperi.setText(text(gun->caliber));
}

// Shoot-offs decide ties at the top of a discipline: give every competitor
// who shares the best total one, some of them tied again in f1.
void addShootOffs(Match &match, DisciplineIndex d, Dice &dice)
{
    // Starting at -1, any total beats it. When nobody shoots d, no total equals -1 and tied stays
    // 0, so nothing is added.
    qint32 best = -1;
    for (const TKilpailija &k : match.Kilpailijat) {
        if (!k.isFree() && k.Lajit[d])
            best = std::max(best, k.Yhteensa[d]);
    }
    int tied = 0;
    for (const TKilpailija &k : match.Kilpailijat)
        tied += (!k.isFree() && k.Lajit[d] && k.Yhteensa[d] == best) ? 1 : 0;
    if (tied < 2)
        return;
    for (TKilpailija &k : match.Kilpailijat) {
        if (k.isFree() || !k.Lajit[d] || k.Yhteensa[d] != best)
            continue;
        // f1 is 0 to 5; those who score 4 or 5 also get an f2 of 0 to 10.
        const int first = dice.below(6);
        k.f[1][d].setBytes(QByteArray::number(first));
        if (first >= 4)
            k.f[2][d].setBytes(QByteArray::number(dice.below(11)));
    }
}

} // namespace

void makeDemoMatch(Match &match, const DemoOptions &options)
{
    Dice dice(options.seed);
    // Only exactly MaxCompetitors selects the worst case, where every competitor shoots
    // everything.
    const int competitors = std::clamp(options.competitors, 0, Match::MaxCompetitors);
    const bool worstCase = competitors == Match::MaxCompetitors;

    match.TyhjennaKilpRekisteri();
    match.Joukkueet.fill(TJoukkue());
    MatchInfo &info = match.info;
    info = MatchInfo();
    info.KilpSeura = QStringLiteral("HyMAS");
    info.KilpPaikka = QStringLiteral("Hyvinkää");
    info.Alkupvm = QDate(2026, 6, 13);
    info.LoppuPvm = QDate(2026, 6, 14);
    info.KilpJohtaja = QStringLiteral("Lehtonen Jukka");
    info.Taso = QStringLiteral("SM");
    info.updateEnnatyskelpoinen();
    info.Kaytossa.fill(true);
    info.laukaukset(MatchGroup::BBP) = 60;
    info.laukaukset(MatchGroup::SBP) = 40;
    info.laukaukset(MatchGroup::FP) = 40;
    info.laukaukset(MatchGroup::SBR) = 40;
    info.laukaukset(MatchGroup::BBR) = 40;

    // A clash gets a space and a random capital letter. If that name is taken too, the loop draws
    // a new name. There are 30 x 40 base names, so a full registry of 500 produces clashes.
    QSet<QString> used;
    for (int i = 0; i < competitors; ++i) {
        QString name;
        do {
            // One draw per statement: the order of draws inside one
            // expression would be the compiler's choice. This is the order
            // the demo matches have always been made in.
            const int first = dice.below(std::size(FirstNames));
            const int surname = dice.below(std::size(Surnames));
            name = text(Surnames[surname]) + QLatin1Char(' ') + text(FirstNames[first]);
            if (used.contains(name))
                name += QLatin1Char(' ') + QChar(u'A' + dice.below(26));
        } while (used.contains(name));
        used.insert(name);
        const QString club = clubList().at(dice.below(clubList().size()));
        // 85 of 100 competitors are FIN; the rest take one of the first seven entries of the
        // nationality list.
        const QString nationality =
            dice.chance(85) ? QStringLiteral("FIN") : nationalityList().at(dice.below(7));
        const int slot = match.createCompetitor(name, club, nationality);
        TKilpailija &k = match.Kilpailijat[slot];

        // Skill runs from 45 to 94 and sets each shot's hit chance in fillResults.
        const int skill = 45 + dice.below(50);
        for (int g = 0; g < MatchGroupCount; ++g) {
            const MatchGroupInfo &group = matchGroup(static_cast<MatchGroup>(g));
            // Most shooters stick to a group or two, and shoot most of a group.
            const bool shootsGroup = worstCase || dice.chance(45);
            for (DisciplineIndex d : group.disciplines)
                k.Lajit[d] = worstCase || (shootsGroup && dice.chance(80));
        }
        // These two disciplines belong to no match group's list, so the loop above never sets
        // them.
        for (DisciplineIndex d : {SBRLOS, SBRSOS})
            k.Lajit[d] = worstCase || dice.chance(15);

        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            if (!k.Lajit[d])
                continue;
            const std::span<const std::string_view> allowed = allowedClasses(d);
            // 15 of 100 entries are unclassed. The others draw below(size - 1), which leaves out
            // the last allowed class, itself the unclassed one in both class lists.
            if (dice.chance(15))
                k.Luokka[d].setBytes(classes::Eiluok);
            else
                k.Luokka[d].setBytes(allowed[dice.below(static_cast<int>(allowed.size()) - 1)]);
            fillGun(k, d, dice);
            fillResults(k, d, shotsFor(match, d), skill, dice);
        }
        // 30 of 100 competitors switch from the production aggregate flag to the conventional one,
        // independently for big and small bore.
        if (dice.chance(30)) {
            k.BBPPAggr = false;
            k.BBPCAggr = true;
        }
        if (dice.chance(30)) {
            k.SBPPAggr = false;
            k.SBPCAggr = true;
        }
    }
    // Shoot-offs run only after every competitor has hits, so each discipline's best total is
    // final.
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
        addShootOffs(match, d, dice);

    // Teams: spread over the six groups, members drawn from the registry.
    const int teams = std::clamp(options.teams, 0, Match::MaxTeams);
    // The groups cycle through t % TeamGroupCount, and the club advances every six teams. Without
    // competitors there is nobody to draw as a member, so no team is made.
    for (int t = 0; t < teams && competitors > 0; ++t) {
        const TeamGroupInfo &group = teamGroup(static_cast<TeamGroup>(t % TeamGroupCount));
        // Club and group make the stored name unique for up to 6 * 27 teams.
        const QString typed = clubList().at((t / TeamGroupCount) % clubList().size());
        // The stored name is cut to 10 characters.
        const QString stored =
            QString(typed + QLatin1Char(' ') + QString::fromLatin1(group.text)).left(10);
        QString members[3];
        for (QString &member : members)
            member = match.Kilpailijat[1 + dice.below(competitors)].Nimi.text();
        match.createTeam(stored, QString::fromLatin1(group.text), members[0], members[1],
                         members[2]);
    }
    // The match is marked unmodified.
    match.setModified(false);
}

} // namespace karvio
