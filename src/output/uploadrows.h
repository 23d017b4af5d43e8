// The rows of a results upload: which discipline groups and disciplines are
// sent, in which order, which rows of each ranked table, and the 24 values of
// each row. Pure data, no database: Uploader sends what this produces.
#pragma once

#include "model/disciplines.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <span>
#include <vector>

namespace karvio
{

class Match;
class Results;

// The ticked discipline groups. Whatever order they are ticked or named in,
// they are sent in the order FP, BBP, SBP, SBR, BBR.
class UploadGroups
{
public:
    bool contains(MatchGroup group) const { return m_on[static_cast<std::size_t>(group)]; }
    void set(MatchGroup group, bool on = true) { m_on[static_cast<std::size_t>(group)] = on; }
    bool isEmpty() const;

    // A comma-separated list of group names ("FP,BBP,SBP,SBR,BBR", any subset,
    // any order). False with a message naming the first unknown name.
    static bool parse(const QString &list, UploadGroups *groups, QString *error);

    // The groups in sending order, and the disciplines of each in sending order.
    static std::span<const MatchGroup> order();
    static std::span<const DisciplineIndex> disciplines(MatchGroup group);
    // The class groups sent after the first three rows: "Int", "A", "B" for
    // pistols; "Master", "Int", "A", "B" for rifles.
    static std::span<const std::string_view> classes(DisciplineIndex d);

private:
    std::array<bool, MatchGroupCount> m_on{};
};

// One row of the table Kilpailut: one competitor's result in one discipline.
struct UploadRow {
    QString Alkupvm;  // yyyy-MM-dd
    QString Loppupvm; // yyyy-MM-dd
    QString Paikka;
    QString JSeura;
    QString Level;
    qint32 Shots = 0;
    QString Laji;
    QString Luokka; // a single blank for the first three rows
    qint32 Positio = 0;
    QString Nimi;
    QString Seura;
    QString Kansallisuus; // Maa of the first registry slot with the same name
    qint32 Kana = 0;
    qint32 Sika = 0;
    qint32 Kalkkuna = 0;
    qint32 Passi = 0;
    qint32 Yhteensa = 0;
    std::array<QString, 5> f;
    QString Kaliiperi;
    QString Malli; // the gun (Ase), not the model

    // The 24 values in column order. Texts are never null, so an empty text
    // arrives as '' and not as NULL.
    QVariantList values() const;
    bool operator==(const UploadRow &) const = default;
};

// The 24 column names of Kilpailut in the order the statement names them.
QStringList uploadColumns();

// The INSERT statement, one '?' placeholder per column, so that no value can
// ever change the statement.
QString uploadStatement();

// Every row the upload of `groups` sends, in sending order, from the tables of
// the last recomputation. A discipline is sent when row 1 of its table holds a
// competitor: rows 1 to 3 whatever they hold, then per class the rows from 4 on
// whose class matches exactly. APP and ARP are never sent.
std::vector<UploadRow> uploadRows(const Match &match, const Results &results,
                                  const UploadGroups &groups);

} // namespace karvio
