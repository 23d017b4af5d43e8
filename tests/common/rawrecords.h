// Competitor and team records written byte by byte at their documented
// offsets, without the program's codec: the golden bytes the codec is checked
// against, and records as another tool might write them (garbage after text
// lengths, over-long length bytes, reserved fields and entries 19 and 20 set).
#pragma once

#include <QByteArray>
#include <QStringBuilder>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <vector>

namespace karvio::test {

namespace layout {
constexpr int CompetitorSize = 1516;
constexpr int TeamSize = 120;

constexpr int Kilpnumero = 0;
constexpr int Nimi = 4;   // capacity 25
constexpr int Seura = 30; // capacity 10
constexpr int Maa = 41;   // capacity 3
constexpr int lajit(int d)
{
    return 45 + (d - 1);
}
constexpr int luokka(int d)
{
    return 65 + (d - 1) * 7;
} // capacity 6, d = 1..18
struct Gun {
    int ase, malli, kaliiperi; // kaliiperi 0: no caliber field
};
// The gun, model and caliber texts (capacity 10) of disciplines 1..18.
constexpr std::array<Gun, 18> Guns{{
    {191, 202, 213},
    {224, 235, 246},
    {257, 268, 279},
    {290, 301, 312},
    {323, 334, 345},
    {356, 367, 0},
    {378, 389, 0},
    {400, 411, 0},
    {422, 433, 0},
    {444, 455, 0},
    {466, 477, 488},
    {499, 510, 521},
    {532, 543, 554},
    {565, 576, 587},
    {598, 609, 0},
    {620, 631, 0},
    {642, 653, 0},
    {664, 675, 0},
}};
constexpr std::array<int, 4> Varattu{686, 697, 708, 719}; // capacity 10
constexpr int CompetitorPadding = 730;                    // 2 bytes
constexpr int varattuLuku(int d)
{
    return 732 + (d - 1) * 4;
}
constexpr int kana(int d)
{
    return 812 + (d - 1) * 4;
}
constexpr int sika(int d)
{
    return 892 + (d - 1) * 4;
}
constexpr int kalkkuna(int d)
{
    return 972 + (d - 1) * 4;
}
constexpr int passi(int d)
{
    return 1052 + (d - 1) * 4;
}
constexpr int yhteensa(int d)
{
    return 1132 + (d - 1) * 4;
}
// Shoot-off text k (1..5) of discipline d (1..20), capacity 2.
constexpr int f(int k, int d)
{
    return std::array{1212, 1272, 1332, 1392, 1452}[k - 1] + (d - 1) * 3;
}
constexpr int BBPPAggr = 1512;
constexpr int BBPCAggr = 1513;
constexpr int SBPPAggr = 1514;
constexpr int SBPCAggr = 1515;

constexpr int JoukkNumero = 0;
constexpr int JoukkNimi = 4; // capacity 10
constexpr int Laji = 15;     // capacity 5
constexpr int member(int p)
{
    return 21 + (p - 1) * 26;
} // capacity 25, p = 1..3
constexpr int TeamPadding = 99; // 1 byte
constexpr int teamVarattuLuku(int i)
{
    return 100 + (i - 1) * 4;
} // i = 1..5
} // namespace layout

class RawRecord
{
public:
    explicit RawRecord(int size, char fill = '\0') : m_bytes(size, fill) {}

    void putInt(int offset, qint32 value)
    {
        const auto u = static_cast<quint32>(value);
        for (int i = 0; i < 4; ++i)
            m_bytes[offset + i] = static_cast<char>((u >> (8 * i)) & 0xff);
    }
    void putByte(int offset, int value) { m_bytes[offset] = static_cast<char>(value); }

    // A text as the program writes it: the length, the bytes, zeros to the capacity.
    void putText(int offset, int capacity, const QByteArray &text)
    {
        const int length = std::min<int>(text.size(), capacity);
        m_bytes[offset] = static_cast<char>(length);
        for (int i = 0; i < capacity; ++i)
            m_bytes[offset + 1 + i] = i < length ? text[i] : '\0';
    }
    // A text as another tool may leave it: any length byte, then `content`
    // laid over the field; what it does not cover keeps its earlier bytes.
    void putForeignText(int offset, int capacity, int lengthByte, const QByteArray &content)
    {
        m_bytes[offset] = static_cast<char>(lengthByte);
        for (int i = 0; i < std::min<int>(capacity, content.size()); ++i)
            m_bytes[offset + 1 + i] = content[i];
    }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One text field of a foreign record: what the file holds and what a reader
// keeps of it (the first min(length, capacity) bytes of the content).
struct ForeignText {
    int offset;
    int capacity;
    int lengthByte;
    QByteArray content;
    QByteArray kept() const { return content.left(std::min(lengthByte, capacity)); }
};

// A competitor record and a team record as a foreign tool wrote them, and the
// bytes the program must write back after reading them: every field kept,
// texts cut to their capacity, garbage after lengths and padding as zeros.
struct ForeignRecords {
    QByteArray competitor, competitorResaved;
    QByteArray team, teamResaved;
};

inline ForeignRecords foreignRecords()
{
    using namespace layout;
    constexpr char Garbage = '\xA5';
    std::vector<ForeignText> texts{
        {Nimi, 25, 40, QByteArray("V\xe4in\xe4m\xf6inen \xc4\xe4nev\xe4inen \xd6hman J")}, // cut
        {Seura, 10, 3, QByteArray("ABC")},
        {Maa, 3, 255, QByteArray("FIN")}, // cut
        {Varattu[0], 10, 2, QByteArray("R1")},
        {Varattu[1], 10, 10, QByteArray("Reserved 2")},
        {Varattu[2], 10, 0, QByteArray()},
        {Varattu[3], 10, 11, QByteArray("Reserved 4")}, // cut
    };
    for (int d = 1; d <= 18; ++d) {
        const QByteArray n = QByteArray::number(d);
        texts.push_back({luokka(d), 6, d == 1 ? 9 : 6, d >= 13 ? "Master" : "Eiluok"});
        texts.push_back({Guns[d - 1].ase, 10, 3 + (d % 2), "S&W " + n});
        texts.push_back({Guns[d - 1].malli, 10, 12, "Model " + n + "xyz"});
        if (Guns[d - 1].kaliiperi != 0)
            texts.push_back({Guns[d - 1].kaliiperi, 10, 7, ".44 " + n + "mm"});
    }
    for (int k = 1; k <= 5; ++k) {
        for (int d = 1; d <= 20; ++d)
            texts.push_back({f(k, d), 2, (k + d) % 4, QByteArray::number(k * 10 + d % 10) + "x"});
    }

    RawRecord foreign(CompetitorSize, Garbage);
    RawRecord resaved(CompetitorSize);
    const auto putBoth = [&](auto put) {
        put(foreign);
        put(resaved);
    };
    putBoth([](RawRecord &r) { r.putInt(Kilpnumero, 77); });
    for (const ForeignText &t : texts) {
        foreign.putForeignText(t.offset, t.capacity, t.lengthByte, t.content);
        resaved.putText(t.offset, t.capacity, t.kept());
    }
    for (int d = 1; d <= 20; ++d) {
        // Any byte but 0 is true; the program writes true as 1.
        foreign.putByte(lajit(d), d % 3 == 0 ? 0 : (d == 5 ? 7 : 1));
        resaved.putByte(lajit(d), d % 3 == 0 ? 0 : 1);
        putBoth([d](RawRecord &r) {
            r.putInt(varattuLuku(d), -1000 * d);
            r.putInt(kana(d), d);
            r.putInt(sika(d), 100 + d);
            r.putInt(kalkkuna(d), 200 + d);
            r.putInt(passi(d), 300 + d);
            r.putInt(yhteensa(d), d == 20 ? 0x7fffffff : 400 + d);
        });
    }
    putBoth([](RawRecord &r) {
        r.putByte(BBPPAggr, 0);
        r.putByte(BBPCAggr, 1);
        r.putByte(SBPPAggr, 1);
        r.putByte(SBPCAggr, 0);
    });

    RawRecord team(TeamSize, Garbage);
    RawRecord teamResaved(TeamSize);
    const std::vector<ForeignText> teamTexts{
        {JoukkNimi, 10, 10, "Lahti Team"},
        {Laji, 5, 200, "Standing"}, // cut to "Stand"
        {member(1), 25, 25, QByteArray("V\xe4in\xe4m\xf6inen \xc4\xe4nev\xe4inen \xd6hman")},
        {member(2), 25, 4, "Aho Antti"},
        {member(3), 25, 0, "stale name"},
    };
    for (const ForeignText &t : teamTexts) {
        team.putForeignText(t.offset, t.capacity, t.lengthByte, t.content);
        teamResaved.putText(t.offset, t.capacity, t.kept());
    }
    for (RawRecord *r : {&team, &teamResaved}) {
        r->putInt(JoukkNumero, 12);
        for (int i = 1; i <= 5; ++i)
            r->putInt(teamVarattuLuku(i), -7 * i);
    }
    return {foreign.bytes(), resaved.bytes(), team.bytes(), teamResaved.bytes()};
}

// The offset of the first byte where two byte strings differ, or -1.
inline qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return a.size() == b.size() ? -1 : n;
}

inline QByteArray describeDifference(const QByteArray &actual, const QByteArray &expected)
{
    const qsizetype at = firstDifference(actual, expected);
    if (at < 0)
        return "equal";
    const auto byteAt = [at](const QByteArray &b) {
        return at < b.size() ? QByteArray::number(static_cast<unsigned char>(b[at]), 16)
                             : QByteArray("end");
    };
    return "sizes " + QByteArray::number(actual.size()) + "/" +
           QByteArray::number(expected.size()) + ", first difference at byte " +
           QByteArray::number(at) + ": 0x" + byteAt(actual) + " instead of 0x" + byteAt(expected);
}

} // namespace karvio::test
