// The layout of one fuzz input: the four files of a match set packed into one
// byte string, so that every mutation reaches the loader as file contents.
//
//   byte 0        flags: bit 0 the match information file is of the old
//                 version, bit 1 the list file is missing
//   bytes 1..4    size of the match information file, little-endian
//   bytes 5..8    size of the competitor file, little-endian
//   then          the match information file, the competitor file, and the
//                 rest is the team file
//
// A size larger than what remains takes what remains; a short input gives
// empty files.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace karvio::fuzz {

enum Flags : std::uint8_t { OldVersion = 1, ListMissing = 2 };

struct FileSetInput {
    std::uint8_t flags = 0;
    QByteArray info;
    QByteArray competitors;
    QByteArray teams;
};

inline FileSetInput unpack(const std::uint8_t *data, std::size_t size)
{
    FileSetInput in;
    std::size_t pos = 0;
    const auto take = [&](std::size_t n) {
        n = std::min(n, size - pos);
        const QByteArray bytes(reinterpret_cast<const char *>(data + pos),
                               static_cast<qsizetype>(n));
        pos += n;
        return bytes;
    };
    const auto takeSize = [&]() {
        std::uint32_t n = 0;
        for (int i = 0; i < 4 && pos < size; ++i, ++pos)
            n |= static_cast<std::uint32_t>(data[pos]) << (8 * i);
        return static_cast<std::size_t>(n);
    };
    if (size > 0)
        in.flags = data[pos++];
    const std::size_t infoSize = takeSize();
    const std::size_t competitorSize = takeSize();
    in.info = take(infoSize);
    in.competitors = take(competitorSize);
    in.teams = take(size - pos);
    return in;
}

inline QByteArray pack(const FileSetInput &in)
{
    QByteArray out;
    out.append(static_cast<char>(in.flags));
    for (const QByteArray *part : {&in.info, &in.competitors}) {
        const auto n = static_cast<std::uint32_t>(part->size());
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((n >> (8 * i)) & 0xff));
    }
    out += in.info;
    out += in.competitors;
    out += in.teams;
    return out;
}

} // namespace karvio::fuzz
