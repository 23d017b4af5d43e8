// Splitting an upload into multi-row INSERT statements: how many rows go in
// each statement and the statement text for a given number of rows. Pure
// data, no database.
#pragma once

#include "output/uploadrows.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace karvio {

struct UploadBatchLimits {
    // The server binds at most 65535 placeholders per statement; 24 a row.
    std::size_t maxRows = 2000;
    // Kept well under the server's default max_allowed_packet (16 MiB) and
    // small enough that progress and cancel come every few hundred ms.
    std::size_t maxBytes = 512 * 1024;
};

// A run of consecutive rows sent by one statement.
struct UploadBatch {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const UploadBatch &) const = default;
};

// The batches of `rows` in order, covering each row once. As few batches as
// the limits allow, with sizes differing by at most one row, so that the
// server prepares at most two statement shapes per upload.
std::vector<UploadBatch> uploadBatches(const std::vector<UploadRow> &rows,
                                       const UploadBatchLimits &limits = {});

// The bytes a row's values take on the wire, roughly: what the byte limit counts.
std::size_t uploadRowBytes(const UploadRow &row);

// The INSERT naming the 24 columns with `rows` groups of '?' placeholders.
QString batchStatement(std::size_t rows);

} // namespace karvio

namespace karvio {

class Match;

// What tells one match's rows apart from another's in the results table:
// the values of Alkupvm, Loppupvm, Paikka and JSeura exactly as the rows
// carry them.
struct UploadMatchKey {
    QString Alkupvm;
    QString Loppupvm;
    QString Paikka;
    QString JSeura;

    static UploadMatchKey of(const Match &match);
    // The four values in the order of matchCondition().
    QVariantList values() const;
    // "Alkupvm = ? and Loppupvm = ? and Paikka = ? and JSeura = ?"
    static QString condition();
};

} // namespace karvio
