// Batch sizes and the multi-row INSERT of the results upload.
#include "output/uploadbatch.h"

#include <algorithm>

namespace karvio {

namespace {

std::size_t ceilDiv(std::size_t a, std::size_t b)
{
    return (a + b - 1) / b;
}

} // namespace

std::size_t uploadRowBytes(const UploadRow &row)
{
    // A bound value goes out as its type (two bytes) and its bytes: a text as
    // a length and its UTF-8 bytes, a number as four bytes.
    std::size_t bytes = 0;
    for (const QVariant &value : row.values()) {
        if (value.typeId() == QMetaType::QString)
            bytes += 2 + 1 + static_cast<std::size_t>(value.toString().toUtf8().size());
        else
            bytes += 2 + 4;
    }
    return bytes;
}

std::vector<UploadBatch> uploadBatches(const std::vector<UploadRow> &rows,
                                       const UploadBatchLimits &limits)
{
    std::vector<UploadBatch> out;
    if (rows.empty())
        return out;
    const std::size_t maxRows = std::max<std::size_t>(limits.maxRows, 1);
    const std::size_t maxBytes = std::max<std::size_t>(limits.maxBytes, 1);

    std::size_t widest = 0;
    for (const UploadRow &row : rows)
        widest = std::max(widest, uploadRowBytes(row));
    // Counting every row as wide as the widest keeps each even batch under the
    // byte limit whatever rows it happens to hold.
    const std::size_t rowsPerBytes = std::max<std::size_t>(maxBytes / widest, 1);
    const std::size_t perBatch = std::min(maxRows, rowsPerBytes);
    const std::size_t batches = ceilDiv(rows.size(), perBatch);

    const std::size_t base = rows.size() / batches;
    const std::size_t larger = rows.size() % batches; // the first ones take one more
    std::size_t first = 0;
    for (std::size_t i = 0; i < batches; ++i) {
        const std::size_t count = base + (i < larger ? 1 : 0);
        out.push_back({first, count});
        first += count;
    }
    return out;
}

QString batchStatement(std::size_t rows)
{
    const QStringList columns = uploadColumns();
    QString group = QStringLiteral("(");
    for (qsizetype i = 0; i < columns.size(); ++i)
        group += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    group += QLatin1Char(')');

    QString statement = QStringLiteral("Insert into Kilpailut(") + columns.join(QLatin1Char(',')) +
                        QStringLiteral(")\r\nvalues");
    statement.reserve(statement.size() + static_cast<qsizetype>(rows) * (group.size() + 1));
    for (std::size_t i = 0; i < rows; ++i) {
        if (i > 0)
            statement += QLatin1Char(',');
        statement += group;
    }
    return statement;
}

} // namespace karvio

#include "model/match.h"

#include <QLocale>

namespace karvio {

namespace {

QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

UploadMatchKey UploadMatchKey::of(const Match &match)
{
    // Formatted as uploadRows() formats them, so that the key finds the rows.
    const auto date = [](QDate d) {
        return nonNull(QLocale::c().toString(d, QStringLiteral("yyyy-MM-dd")));
    };
    return {date(match.info.Alkupvm), date(match.info.LoppuPvm), nonNull(match.info.KilpPaikka),
            nonNull(match.info.KilpSeura)};
}

QVariantList UploadMatchKey::values() const
{
    return {Alkupvm, Loppupvm, Paikka, JSeura};
}

QString UploadMatchKey::condition()
{
    return QStringLiteral("Alkupvm = ? and Loppupvm = ? and Paikka = ? and JSeura = ?");
}

} // namespace karvio
