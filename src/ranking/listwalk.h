// The walk that every discipline output makes through a ranked table: the
// podium (rows 1 to 3, whatever their class) first, then one block per class
// with the rows from 4 on whose class text is exactly the block's, in table
// order. The lists, the CSV export, the printed report and the upload each
// walk this way and pass only what they do differently.
#pragma once

#include "ranking/tables.h"

#include <span>
#include <string_view>

namespace karvio {

constexpr int PodiumRows = 3;

struct PodiumWalk {
    // The class blocks in output order: classHeadings(d) for the lists, the
    // CSV and the report; the upload sends "Master" first.
    std::span<const std::string_view> classes;
    // Whether an empty row among the first three is visited. The lists leave
    // it out; the CSV, the report and the upload put it out, so a discipline
    // of one or two shooters still has three podium lines.
    bool emptyPodiumRows = true;
};

// Calls podiumRow(r) for each podium row, then for each class classBlock(cls)
// followed by classRow(r) for each row of the block. The blocks look at rows 4
// up to the last used row; every row after it is empty and has no class.
template <typename PodiumRow, typename ClassBlock, typename ClassRow>
void walkPodiumThenClasses(const LajiTaulu &table, const PodiumWalk &walk, PodiumRow &&podiumRow,
                           ClassBlock &&classBlock, ClassRow &&classRow)
{
    for (int r = 1; r <= PodiumRows; ++r) {
        if (walk.emptyPodiumRows || !table[r].isEmpty())
            podiumRow(r);
    }
    const int n = usedRows(table);
    for (const std::string_view cls : walk.classes) {
        classBlock(cls);
        for (int r = PodiumRows + 1; r <= n; ++r) {
            if (table[r].Luokka == cls)
                classRow(r);
        }
    }
}

} // namespace karvio
