// BoundedFile: reads a file that comes from outside only when it is a regular
// file of a size it can legitimately have, so that a pipe, a device or a huge
// file is refused at once instead of hanging or filling the memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace karvio {

class BoundedFile
{
public:
    // Whether a file of `size` bytes may be read; false with the reason.
    using SizeCheck = std::function<bool(qint64 size, QString *error)>;

    // Reads the whole file into `bytes`: refuses what is not a regular file,
    // asks `check` about the size the file system reports before reading and
    // about the bytes read afterwards (the file may have grown meanwhile).
    // The buffer is of the file's real size, and never more than maxSize + 1
    // bytes are read, so a file growing without end cannot fill the memory.
    // A missing file is left to the open, whose reason the message names.
    static bool read(const QString &path, qint64 maxSize, const SizeCheck &check, QByteArray *bytes,
                     QString *error);
};

} // namespace karvio
