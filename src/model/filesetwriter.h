// FileSetWriter: the one way the program puts a file on disk. A set of files
// is written all or nothing: every file is written beside its target and
// checked, and only when all are complete are they put in place.
#pragma once

#include "model/workprogress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <span>

class QFileDevice;
class QIODevice;

namespace karvio {

struct OutputFile {
    QString path;
    QByteArray bytes;
};

class FileSetWriter
{
public:
    // Writes every file beside its target (QSaveFile), unbuffered, and checks
    // that each has all its bytes; then puts them in place in their order. On
    // any failure nothing more is written, the files not yet in place keep
    // their old contents and `error` says "Cannot write FILE: REASON" with the
    // system's own reason ("No space left on device"). `progress` hears of
    // every file written beside its target; a stop puts none of them in place.
    static bool write(std::span<const OutputFile> files, QString *error,
                      const WorkProgress &progress = {});
    static bool write(const QString &path, const QByteArray &bytes, QString *error);

    // A file whose bytes a writer draws into a device, such as QPdfWriter.
    // Such writers do not look at what the device answers, so the device keeps
    // the first failure and refuses everything after it; the file is put in
    // place only when `draw` returns true and every byte it wrote went through.
    // `draw` sets its own error text when it returns false.
    using Draw = std::function<bool(QIODevice &device, QString *error)>;
    static bool writeDrawn(const QString &path, const Draw &draw, QString *error);

    // Writes all of `bytes` to a file opened unbuffered. A write that stops
    // short (the disk filled part-way) leaves no error behind, so the rest is
    // tried once more: that write fails at once with the system's reason,
    // which `reason` then holds ("No space left on device").
    static bool writeBytes(QFileDevice &file, QByteArrayView bytes, QString *reason);
};

} // namespace karvio
