// RegistrationFile: the spreadsheet of registrations, one row per competitor
// and discipline under a header row. Reads what spreadsheets and web forms
// really write (any of three separators, quoting, three encodings, English or
// Finnish headers) and writes the registry back in one fixed form.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace karvio {

class Match;

enum class RegistrationColumn {
    Name,
    Club,
    Nationality,
    Discipline,
    Class,
    Gun,
    Model,
    Caliber,
    Aggregate,
};
constexpr int RegistrationColumnCount = 9;

// One row of the file that holds something: its cells by column, trimmed,
// with line breaks inside a quoted cell turned into spaces.
struct RegistrationRow {
    int row = 0; // the row as a spreadsheet numbers it: the header is row 1
    std::array<QString, RegistrationColumnCount> cells;

    const QString &operator[](RegistrationColumn column) const
    {
        return cells[static_cast<std::size_t>(column)];
    }
    QString &operator[](RegistrationColumn column)
    {
        return cells[static_cast<std::size_t>(column)];
    }
};

struct RegistrationTable {
    std::array<bool, RegistrationColumnCount> present{}; // the header names this column
    QList<RegistrationRow> rows;                         // blank rows left out
    QChar separator = QLatin1Char(';');
    QString encoding; // "UTF-8", "UTF-16" or "Windows-1252": what the bytes were read as

    bool has(RegistrationColumn column) const { return present[static_cast<std::size_t>(column)]; }
};

class RegistrationFile
{
public:
    // The largest file read: far above 500 competitors in 18 disciplines (a
    // few hundred kilobytes even with every cell filled), small enough to
    // hold in memory several times over.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Told how far the read has come, in characters of the text; returning
    // false stops the read.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // Reads the bytes of a registration file. False with the row and the
    // fault in `error` when there is no header row with a name column, a
    // column appears twice or a quoted cell is never closed.
    static bool parse(const QByteArray &bytes, RegistrationTable *table, QString *error,
                      const Progress &progress = {});
    // The same for a file, which must be a regular file of at most
    // MaxFileSize bytes; the message names the file.
    static bool read(const QString &path, RegistrationTable *table, QString *error,
                     const Progress &progress = {});

    // The registry as a registration file: UTF-8 with a byte-order mark, ';'
    // between cells, CR LF line ends, the English header; a row per
    // competitor and discipline in slot and discipline order, and a row with
    // the name alone for a competitor without disciplines. A cell that a
    // spreadsheet would take as a formula (it starts with =, +, -, @, a tab
    // or a line break), or that the reader would not give back exactly, is
    // written quoted with an apostrophe first, which the reader drops again.
    static QByteArray bytes(const Match &match);
    // Writes bytes(match) atomically.
    static bool write(const Match &match, const QString &path, QString *error);

    // The English header text of a column ("Name" ... "Aggregate").
    static QString columnName(RegistrationColumn column);

private:
    static bool parseText(QString text, const QString &encoding, RegistrationTable *table,
                          QString *error, const Progress &progress);
};

} // namespace karvio
