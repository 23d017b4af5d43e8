#include "model/codepage.h"

#include <array>

namespace karvio::codepage {

namespace {

// Windows-1252 is Latin-1 except for 0x80-0x9F, where 27 bytes hold
// typographic characters and five (0x81, 0x8D, 0x8F, 0x90, 0x9D) are
// undefined; those five map to the C1 control of the same value, as the
// usual converters do. Our own table keeps the conversion the same on
// every platform, also where Qt is built without a converter for it.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9f)
        return High[byte - 0x80];
    return byte;
}

// The byte of a UTF-16 unit, or -1 when the code page lacks it.
int toByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xa0 && u <= 0xff))
        return u;
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == u)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t u = text[i].unicode();
        // A surrogate pair is one character beyond the code page: one '?'.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            i += 2;
            continue;
        }
        const int byte = toByte(u);
        out.append(byte < 0 ? '?' : static_cast<char>(byte));
        ++i;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char c : bytes)
        *dst++ = QChar(toUnicode(static_cast<unsigned char>(c)));
    return out;
}

} // namespace karvio::codepage
