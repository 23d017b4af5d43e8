/*
 * Keeps a file of this PC's unsettled edits as an append-only log of checksummed entries after a
 * fixed header. Each entry is a type byte, a four-byte little-endian payload length, the payload
 * (a 16-byte edit id, followed for an edit entry by the encoded edit) and a CRC-32 of everything
 * before it. open reads entries up to the first one that is short, too long, fails its checksum or
 * does not decode, and remembers where the good part ends; write cuts the file there before
 * appending. Once nothing waits, the file is rewritten to the header alone.
 */
#include "shared/sharedjournal.h"

#include "edit/historycodec.h"
#include "model/filesync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace karvio {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("karvio::SharedJournal", text);
}

// The file must begin with these six bytes; a file with any other start is refused and left as it
// is.
const QByteArray Header("KRVJ\x00\x01", 6);
constexpr quint8 EditEntry = 1;
constexpr quint8 SettledEntry = 2;
// An edit is a few kilobytes at most; more is damage.
constexpr quint32 MaxPayload = 1 << 20;

quint32 crc32(const QByteArray &bytes)
{
    // The reflected CRC-32 with polynomial 0xEDB88320, inverted at the start and the end; 0u -
    // (crc & 1u) is all ones when the low bit is set and zero otherwise, which decides the xor
    // without a branch.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putU32(QByteArray &out, quint32 v)
{
    // Little-endian: the lowest byte comes first, so 0x00000105 is written as 05 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

quint32 getU32(const char *p)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<quint32>(static_cast<quint8>(p[i])) << (8 * i);
    return v;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

SharedJournal::SharedJournal(const QString &path) : m_path(path) {}

bool SharedJournal::open(QString *error)
{
    m_waiting.clear();
    QFile file(m_path);
    // A missing file is made fresh, holding just the header.
    if (!file.exists())
        return restart(error);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Cannot read %1: %2").arg(shown(m_path), file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (!bytes.startsWith(Header)) {
        *error = tr("%1 is not a journal of shared-match edits.").arg(shown(m_path));
        return false;
    }
    qsizetype at = Header.size();
    std::vector<Entry> entries;
    std::vector<EditId> settled;
    // Nine bytes is the smallest entry: a type, a length and a checksum around an empty payload.
    while (at + 9 <= bytes.size()) {
        const quint8 type = static_cast<quint8>(bytes[at]);
        const quint32 length = getU32(bytes.constData() + at + 1);
        // A length beyond the file's end means the last entry was torn, so reading stops there.
        if (length > MaxPayload || at + 5 + qsizetype(length) + 4 > bytes.size())
            break;
        const QByteArray body = bytes.mid(at, 5 + length);
        if (crc32(body) != getU32(bytes.constData() + at + 5 + length))
            break;
        const QByteArray payload = body.mid(5);
        const EditId id = QUuid::fromRfc4122(payload.left(16));
        if (type == EditEntry) {
            MatchEdit edit;
            if (!historycodec::decodeEdit(payload.mid(16), &edit))
                break;
            entries.push_back({id, std::move(edit)});
        } else if (type == SettledEntry) {
            settled.push_back(id);
        } else {
            break;
        }
        at += 5 + length + 4;
    }
    // Anything after the last good entry counts as absent, and the next write cuts it off.
    m_goodSize = at;
    // An edit waits unless a settled entry names its id, whichever of the two comes first in the
    // file; the waiting edits keep their file order.
    for (Entry &e : entries) {
        if (std::find(settled.begin(), settled.end(), e.id) == settled.end())
            m_waiting.push_back(std::move(e));
    }
    // With nothing waiting, the file is started over so it does not grow from one session to the
    // next.
    if (m_waiting.empty())
        return restart(error);
    return true;
}

bool SharedJournal::restart(QString *error)
{
    m_waiting.clear();
    if (!filesync::writeFileSynced(m_path, Header, error))
        return false;
    // Only the owner may read or write the file.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_goodSize = Header.size();
    return true;
}

bool SharedJournal::write(quint8 type, const QByteArray &payload, QString *error)
{
    QByteArray entry;
    entry.append(static_cast<char>(type));
    putU32(entry, static_cast<quint32>(payload.size()));
    entry += payload;
    putU32(entry, crc32(entry));
    QFile file(m_path);
    // A torn entry left by a crash is cut off before the next is written.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(m_goodSize) || !file.seek(m_goodSize) ||
        file.write(entry) != entry.size() || !filesync::syncFile(file)) {
        *error = tr("Cannot write %1: %2").arg(shown(m_path), file.errorString());
        return false;
    }
    m_goodSize += entry.size();
    return true;
}

bool SharedJournal::append(const EditId &id, const MatchEdit &edit, QString *error)
{
    if (!write(EditEntry, id.toRfc4122() + historycodec::encodeEdit(edit), error))
        return false;
    m_waiting.push_back({id, edit});
    return true;
}

bool SharedJournal::markSettled(const EditId &id, QString *error)
{
    const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [&id](const Entry &e) { return e.id == id; });
    // An id that is not waiting (already settled, or never journaled) is no error and writes
    // nothing.
    if (found == m_waiting.end())
        return true;
    m_waiting.erase(found);
    // The last settled edit empties the file instead of adding a settled entry.
    if (m_waiting.empty())
        return restart(error);
    return write(SettledEntry, id.toRfc4122(), error);
}

} // namespace karvio
