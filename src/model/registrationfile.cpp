// Reading and writing registration files (see registrationfile.h).
#include "model/registrationfile.h"

#include "model/codepage.h"
#include "model/filesetwriter.h"
#include "model/match.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace karvio {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegistrationFile", text);
}

struct ColumnNames {
    RegistrationColumn column;
    const char *english;
    const char *finnish;
};
constexpr std::array<ColumnNames, RegistrationColumnCount> Columns{{
    {RegistrationColumn::Name, "Name", "Nimi"},
    {RegistrationColumn::Club, "Club", "Seura"},
    {RegistrationColumn::Nationality, "Nationality", "Kansallisuus"},
    {RegistrationColumn::Discipline, "Discipline", "Laji"},
    {RegistrationColumn::Class, "Class", "Luokka"},
    {RegistrationColumn::Gun, "Gun", "Ase"},
    {RegistrationColumn::Model, "Model", "Malli"},
    {RegistrationColumn::Caliber, "Caliber", "Kaliiperi"},
    {RegistrationColumn::Aggregate, "Aggregate", "Aggr"},
}};

std::optional<RegistrationColumn> columnByName(const QString &name)
{
    for (const ColumnNames &c : Columns) {
        if (name.compare(QLatin1StringView(c.english), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1StringView(c.finnish), Qt::CaseInsensitive) == 0)
            return c.column;
    }
    return std::nullopt;
}

// Text that is not valid UTF-8 is taken as Windows-1252, which every byte is.
QString decodeText(const QByteArray &bytes, QString *encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // What a spreadsheet saves as "Unicode text".
        *encoding = QStringLiteral("UTF-16");
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        *encoding = QStringLiteral("UTF-8");
        return text;
    }
    *encoding = QStringLiteral("Windows-1252");
    return codepage::decode(bytes);
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The separator the header row uses most: ';', tab or ','; ';' when it has none.
QChar detectSeparator(const QString &text)
{
    const QChar candidates[] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    bool seenText = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && isLineEnd(c)) {
            if (seenText)
                break; // the end of the first row that holds something
        } else if (!quoted) {
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i] ? 1 : 0;
        }
        if (!c.isSpace() && c != QLatin1Char(';') && c != QLatin1Char(','))
            seenText = true;
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return candidates[best];
}

struct Record {
    int row = 0;
    QStringList cells;
};

// A cell as the reader keeps it: line breaks inside quotes become spaces,
// surrounding white space goes.
QString cleanCell(QString cell)
{
    cell.replace(QLatin1String("\r\n"), QLatin1String(" "));
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell.trimmed();
}

// Splits the text into records by RFC 4180: '"' opens a quoted cell (after
// spaces only), '""' inside is one quote, separators and line breaks inside
// quotes belong to the cell. CR LF, LF and CR each end a record.
bool splitRecords(const QString &text, QChar separator, QList<Record> *records, QString *error)
{
    Record record;
    record.row = 1;
    QString cell;
    bool quoted = false;
    bool cellWasQuoted = false;
    int row = 1;
    const auto endCell = [&] {
        record.cells.append(cleanCell(cell));
        cell.clear();
        cellWasQuoted = false;
    };
    const auto endRecord = [&] {
        endCell();
        records->append(record);
        record = Record();
        record.row = ++row;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else if (c == QLatin1Char('"') && !cellWasQuoted && cell.trimmed().isEmpty()) {
            quoted = true;
            cellWasQuoted = true;
            cell.clear();
        } else {
            cell += c;
        }
    }
    if (quoted) {
        *error = tr("row %1: a quoted cell is not closed").arg(record.row);
        return false;
    }
    // A last line without a line end still counts.
    if (!cell.isEmpty() || !record.cells.isEmpty())
        endRecord();
    return true;
}

bool isBlank(const Record &record)
{
    for (const QString &cell : record.cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// A cell as the export writes it: quoted when it holds the separator, a
// quote or a line break.
QString exportCell(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendRow(QByteArray &out, const std::array<QString, RegistrationColumnCount> &cells)
{
    QString line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(';');
        line += exportCell(cells[i]);
    }
    out += line.toUtf8();
    out += "\r\n";
}

// The pistol aggregate choice a discipline's row carries: "P" or "C" for the
// disciplines of the BBP and SBP groups, nothing for the others.
QString aggregateChoice(const TKilpailija &k, DisciplineIndex d)
{
    const std::optional<MatchGroup> group = discipline(d).matchGroup;
    if (group == MatchGroup::BBP)
        return k.BBPCAggr ? QStringLiteral("C") : QStringLiteral("P");
    if (group == MatchGroup::SBP)
        return k.SBPCAggr ? QStringLiteral("C") : QStringLiteral("P");
    return {};
}

} // namespace

QString RegistrationFile::columnName(RegistrationColumn column)
{
    return QLatin1StringView(Columns[static_cast<std::size_t>(column)].english).toString();
}

bool RegistrationFile::parse(const QByteArray &bytes, RegistrationTable *table, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    RegistrationTable result;
    const QString text = decodeText(bytes, &result.encoding);
    result.separator = detectSeparator(text);
    QList<Record> records;
    if (!splitRecords(text, result.separator, &records, error))
        return false;

    qsizetype header = 0;
    while (header < records.size() && isBlank(records[header]))
        ++header;
    if (header == records.size()) {
        *error = tr("the file has no header row");
        return false;
    }
    // Where each known column is; unknown and empty header cells are skipped.
    std::array<qsizetype, RegistrationColumnCount> position;
    position.fill(-1);
    const QStringList &names = records[header].cells;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<RegistrationColumn> column = columnByName(names[i]);
        if (!column)
            continue;
        qsizetype &at = position[static_cast<std::size_t>(*column)];
        if (at >= 0) {
            *error = tr("row %1: the column %2 appears twice in the header")
                         .arg(records[header].row)
                         .arg(columnName(*column));
            return false;
        }
        at = i;
        result.present[static_cast<std::size_t>(*column)] = true;
    }
    if (!result.has(RegistrationColumn::Name)) {
        *error = tr("row %1: the header has no Name (Nimi) column").arg(records[header].row);
        return false;
    }

    for (qsizetype r = header + 1; r < records.size(); ++r) {
        const Record &record = records[r];
        if (isBlank(record))
            continue;
        RegistrationRow row;
        row.row = record.row;
        for (std::size_t c = 0; c < position.size(); ++c) {
            if (position[c] >= 0 && position[c] < record.cells.size())
                row.cells[c] = record.cells[position[c]];
        }
        result.rows.append(row);
    }
    *table = std::move(result);
    return true;
}

bool RegistrationFile::read(const QString &path, RegistrationTable *table, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString why;
    if (!parse(bytes, table, &why)) {
        *error = tr("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

QByteArray RegistrationFile::bytes(const Match &match)
{
    QByteArray out("\xEF\xBB\xBF");
    std::array<QString, RegistrationColumnCount> cells;
    for (std::size_t c = 0; c < cells.size(); ++c)
        cells[c] = columnName(static_cast<RegistrationColumn>(c));
    appendRow(out, cells);

    const auto cell = [&cells](RegistrationColumn column) -> QString & {
        return cells[static_cast<std::size_t>(column)];
    };
    const int used = match.KaytetytPaikat();
    for (int slot = 1; slot <= used; ++slot) {
        const TKilpailija &k = match.Kilpailijat[slot];
        if (k.isFree())
            continue;
        cells.fill(QString());
        cell(RegistrationColumn::Name) = k.Nimi.text();
        cell(RegistrationColumn::Club) = k.Seura.text();
        cell(RegistrationColumn::Nationality) = k.Maa.text();
        bool any = false;
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            if (!k.Lajit[d])
                continue;
            any = true;
            const DisciplineInfo &info = discipline(d);
            cell(RegistrationColumn::Discipline) = info.captionText();
            // Not classified is the empty cell.
            cell(RegistrationColumn::Class) =
                k.Luokka[d] == classes::Eiluok ? QString() : k.Luokka[d].text();
            cell(RegistrationColumn::Gun) = k.Aseet[d].Ase.text();
            cell(RegistrationColumn::Model) = k.Aseet[d].Malli.text();
            cell(RegistrationColumn::Caliber) =
                info.hasCaliber() ? k.Aseet[d].Kaliiperi.text() : QString();
            cell(RegistrationColumn::Aggregate) = aggregateChoice(k, d);
            appendRow(out, cells);
        }
        if (!any)
            appendRow(out, cells);
    }
    return out;
}

bool RegistrationFile::write(const Match &match, const QString &path, QString *error)
{
    return FileSetWriter::write(path, bytes(match), error);
}

} // namespace karvio
