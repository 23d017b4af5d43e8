// Reading and writing registration files (see registrationfile.h).
#include "model/registrationfile.h"

#include "model/boundedfile.h"
#include "model/codepage.h"
#include "model/filesetwriter.h"
#include "model/match.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringDecoder>

namespace karvio {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::RegistrationFile)
};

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

// A cell as the reader keeps it: line breaks inside quotes become spaces,
// surrounding white space goes.
QString cleanCell(QString cell)
{
    cell.replace(QLatin1String("\r\n"), QLatin1String(" "));
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cell.trimmed();
}

// Splits the text into records by RFC 4180, one record at a time: '"' opens
// a quoted cell (after spaces only), '""' inside is one quote, separators and
// line breaks inside quotes belong to the cell. CR LF, LF and CR each end a
// record. A quoted cell that starts with an apostrophe is text exactly as
// written after the apostrophe: the export guards such cells that way.
class RecordReader
{
public:
    RecordReader(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

    qsizetype position() const { return m_pos; }
    // The row the next record starts on, as a spreadsheet numbers it.
    int row() const { return m_row; }

    // The cells of the next record; false at the end of the text, or with
    // `error` set when a quoted cell is never closed.
    bool next(QList<QString> *cells, QString *error)
    {
        cells->clear();
        if (m_pos >= m_text.size())
            return false;
        for (;;) {
            QString cell;
            if (!readCell(&cell, error))
                return false;
            cells->append(std::move(cell));
            if (m_pos >= m_text.size())
                break;
            const QChar c = m_text[m_pos++];
            if (c == m_separator)
                continue;
            // A line end: CR LF counts as one.
            if (c == QLatin1Char('\r') && m_pos < m_text.size() &&
                m_text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
            break;
        }
        ++m_row;
        return true;
    }

private:
    bool endsCell(QChar c) const
    {
        return c == m_separator || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }

    // Reads up to the separator or line end that ends the cell.
    bool readCell(QString *cell, QString *error)
    {
        const qsizetype n = m_text.size();
        const qsizetype start = m_pos;
        qsizetype i = start;
        while (i < n && !endsCell(m_text[i]) && m_text[i].isSpace())
            ++i;
        if (i == n || m_text[i] != QLatin1Char('"')) {
            while (i < n && !endsCell(m_text[i]))
                ++i;
            m_pos = i;
            *cell = m_text.sliced(start, i - start).trimmed().toString();
            return true;
        }
        QString quoted;
        ++i;
        for (;;) {
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), i);
            if (close < 0) {
                *error = Texts::tr("row %1: a quoted cell is not closed").arg(m_row);
                return false;
            }
            quoted += m_text.sliced(i, close - i);
            i = close + 1;
            if (i < n && m_text[i] == QLatin1Char('"')) {
                quoted += QLatin1Char('"');
                ++i;
                continue;
            }
            break;
        }
        // What follows the closing quote up to the separator stays in the cell.
        const qsizetype rest = i;
        while (i < n && !endsCell(m_text[i]))
            ++i;
        m_pos = i;
        const QStringView after = m_text.sliced(rest, i - rest);
        if (quoted.startsWith(QLatin1Char('\''))) {
            quoted.remove(0, 1);
            *cell = quoted + after.trimmed();
        } else {
            *cell = cleanCell(quoted + after);
        }
        return true;
    }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_row = 1;
};

bool isBlank(const QList<QString> &cells)
{
    for (const QString &cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// The rows repeat the same clubs, disciplines, classes and guns, and a name
// once per discipline: each text is kept once and shared by every row that
// holds it, so that a large file takes memory for what it really says.
class CellPool
{
public:
    QString shared(const QString &cell)
    {
        if (cell.isEmpty())
            return QString();
        const auto it = m_cells.constFind(cell);
        if (it != m_cells.constEnd())
            return *it;
        m_cells.insert(cell);
        return cell;
    }

private:
    QSet<QString> m_cells;
};

// Whether a cell must be written guarded: a spreadsheet would take the text
// as a formula (=, +, -, @, or a tab or line break before one), or the reader
// would not give it back exactly (an apostrophe first, white space around it,
// a line break in it).
bool needsGuard(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
        first == QLatin1Char('@') || first == QLatin1Char('\''))
        return true;
    return first.isSpace() || text.back().isSpace() || text.contains(QLatin1Char('\r')) ||
           text.contains(QLatin1Char('\n'));
}

// A cell as the export writes it: guarded as a quoted cell with an apostrophe
// first when needsGuard() says so, otherwise quoted when it holds the
// separator, a quote or a line break.
QString exportCell(const QString &text)
{
    const bool guard = needsGuard(text);
    if (!guard && !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + (guard ? QStringLiteral("'") : QString()) + quoted + QLatin1Char('"');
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

bool RegistrationFile::parse(const QByteArray &bytes, RegistrationTable *table, QString *error,
                             const Progress &progress)
{
    QString encoding;
    QString text = decodeText(bytes, &encoding);
    return parseText(std::move(text), encoding, table, error, progress);
}

bool RegistrationFile::parseText(QString text, const QString &encoding, RegistrationTable *table,
                                 QString *error, const Progress &progress)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const auto cancelled = [&] {
        *error = Texts::tr("the read was cancelled");
        return false;
    };
    RegistrationTable result;
    result.encoding = encoding;
    result.separator = detectSeparator(text);
    RecordReader reader(text, result.separator);
    QList<QString> cells;
    int headerRow = 0;
    do {
        headerRow = reader.row();
        if (!reader.next(&cells, error)) {
            if (error->isEmpty())
                *error = Texts::tr("the file has no header row");
            return false;
        }
    } while (isBlank(cells));

    // Where each known column is; unknown and empty header cells are skipped.
    std::array<qsizetype, RegistrationColumnCount> position;
    position.fill(-1);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const std::optional<RegistrationColumn> column = columnByName(cells[i]);
        if (!column)
            continue;
        qsizetype &at = position[static_cast<std::size_t>(*column)];
        if (at >= 0) {
            *error = Texts::tr("row %1: the column %2 appears twice in the header")
                         .arg(headerRow)
                         .arg(columnName(*column));
            return false;
        }
        at = i;
        result.present[static_cast<std::size_t>(*column)] = true;
    }
    if (!result.has(RegistrationColumn::Name)) {
        *error = Texts::tr("row %1: the header has no Name (Nimi) column").arg(headerRow);
        return false;
    }

    // A row a line: room for them all at once instead of growing step by step.
    result.rows.reserve(std::max(text.count(QLatin1Char('\n')), text.count(QLatin1Char('\r'))));
    const qint64 total = text.size();
    // Often enough for a smooth bar, seldom enough to cost nothing.
    constexpr qsizetype ProgressStep = 64 * 1024;
    qsizetype reported = 0;
    CellPool pool;
    for (;;) {
        const int row = reader.row();
        if (!reader.next(&cells, error)) {
            if (!error->isEmpty())
                return false;
            break;
        }
        if (!isBlank(cells)) {
            RegistrationRow &out = result.rows.emplace_back();
            out.row = row;
            for (std::size_t c = 0; c < position.size(); ++c) {
                if (position[c] >= 0 && position[c] < cells.size())
                    out.cells[c] = pool.shared(cells[position[c]]);
            }
        }
        if (progress && reader.position() - reported >= ProgressStep) {
            reported = reader.position();
            if (!progress(reported, total))
                return cancelled();
        }
    }
    if (progress && !progress(total, total))
        return cancelled();
    *table = std::move(result);
    return true;
}

bool RegistrationFile::read(const QString &path, RegistrationTable *table, QString *error,
                            const Progress &progress)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QByteArray bytes;
    const auto checkSize = [&path](qint64 size, QString *why) {
        if (size <= MaxFileSize)
            return true;
        *why =
            Texts::tr("%1 is too large (%2 bytes) for a registration file; it may hold at most %3 "
                      "bytes")
                .arg(QDir::toNativeSeparators(path))
                .arg(size)
                .arg(MaxFileSize);
        return false;
    };
    if (!BoundedFile::read(path, MaxFileSize, checkSize, &bytes, error))
        return false;
    QString encoding;
    QString text = decodeText(bytes, &encoding);
    bytes = QByteArray(); // the text holds it all now
    QString why;
    if (!parseText(std::move(text), encoding, table, &why, progress)) {
        *error = Texts::tr("%1: %2").arg(QDir::toNativeSeparators(path), why);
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
