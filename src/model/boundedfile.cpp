// Reading outside files within a size limit (see boundedfile.h).
#include "model/boundedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::BoundedFile)
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool BoundedFile::read(const QString &path, qint64 maxSize, const SizeCheck &check,
                       QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile()) {
            *error = Texts::tr("Cannot open %1: not a regular file").arg(shown(path));
            return false;
        }
        if (!check(info.size(), error))
            return false;
    }
    QFile file(path);
    // Unbuffered: the bytes go straight into a buffer of the file's own size.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = Texts::tr("Cannot open %1: %2").arg(shown(path), file.errorString());
        return false;
    }
    if (file.isSequential()) {
        *error = Texts::tr("Cannot open %1: not a regular file").arg(shown(path));
        return false;
    }
    // One byte more than the file holds shows, by being filled, that it grew.
    const qint64 limit = maxSize + 1;
    QByteArray data(qsizetype(std::clamp<qint64>(info.size() + 1, 1, limit)), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got == limit)
                break;
            data.resize(qsizetype(std::min(limit, 2 * got)));
        }
        const qint64 n = file.read(data.data() + got, data.size() - got);
        if (n < 0) {
            *error = Texts::tr("Cannot read %1: %2").arg(shown(path), file.errorString());
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(qsizetype(got));
    if (!check(got, error))
        return false;
    *bytes = std::move(data);
    return true;
}

} // namespace karvio
