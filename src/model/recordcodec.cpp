/*
 * Turns competitor and team records into fixed-size byte blocks and back, each field at a fixed
 * offset. A write zeroes the whole block, then puts integers as four little-endian bytes, texts as
 * a length byte followed by their bytes, and flags as one byte. A read takes the same fields from
 * the same offsets into a default-made record, so each writer and its reader must list the same
 * fields at the same places. Gun fields take their offsets from the discipline table rather than
 * from the constants here.
 */
#include "model/recordcodec.h"

#include <cstring>

namespace karvio::recordcodec {

namespace {

// Offsets of the competitor record.
namespace kilp {
// Kilpnumero is a four-byte integer, so the first text, Nimi, starts at 4.
constexpr int Kilpnumero = 0;
constexpr int Nimi = 4;
constexpr int Seura = 30;
constexpr int Maa = 41;
constexpr int Lajit = 45;
constexpr int Luokka = 65;
constexpr int Varattu1 = 686;
constexpr int Varattu2 = 697;
constexpr int Varattu3 = 708;
constexpr int Varattu4 = 719;
constexpr int VarattuLuku = 732;
constexpr int Kana = 812;
constexpr int Sika = 892;
constexpr int Kalkkuna = 972;
constexpr int Passi = 1052;
constexpr int Yhteensa = 1132;
// Field n of discipline slot d sits at 1212 + (n-1)*60 + (d-1)*3; n=2, d=1 gives 1272.
constexpr int F1 = 1212; // f2..f5 follow every 60 bytes
constexpr int FStride = 60;
constexpr int BBPPAggr = 1512;
constexpr int BBPCAggr = 1513;
constexpr int SBPPAggr = 1514;
constexpr int SBPCAggr = 1515;
} // namespace kilp

// Offsets of the team record.
namespace jouk {
constexpr int JoukkNumero = 0;
constexpr int JoukkNimi = 4;
constexpr int Laji = 15;
// Member p sits at 21 + (p-1)*26, that is 21, 47 and 73.
constexpr int Kilpailija1 = 21; // members every 26 bytes
constexpr int VarattuLuku = 100;
} // namespace jouk

void putInt(char *out, int offset, qint32 value)
{
    // Shifting the unsigned copy keeps negative values well defined: -1 is written as ff ff ff ff.
    const auto u = static_cast<quint32>(value);
    out[offset] = static_cast<char>(u & 0xff);
    out[offset + 1] = static_cast<char>((u >> 8) & 0xff);
    out[offset + 2] = static_cast<char>((u >> 16) & 0xff);
    out[offset + 3] = static_cast<char>((u >> 24) & 0xff);
}

qint32 getInt(const char *in, int offset)
{
    // Each byte goes through unsigned char so bytes above 0x7f do not sign-extend; ff ff ff ff
    // reads back as -1.
    const auto b = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(in[offset + i])); };
    return static_cast<qint32>(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
}

template <int N> void putText(char *out, int offset, const FixedText<N> &text)
{
    // The length takes a single byte and the text's bytes follow from offset+1.
    out[offset] = static_cast<char>(text.size());
    std::memcpy(out + offset + 1, text.data(), static_cast<std::size_t>(text.size()));
    // The rest of the field stays as zeroed by the caller.
}

template <int N> void getText(const char *in, int offset, FixedText<N> &text)
{
    // The length is capped at N, so a damaged length byte never takes more than the field's room:
    // a length of 200 in a field with N=10 yields 10 bytes.
    const int length = static_cast<unsigned char>(in[offset]);
    text.setBytes(std::string_view(in + offset + 1, static_cast<std::size_t>(std::min(length, N))));
}

void putBool(char *out, int offset, bool value)
{
    out[offset] = value ? 1 : 0;
}

bool getBool(const char *in, int offset)
{
    // Any nonzero byte reads as true, so a stored 2 is written back as 1.
    return in[offset] != 0;
}

template <int N>
void putInts(char *out, int offset, const OneBased<qint32, N> &values)
{
    // The N integers lie back to back, value d at offset + (d-1)*4.
    for (int d = 1; d <= N; ++d)
        putInt(out, offset + (d - 1) * 4, values[d]);
}

template <int N> void getInts(const char *in, int offset, OneBased<qint32, N> &values)
{
    for (int d = 1; d <= N; ++d)
        values[d] = getInt(in, offset + (d - 1) * 4);
}

} // namespace

void write(const TKilpailija &k, std::span<char, TKilpailija::RecordSize> outSpan)
{
    char *out = outSpan.data();
    // Zeroing first leaves unused text bytes and the gaps between fields zero, so equal records
    // give equal blocks.
    std::memset(out, 0, TKilpailija::RecordSize);
    putInt(out, kilp::Kilpnumero, k.Kilpnumero);
    putText(out, kilp::Nimi, k.Nimi);
    putText(out, kilp::Seura, k.Seura);
    putText(out, kilp::Maa, k.Maa);
    for (int d = 1; d <= DisciplineSlots; ++d)
        putBool(out, kilp::Lajit + d - 1, k.Lajit[d]);
    for (int d = 1; d <= DisciplineCount; ++d) {
        // Class texts lie every 7 bytes from offset 65.
        putText(out, kilp::Luokka + (d - 1) * 7, k.Luokka[d]);
        const GunOffsets &gun = discipline(d).gun;
        putText(out, gun.ase, k.Aseet[d].Ase);
        putText(out, gun.malli, k.Aseet[d].Malli);
        // An offset of 0 marks a discipline without a caliber field; 0 is Kilpnumero, so it can
        // never be a text field.
        if (gun.kaliiperi != 0)
            putText(out, gun.kaliiperi, k.Aseet[d].Kaliiperi);
    }
    putText(out, kilp::Varattu1, k.Varattu1);
    putText(out, kilp::Varattu2, k.Varattu2);
    putText(out, kilp::Varattu3, k.Varattu3);
    putText(out, kilp::Varattu4, k.Varattu4);
    putInts(out, kilp::VarattuLuku, k.VarattuLuku);
    putInts(out, kilp::Kana, k.Kana);
    putInts(out, kilp::Sika, k.Sika);
    putInts(out, kilp::Kalkkuna, k.Kalkkuna);
    putInts(out, kilp::Passi, k.Passi);
    putInts(out, kilp::Yhteensa, k.Yhteensa);
    for (int n = 1; n <= 5; ++n) {
        for (int d = 1; d <= DisciplineSlots; ++d)
            putText(out, kilp::F1 + (n - 1) * kilp::FStride + (d - 1) * 3, k.f[n][d]);
    }
    putBool(out, kilp::BBPPAggr, k.BBPPAggr);
    putBool(out, kilp::BBPCAggr, k.BBPCAggr);
    putBool(out, kilp::SBPPAggr, k.SBPPAggr);
    putBool(out, kilp::SBPCAggr, k.SBPCAggr);
}

TKilpailija readCompetitor(std::span<const char, TKilpailija::RecordSize> inSpan)
{
    const char *in = inSpan.data();
    // Starts from a default record, so any field not read here keeps its default value.
    TKilpailija k;
    k.Kilpnumero = getInt(in, kilp::Kilpnumero);
    getText(in, kilp::Nimi, k.Nimi);
    getText(in, kilp::Seura, k.Seura);
    getText(in, kilp::Maa, k.Maa);
    for (int d = 1; d <= DisciplineSlots; ++d)
        k.Lajit[d] = getBool(in, kilp::Lajit + d - 1);
    for (int d = 1; d <= DisciplineCount; ++d) {
        getText(in, kilp::Luokka + (d - 1) * 7, k.Luokka[d]);
        const GunOffsets &gun = discipline(d).gun;
        getText(in, gun.ase, k.Aseet[d].Ase);
        getText(in, gun.malli, k.Aseet[d].Malli);
        // Skipped under the same rule as in write, so the caliber keeps its default.
        if (gun.kaliiperi != 0)
            getText(in, gun.kaliiperi, k.Aseet[d].Kaliiperi);
    }
    getText(in, kilp::Varattu1, k.Varattu1);
    getText(in, kilp::Varattu2, k.Varattu2);
    getText(in, kilp::Varattu3, k.Varattu3);
    getText(in, kilp::Varattu4, k.Varattu4);
    getInts(in, kilp::VarattuLuku, k.VarattuLuku);
    getInts(in, kilp::Kana, k.Kana);
    getInts(in, kilp::Sika, k.Sika);
    getInts(in, kilp::Kalkkuna, k.Kalkkuna);
    getInts(in, kilp::Passi, k.Passi);
    getInts(in, kilp::Yhteensa, k.Yhteensa);
    for (int n = 1; n <= 5; ++n) {
        for (int d = 1; d <= DisciplineSlots; ++d)
            getText(in, kilp::F1 + (n - 1) * kilp::FStride + (d - 1) * 3, k.f[n][d]);
    }
    k.BBPPAggr = getBool(in, kilp::BBPPAggr);
    k.BBPCAggr = getBool(in, kilp::BBPCAggr);
    k.SBPPAggr = getBool(in, kilp::SBPPAggr);
    k.SBPCAggr = getBool(in, kilp::SBPCAggr);
    return k;
}

void write(const TJoukkue &t, std::span<char, TJoukkue::RecordSize> outSpan)
{
    char *out = outSpan.data();
    // Zeroed first for the same reason as the competitor record.
    std::memset(out, 0, TJoukkue::RecordSize);
    putInt(out, jouk::JoukkNumero, t.JoukkNumero);
    putText(out, jouk::JoukkNimi, t.JoukkNimi);
    putText(out, jouk::Laji, t.Laji);
    // Three member names, each at the stride given by the offset table.
    for (int p = 1; p <= 3; ++p)
        putText(out, jouk::Kilpailija1 + (p - 1) * 26, t.Kilpailija[p]);
    putInts(out, jouk::VarattuLuku, t.VarattuLuku);
}

TJoukkue readTeam(std::span<const char, TJoukkue::RecordSize> inSpan)
{
    const char *in = inSpan.data();
    TJoukkue t;
    t.JoukkNumero = getInt(in, jouk::JoukkNumero);
    getText(in, jouk::JoukkNimi, t.JoukkNimi);
    getText(in, jouk::Laji, t.Laji);
    for (int p = 1; p <= 3; ++p)
        getText(in, jouk::Kilpailija1 + (p - 1) * 26, t.Kilpailija[p]);
    getInts(in, jouk::VarattuLuku, t.VarattuLuku);
    return t;
}

} // namespace karvio::recordcodec
