// Columns and cell texts of the discipline and aggregate lists.
#include "ranking/listcells.h"

#include "ranking/aggregates.h"
#include "ranking/results.h"

#include <array>

namespace karvio {

namespace {

// Used only by the BBP and Standing tables, where the position column is centred; every other
// column keeps ListColumn's default left alignment unless it says Right.
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// disciplineCells fills exactly these 17 columns in this order, so adding, moving or dropping one
// here needs the same change there. Captions wrapped in QT_TRANSLATE_NOOP are only marked for
// translation under the "karvio::ListColumn" context; the blank first caption and f1..f5 are shown
// as they stand.
constexpr std::array<ListColumn, 17> DisciplineColumns{{
    {"", 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40},
    {"f1", 25},
    {"f2", 25},
    {"f3", 25},
    {"f4", 25},
    {"f5", 25},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Gun"), 70},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Model"), 70},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Caliber"), 70},
}};

// The pistol and Standing lists centre the position and right-align the numbers.
constexpr std::array<ListColumn, 13> BBPColumns{{
    {"", 50},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45, Centre},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {"P/C", 40, Right},
    {"R", 40, Right},
    {"S", 40, Right},
    {"U", 40, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 30, Right},
}};
// aggregateCells puts one cell per entry of aggregateMemberColumns(a) between Club and Total.
// These four captions line up with the cells only when the Standing aggregate has four member
// columns, in this order.
constexpr std::array<ListColumn, 13> StandingColumns{{
    {"", 50},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45, Centre},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {"BBPS", 40, Right},
    {"SBPS", 40, Right},
    {"FPP", 40, Right},
    {"FPPAS", 40, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 30, Right},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 30, Right},
}};
// Here the aggregate has two member columns, so the table is 4 + 2 + 5 = 11 columns wide, the same
// width aggregateCells gives an FP line.
constexpr std::array<ListColumn, 11> FPColumns{{
    {"", 50},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {"FPP", 46},
    {"FPPAS", 46},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 30},
}};
// Also two members, 11 columns. The alignments are left out, so every column here is left-aligned.
constexpr std::array<ListColumn, 11> SBRColumns{{
    {"", 50},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {"SBRL", 42},
    {"SBRS", 42},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 30},
}};
// Same layout as SBRColumns, but the untitled first column is 40 pixels wide rather than 50.
constexpr std::array<ListColumn, 11> BBRColumns{{
    {"", 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Position"), 45},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Name"), 100},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Club"), 50},
    {"BBRH", 42},
    {"BBRS", 42},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Total"), 40},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Chicken"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Pig"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Turkey"), 30},
    {QT_TRANSLATE_NOOP("karvio::ListColumn", "Ram"), 30},
}};

// The heading goes in the first cell and every other cell is empty, so a heading line is as wide
// as a competitor line. Even with columns 0 the result has the one heading cell.
QStringList headingCells(std::string_view heading, std::size_t columns)
{
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(columns));
    // The view need not be null-terminated, so its size is passed explicitly. The bytes are read
    // as Latin-1.
    cells.append(QLatin1StringView(heading.data(), static_cast<qsizetype>(heading.size())));
    for (std::size_t c = 1; c < columns; ++c)
        cells.append(QString());
    return cells;
}

// An empty shoot-off shows as a single blank, not an empty string.
QString shootOffCell(const FixedText<2> &result)
{
    return result.isEmpty() ? QStringLiteral(" ") : result.text();
}

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const ListColumn> disciplineColumns()
{
    return DisciplineColumns;
}

std::span<const ListColumn> aggregateColumns(Aggregate a)
{
    switch (a) {
    case Aggregate::BBP:
    case Aggregate::SBP:
        // Both pistol aggregates caption their members "P/C", "R", "S", "U".
        return BBPColumns;
    case Aggregate::Standing:
        return StandingColumns;
    case Aggregate::FP:
        return FPColumns;
    case Aggregate::SBR:
        return SBRColumns;
    case Aggregate::BBR:
        return BBRColumns;
    }
    // Only reached with a value outside the listed enumerators. The empty span then makes the
    // caller's heading lines one cell wide.
    return {};
}

QStringList disciplineCells(const Results &results, DisciplineIndex d, const ListLine &line)
{
    if (line.isHeading())
        return headingCells(line.heading, DisciplineColumns.size());
    // line.row is the 1-based table row. The position shown comes from the line, not from the
    // row's place in the table.
    const TLajiKilpailija &row = results.lajiTaulu(d)[line.row];
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(DisciplineColumns.size()));
    // The four counts go in the order Kana, Sika, Kalkkuna, Passi to match the Chicken, Pig,
    // Turkey, Ram captions.
    cells << QString() << QString::number(line.position) << row.Nimi.text() << row.Seura.text()
          << QString::number(row.Kana) << QString::number(row.Sika) << QString::number(row.Kalkkuna)
          << QString::number(row.Passi) << QString::number(row.Yhteensa);
    // The shoot-off array is indexed 1..5 here, matching the f1..f5 columns.
    for (int k = 1; k <= 5; ++k)
        cells << shootOffCell(row.f[k]);
    cells << row.Ase.text() << row.Malli.text() << row.Kaliiperi.text();
    return cells;
}

QStringList aggregateCells(const Results &results, Aggregate a, const ListLine &line)
{
    const std::span<const ListColumn> columns = aggregateColumns(a);
    if (line.isHeading())
        return headingCells(line.heading, columns.size());
    const TAggrKilpailija &row = results.aggrTaulu(a)[line.row];
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(columns.size()));
    cells << QString() << QString::number(line.position) << row.Nimi.text() << row.Seura.text();
    // The number of member cells follows aggregateMemberColumns, not the caption table. For
    // example, FP with two members gives 4 + 2 + 5 = 11 cells.
    for (const TeamColumn &member : aggregateMemberColumns(a))
        cells << QString::number(memberTotal(row, member));
    cells << QString::number(row.Yhteensa) << QString::number(row.Kana) << QString::number(row.Sika)
          << QString::number(row.Kalkkuna) << QString::number(row.Passi);
    return cells;
}

} // namespace karvio
