// Small helpers for building matches and result rows in the ranking tests.
#pragma once

#include "model/match.h"
#include "ranking/tables.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace karvio::test {

// The names of a table's filled rows, in row order.
inline QStringList aggregateNames(const AggrTaulu &table)
{
    QStringList names;
    for (const TAggrKilpailija &row : table) {
        if (!row.isEmpty())
            names.append(row.Nimi.text());
    }
    return names;
}

inline QStringList teamNames(const JoukkueTaulu &table)
{
    QStringList names;
    for (const TJoukkueTulos &row : table) {
        if (!row.isEmpty())
            names.append(row.JoukkNimi.text());
    }
    return names;
}

// Adds a named competitor who shoots the given disciplines; returns the slot.
inline int addCompetitor(Match &match, const char *name,
                         std::initializer_list<DisciplineIndex> disciplines = {},
                         const char *club = "HyMAS")
{
    const int slot = match.createCompetitor(QString::fromUtf8(name), QString::fromUtf8(club),
                                            QStringLiteral("FIN"));
    for (const DisciplineIndex d : disciplines)
        match.Kilpailijat[slot].Lajit[d] = true;
    return slot;
}

// Stores the hits of one discipline and their sum as the total, as the
// results entry does.
inline void setHits(TKilpailija &k, DisciplineIndex d, int chicken, int pig, int turkey, int ram)
{
    k.Kana[d] = chicken;
    k.Sika[d] = pig;
    k.Kalkkuna[d] = turkey;
    k.Passi[d] = ram;
    k.Yhteensa[d] = chicken + pig + turkey + ram;
}

// A discipline row from a short description: the total first, then any of
// rN (rams), tN (turkeys), pN (pigs), cN (chickens), fK=text (shoot-off K),
// class=X and name=X, separated by blanks. "38 r5 t3 f1=9 class=A".
inline TLajiKilpailija parseRow(const QString &description)
{
    TLajiKilpailija row;
    row.Nimi.setBytes(std::string_view("Shooter"));
    const QStringList parts = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    row.Yhteensa = parts.value(0).toInt();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.startsWith(QLatin1StringView("class=")))
            row.Luokka.setText(part.mid(6));
        else if (part.startsWith(QLatin1StringView("name=")))
            row.Nimi.setText(part.mid(5));
        else if (part.startsWith(QLatin1Char('f')))
            row.f[part.mid(1, 1).toInt()].setText(part.mid(3));
        else if (part.startsWith(QLatin1Char('r')))
            row.Passi = part.mid(1).toInt();
        else if (part.startsWith(QLatin1Char('t')))
            row.Kalkkuna = part.mid(1).toInt();
        else if (part.startsWith(QLatin1Char('p')))
            row.Sika = part.mid(1).toInt();
        else if (part.startsWith(QLatin1Char('c')))
            row.Kana = part.mid(1).toInt();
    }
    return row;
}

} // namespace karvio::test
