// The byte layout of TKilpailija (1516 bytes) and TJoukkue (120 bytes) in the
// competitor and team files: every field at its offset, int32 little-endian,
// booleans 0/1, texts as a length byte and their capacity in bytes.
#pragma once

#include "model/records.h"

#include <span>

namespace karvio::recordcodec {

// Writes exactly TKilpailija::RecordSize bytes; bytes after a text's length
// and padding are written as zeros.
void write(const TKilpailija &record, std::span<char, TKilpailija::RecordSize> out);
// Reads every field from its offset; a length byte beyond the capacity is cut
// to the capacity, and a boolean byte other than 0 reads as true.
TKilpailija readCompetitor(std::span<const char, TKilpailija::RecordSize> in);

void write(const TJoukkue &record, std::span<char, TJoukkue::RecordSize> out);
TJoukkue readTeam(std::span<const char, TJoukkue::RecordSize> in);

} // namespace karvio::recordcodec
