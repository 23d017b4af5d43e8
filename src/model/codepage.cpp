#include "model/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace karvio::codepage {

QByteArray encode(QStringView text)
{
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    QByteArray out;
    out.reserve(text.size());
    // Encode one code point at a time so that an unmappable one can be
    // replaced by '?' instead of the encoder's substitute byte.
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype len = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        const QStringView cp = text.mid(i, len);
        const char16_t u = cp.front().unicode();
        if (len == 1 && u < 0x80) {
            out.append(static_cast<char>(u));
        } else {
            // The encoder's error flag cannot be trusted from one call to the
            // next (Qt 6.4, ICU: resetState() leaves it set, a new encoder
            // may not raise it), so judge by the byte instead: a character is
            // in the code page exactly when its byte decodes back to it.
            const QByteArray bytes = encoder.encode(cp);
            if (bytes.size() == 1 && QString(decoder.decode(bytes)) == cp)
                out.append(bytes);
            else
                out.append('?');
        }
        i += len;
    }
    return out;
}

QString decode(QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

} // namespace karvio::codepage
