// Row selection and values of the results upload.
#include "output/uploadrows.h"

#include "model/match.h"
#include "ranking/listwalk.h"
#include "ranking/results.h"
#include "ranking/tables.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace karvio {

namespace {

using G = MatchGroup;

// The order in which groups are sent. parse, order() and the loop in uploadRows all walk this
// array, so the order in which groups were ticked or named never matters.
constexpr std::array<MatchGroup, MatchGroupCount> GroupOrder{G::FP, G::BBP, G::SBP, G::SBR, G::BBR};

// The class blocks sent after the first three rows. Pistol disciplines have no Master block; rifle
// disciplines send Master first.
constexpr std::array<std::string_view, 3> PistolClasses{classes::Int, classes::A, classes::B};
constexpr std::array<std::string_view, 4> RifleClasses{classes::Master, classes::Int, classes::A,
                                                       classes::B};

// Exists only to give tr() the translation context karvio::UploadRows for the parse error message.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::UploadRows)
};

// The SQL driver binds a null QString as NULL; an empty text must arrive as ''.
QString nonNull(QString text)
{
    // Only a default-constructed QString is null. An empty but non-null text passes through
    // unchanged, and QStringLiteral("") is itself non-null.
    if (text.isNull())
        return QStringLiteral("");
    return text;
}

template <int N> QString text(const FixedText<N> &fixed)
{
    return nonNull(fixed.text());
}

// QLocale::c() keeps the date format independent of the user's locale. If the result is a null
// string, it is still sent as ''.
QString sqlDate(QDate date)
{
    return nonNull(QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")));
}

} // namespace

bool UploadGroups::isEmpty() const
{
    // True when no group is ticked, for example after parsing "" or ",,".
    for (const bool on : m_on) {
        if (on)
            return false;
    }
    return true;
}

// Results are collected in a local object, and *groups is written only on success, so a failed
// parse leaves the caller's groups untouched. Names are trimmed and then compared
// case-sensitively: " BBP " is accepted, but "bbp" is rejected. A repeated name sets the same flag
// again. An empty list succeeds with no groups ticked.
bool UploadGroups::parse(const QString &list, UploadGroups *groups, QString *error)
{
    UploadGroups parsed;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        bool known = false;
        for (const MatchGroup group : GroupOrder) {
            if (name == QLatin1StringView(matchGroup(group).name)) {
                parsed.set(group);
                known = true;
            }
        }
        if (!known) {
            *error =
                Texts::tr(
                    "Unknown discipline group \"%1\"; the groups are FP, BBP, SBP, SBR and BBR.")
                    .arg(name);
            return false;
        }
    }
    *groups = parsed;
    return true;
}

std::span<const MatchGroup> UploadGroups::order()
{
    return GroupOrder;
}

// Finds the contiguous run of this group's disciplines in UploadOrder. If none match, first and
// last are both end(), and the span is empty.
std::span<const DisciplineIndex> UploadGroups::disciplines(MatchGroup group)
{
    // The upload order keeps each group's disciplines together.
    const auto inGroup = [group](DisciplineIndex d) { return discipline(d).matchGroup == group; };
    const auto first = std::find_if(UploadOrder.begin(), UploadOrder.end(), inGroup);
    const auto last = std::find_if_not(first, UploadOrder.end(), inGroup);
    return {first, last};
}

std::span<const std::string_view> UploadGroups::classes(DisciplineIndex d)
{
    if (discipline(d).rifle)
        return RifleClasses;
    return PistolClasses;
}

// The order here must match uploadColumns() one for one. The five shoot-off texts fill f1 to f5.
QVariantList UploadRow::values() const
{
    return {Alkupvm,  Loppupvm, Paikka, JSeura,       Level, Shots, Laji,      Luokka,
            Positio,  Nimi,     Seura,  Kansallisuus, Kana,  Sika,  Kalkkuna,  Passi,
            Yhteensa, f[0],     f[1],   f[2],         f[3],  f[4],  Kaliiperi, Malli};
}

QStringList uploadColumns()
{
    return {
        QStringLiteral("Alkupvm"), QStringLiteral("Loppupvm"),  QStringLiteral("Paikka"),
        QStringLiteral("JSeura"),  QStringLiteral("Level"),     QStringLiteral("Shots"),
        QStringLiteral("Laji"),    QStringLiteral("Luokka"),    QStringLiteral("Positio"),
        QStringLiteral("Nimi"),    QStringLiteral("Seura"),     QStringLiteral("Kansallisuus"),
        QStringLiteral("Kana"),    QStringLiteral("Sika"),      QStringLiteral("Kalkkuna"),
        QStringLiteral("Pässi"),   QStringLiteral("Yhteensä"),  QStringLiteral("f1"),
        QStringLiteral("f2"),      QStringLiteral("f3"),        QStringLiteral("f4"),
        QStringLiteral("f5"),      QStringLiteral("Kaliiperi"), QStringLiteral("Malli"),
    };
}

// With the 24 columns, this gives the INSERT line, then "values(", then 24 "?" lines separated by
// 23 "," lines, and finally ");". That is 50 lines in all, joined with CR LF.
QString uploadStatement()
{
    // One line per part, joined with CR LF, as the results server has always
    // received it; the values are placeholders bound one by one.
    const QStringList columns = uploadColumns();
    QStringList lines;
    lines << QStringLiteral("Insert into Kilpailut(") + columns.join(QLatin1Char(',')) +
                 QLatin1Char(')');
    lines << QStringLiteral("values(");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            lines << QStringLiteral(",");
        lines << QStringLiteral("?");
    }
    lines << QStringLiteral(");");
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<UploadRow> uploadRows(const Match &match, const Results &results,
                                  const UploadGroups &groups)
{
    const MatchInfo &info = match.info;
    std::vector<UploadRow> rows;

    // Builds one row. The match-wide fields (dates, place, club, level, shots) are repeated on
    // every row.
    const auto add = [&](DisciplineIndex d, const TLajiKilpailija &r, QString luokka) {
        const DisciplineInfo &di = discipline(d);
        UploadRow row;
        row.Alkupvm = sqlDate(info.Alkupvm);
        row.Loppupvm = sqlDate(info.LoppuPvm);
        row.Paikka = nonNull(info.KilpPaikka);
        row.JSeura = nonNull(info.KilpSeura);
        row.Level = nonNull(info.Taso);
        // The dereference relies on d coming from disciplines(group), so its matchGroup is set.
        row.Shots = info.laukaukset(*di.matchGroup);
        row.Laji = di.codeText();
        row.Luokka = std::move(luokka);
        row.Positio = r.Sijoitus;
        row.Nimi = text(r.Nimi);
        row.Seura = text(r.Seura);
        // Only a slot above 0 is used for the nationality. Otherwise Kansallisuus is sent as ''.
        const int slot = match.findCompetitor(r.Nimi.view());
        row.Kansallisuus = slot > 0 ? text(match.Kilpailijat[slot].Maa) : QStringLiteral("");
        row.Kana = r.Kana;
        row.Sika = r.Sika;
        row.Kalkkuna = r.Kalkkuna;
        row.Passi = r.Passi;
        row.Yhteensa = r.Yhteensa;
        // The table's shoot-offs are indexed 1 to 5, while the row's array is indexed 0 to 4.
        for (int k = 1; k <= 5; ++k)
            row.f[static_cast<std::size_t>(k - 1)] = text(r.f[k]);
        row.Kaliiperi = text(r.Kaliiperi);
        row.Malli = text(r.Ase);
        rows.push_back(std::move(row));
    };

    for (const MatchGroup group : GroupOrder) {
        if (!groups.contains(group))
            continue;
        for (const DisciplineIndex d : UploadGroups::disciplines(group)) {
            const LajiTaulu &table = results.lajiTaulu(d);
            // A discipline whose first table row is empty sends nothing at all.
            if (table[1].isEmpty())
                continue;
            // Holds the current class heading. The heading callback sets it before that class's
            // rows are added.
            QString luokka;
            walkPodiumThenClasses(
                table, PodiumWalk{UploadGroups::classes(d), true},
                [&](int r) { add(d, table[r], QStringLiteral(" ")); },
                [&](std::string_view cls) {
                    luokka = QString::fromLatin1(cls.data(), static_cast<qsizetype>(cls.size()));
                },
                [&](int r) { add(d, table[r], luokka); });
        }
    }
    return rows;
}

} // namespace karvio
