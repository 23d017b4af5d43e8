// The one place where text crosses between Qt's Unicode strings and the
// Windows-1252 bytes that records and match files hold.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace karvio::codepage {

// Encodes to Windows-1252; a character the code page lacks becomes '?'.
QByteArray encode(QStringView text);

// Decodes Windows-1252 bytes; every byte maps to a character (the five
// undefined bytes included), so decode(encode-able bytes) round-trips.
QString decode(QByteArrayView bytes);

} // namespace karvio::codepage
