// Writing files all or nothing, with the system's own reason when a write fails.
#include "model/filesetwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::FileSetWriter)
};

QString cannotWrite(const QString &path, const QString &reason)
{
    return Texts::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// The file's own error text, or `fallback` where the file has none to give
// (its errorString() would say "Unknown error").
QString reasonOf(const QFileDevice &file, const QString &fallback)
{
    return file.error() != QFileDevice::NoError && !file.errorString().isEmpty()
               ? file.errorString()
               : fallback;
}

// Unbuffered, so that every write reaches the system at once and a full disk
// is seen by the write that meets it: Qt 6.4's commit() ignores a failing
// flush of buffered bytes and would put a cut-off file in place.
bool openFile(QSaveFile &file, QString *reason)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    *reason = reasonOf(file, Texts::tr("the file cannot be created"));
    return false;
}

bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *reason)
{
    return FileSetWriter::writeBytes(file, QByteArrayView(data, size), reason);
}

bool flushFile(QSaveFile &file, QString *reason)
{
    if (file.flush() && file.error() == QFileDevice::NoError)
        return true;
    *reason = reasonOf(file, Texts::tr("its bytes could not all be written"));
    return false;
}

// Puts every written file in place, in order. A file that cannot be put in
// place (a rename refused) stops the rest, which keep their old contents.
bool commitAll(const std::vector<std::unique_ptr<QSaveFile>> &files, QString *error)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        QSaveFile &file = *files[i];
        if (!file.commit()) {
            *error = cannotWrite(file.fileName(),
                                 reasonOf(file, Texts::tr("it could not be put in place")));
            for (std::size_t j = i + 1; j < files.size(); ++j)
                files[j]->cancelWriting();
            return false;
        }
    }
    return true;
}

// The device a drawing writer writes into: every write goes through to the
// file at once, and the first failure is kept and refuses everything after
// it, whether or not the writer looks at the answer.
class CheckedDevice : public QIODevice
{
public:
    explicit CheckedDevice(QSaveFile &file) : m_file(file) {}

    bool failed() const { return m_failed; }
    QString reason() const { return m_reason; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed)
            return -1;
        if (!writeAll(m_file, data, size, &m_reason)) {
            m_failed = true;
            setErrorString(m_reason);
            return -1;
        }
        return size;
    }

private:
    QSaveFile &m_file;
    bool m_failed = false;
    QString m_reason;
};

} // namespace

bool FileSetWriter::writeBytes(QFileDevice &file, QByteArrayView bytes, QString *reason)
{
    const qint64 size = bytes.size();
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file.write(bytes.data() + done, size - done);
        if (written <= 0)
            break;
        done += written;
    }
    if (done == size)
        return true;
    *reason =
        reasonOf(file, Texts::tr("only %1 of its %2 bytes could be written").arg(done).arg(size));
    return false;
}

bool FileSetWriter::write(std::span<const OutputFile> files, QString *error,
                          const WorkProgress &progress)
{
    QString ignored;
    if (!error)
        error = &ignored;
    std::vector<std::unique_ptr<QSaveFile>> out;
    out.reserve(files.size());
    const auto total = static_cast<qint64>(files.size());
    for (const OutputFile &file : files) {
        if (!goOn(progress, static_cast<qint64>(out.size()), total)) {
            *error = Texts::tr("Stopped before %1 was written.").arg(QDir::toNativeSeparators(file.path));
            for (const auto &f : out)
                f->cancelWriting();
            return false;
        }
        out.push_back(std::make_unique<QSaveFile>(file.path));
        QSaveFile &save = *out.back();
        QString reason;
        if (!openFile(save, &reason) ||
            !writeAll(save, file.bytes.constData(), file.bytes.size(), &reason) ||
            !flushFile(save, &reason)) {
            *error = cannotWrite(file.path, reason);
            for (const auto &f : out)
                f->cancelWriting();
            return false;
        }
    }
    return commitAll(out, error);
}

bool FileSetWriter::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const OutputFile file{path, bytes};
    return write(std::span<const OutputFile>(&file, 1), error);
}

bool FileSetWriter::writeDrawn(const QString &path, const Draw &draw, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    std::vector<std::unique_ptr<QSaveFile>> out;
    out.push_back(std::make_unique<QSaveFile>(path));
    QSaveFile &save = *out.back();
    QString reason;
    if (!openFile(save, &reason)) {
        *error = cannotWrite(path, reason);
        return false;
    }
    CheckedDevice device(save);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QString drawError;
    const bool drawn = draw(device, &drawError);
    device.close();
    // A writer that failed because the device did has no better reason to give.
    bool ok = true;
    if (device.failed()) {
        reason = device.reason();
        ok = false;
    } else if (!drawn) {
        reason = drawError.isEmpty() ? Texts::tr("it could not be drawn") : drawError;
        ok = false;
    } else {
        ok = flushFile(save, &reason);
    }
    if (!ok) {
        save.cancelWriting();
        *error = cannotWrite(path, reason);
        return false;
    }
    return commitAll(out, error);
}

} // namespace karvio
