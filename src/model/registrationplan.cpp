// Planning and applying a registration import (see registrationplan.h).
#include "model/registrationplan.h"

#include "model/codepage.h"
#include "model/match.h"
#include "model/textlinereader.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace karvio {

// A snapshot of the registry and the competitor-number counter at planning time.
// applyRegistrations compares it with the match and refuses a plan made against a different
// registry. It is held through a shared pointer, so copies of a plan share one snapshot.
struct RegistrationPlan::Basis {
    OneBased<TKilpailija, Match::MaxCompetitors> registry;
    qint32 counter = 0;
};

namespace {

// Gives tr() the karvio::RegistrationPlan context, so every message here is translated under the
// same context as the QT_TRANSLATE_NOOP texts in planCompetitor.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::RegistrationPlan)
};

QString fullRegistry()
{
    return Texts::tr("Kilpailijarekisteri täynnä!?! (Max. 500).");
}

// Used when the match has no next number, or when the new competitors of this import have taken
// every number up to MaxNumber.
QString noNumberLeft()
{
    return Texts::tr("no competitor number is left: numbers go up to %1").arg(Match::MaxNumber);
}

using Column = RegistrationColumn;

// A row that can be imported, with its values as the record will store them.
struct RowValues {
    // The spreadsheet row number, copied from RegistrationRow; every issue and conflict message
    // cites it.
    int row = 0;
    QString name; // as typed, trimmed
    // The name as the 25-byte record field stores it. It groups rows into one competitor and is
    // the key findCompetitor looks up, so two typed names that store the same bytes count as one
    // competitor.
    QByteArray stored;
    QString club, nationality; // as typed; empty: the row gives none
    FixedText<10> storedClub;
    FixedText<3> storedNationality;
    std::optional<DisciplineIndex> discipline;
    std::optional<FixedText<6>> luokka; // none: the file has no class column
    GunTexts gun;
    // The indexes match the fields table in planCompetitor: 0 is gun, 1 is model, 2 is caliber.
    std::array<bool, 3> gunGiven{};   // gun, model, caliber cells not empty
    // Set only for a discipline in the BBP or SBP group; for any other discipline the choice is
    // dropped with a warning.
    std::optional<bool> conventional; // the pistol aggregate choice: C true, P false
    QList<RegistrationIssue> warnings;
};

// Tries each discipline in index order, comparing the text case-insensitively with its code and
// then its caption; the first match wins. Indexes are one-based, so d runs from 1 to
// DisciplineCount.
std::optional<DisciplineIndex> disciplineByName(const QString &text)
{
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        const DisciplineInfo &info = discipline(d);
        if (text.compare(QLatin1StringView(info.code), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1StringView(info.caption), Qt::CaseInsensitive) == 0)
            return d;
    }
    return std::nullopt;
}

// The class text a cell names; the empty cell is "not classified".
std::optional<std::string_view> classByText(const QString &text)
{
    // A column that is present but has an empty cell means not classified. It is still checked
    // against the discipline's allowed classes below.
    if (text.isEmpty())
        return classes::Eiluok;
    for (const std::string_view c :
         {classes::Int, classes::A, classes::B, classes::Master, classes::Eiluok}) {
        if (text.compare(QLatin1StringView(c.data(), static_cast<qsizetype>(c.size())),
                         Qt::CaseInsensitive) == 0)
            return c;
    }
    return std::nullopt;
}

// Only the BBP and SBP groups have a P or C aggregate choice; every other discipline gives nullopt
// here.
std::optional<MatchGroup> pistolGroup(DisciplineIndex d)
{
    const std::optional<MatchGroup> group = discipline(d).matchGroup;
    if (group == MatchGroup::BBP || group == MatchGroup::SBP)
        return group;
    return std::nullopt;
}

// A name as an issue gives it: printable, cut when long.
QString shownName(const QString &name)
{
    return TextLineReader::excerpt(name);
}

// A value as a message quotes it: a printable excerpt, so that what a file
// holds never reaches a terminal or a window as escape sequences.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + TextLineReader::excerpt(text) + QLatin1Char('\'');
}

// The value as a record field of this capacity stores it, with a warning
// when that is not exactly the value read.
template <int Capacity>
FixedText<Capacity> storeText(const QString &value, const QString &what, RowValues &row)
{
    // The stored value comes from fromText whatever the checks find. The round trip through
    // codepage decides the first warning; only a value that survives it is then checked for
    // length, so a value gets at most one warning. For example, a 17-character club of plain
    // letters encodes to 17 bytes, more than 10, and the warning quotes the cut text that is
    // stored.
    const FixedText<Capacity> stored = FixedText<Capacity>::fromText(value);
    const QByteArray encoded = codepage::encode(value);
    const auto warn = [&](const QString &text) {
        row.warnings.append({row.row, shownName(row.name), text});
    };
    if (codepage::decode(encoded) != value)
        warn(Texts::tr("%1 %2 has characters that cannot be stored; stored as %3")
                 .arg(what, quoted(value), quoted(stored.text())));
    else if (encoded.size() > Capacity)
        warn(Texts::tr("%1 %2 is longer than %3 characters; stored as %4")
                 .arg(what, quoted(value))
                 .arg(Capacity)
                 .arg(quoted(stored.text())));
    return stored;
}

// Reads one row; nullopt with the reason when it cannot be imported.
std::optional<RowValues> readRow(const RegistrationRow &in, const RegistrationTable &table,
                                 QString *reason)
{
    RowValues row;
    row.row = in.row;
    row.name = in[Column::Name];
    // The reader trims cells, so a name of spaces alone is also refused here.
    if (row.name.isEmpty()) {
        *reason = Texts::tr("the name is empty");
        return std::nullopt;
    }
    // The stored fields are filled before the discipline checks, so their warnings are kept even
    // for a row that registers the competitor alone.
    row.stored = storeText<25>(row.name, Texts::tr("Name"), row).bytes();
    row.club = in[Column::Club];
    row.storedClub = storeText<10>(row.club, Texts::tr("Club"), row);
    row.nationality = in[Column::Nationality];
    row.storedNationality = storeText<3>(row.nationality, Texts::tr("Nationality"), row);

    const QString &disciplineText = in[Column::Discipline];
    if (disciplineText.isEmpty()) {
        // A row without a discipline registers the competitor alone.
        for (const Column c :
             {Column::Class, Column::Gun, Column::Model, Column::Caliber, Column::Aggregate}) {
            if (!in[c].isEmpty())
                row.warnings.append({row.row, shownName(row.name),
                                     Texts::tr("%1 %2 ignored: the row names no discipline")
                                         .arg(RegistrationFile::columnName(c), quoted(in[c]))});
        }
        // The row still counts: merge takes its club and nationality, but it adds no discipline.
        return row;
    }
    row.discipline = disciplineByName(disciplineText);
    if (!row.discipline) {
        *reason = Texts::tr("unknown discipline %1").arg(quoted(disciplineText));
        return std::nullopt;
    }
    const DisciplineIndex d = *row.discipline;
    const DisciplineInfo &info = discipline(d);

    // Without a class column luokka stays empty. planCompetitor then keeps the stored class, or
    // gives Eiluok to a discipline newly taken up.
    if (table.has(Column::Class)) {
        const std::optional<std::string_view> luokka = classByText(in[Column::Class]);
        if (!luokka) {
            *reason = Texts::tr("unknown class %1").arg(quoted(in[Column::Class]));
            return std::nullopt;
        }
        const std::span<const std::string_view> allowed = allowedClasses(d);
        // A class that exists but is not allowed in this discipline refuses the whole row, not
        // just the class.
        if (std::find(allowed.begin(), allowed.end(), *luokka) == allowed.end()) {
            *reason =
                Texts::tr("%1 has no class %2").arg(info.captionText(), quoted(in[Column::Class]));
            return std::nullopt;
        }
        row.luokka = FixedText<6>(*luokka);
    }

    const QString aggregateText = in[Column::Aggregate];
    if (!aggregateText.isEmpty()) {
        // Exactly one letter is accepted, case-insensitively, so "c" sets conventional to true and
        // "p" sets it to false.
        const bool p = aggregateText.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
        const bool c = aggregateText.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
        if (!p && !c) {
            *reason = Texts::tr("unknown aggregate choice %1 (P or C)").arg(quoted(aggregateText));
            return std::nullopt;
        }
        // A choice on a discipline outside the pistol aggregates costs a warning, not the row.
        if (pistolGroup(d))
            row.conventional = c;
        else
            row.warnings.append({row.row, shownName(row.name),
                                 Texts::tr("aggregate choice ignored: %1 is in no pistol aggregate")
                                     .arg(info.captionText())});
    }

    // Prefixes each field name with the discipline caption, so a warning says which discipline's
    // gun it is about.
    const QString code = info.captionText() + QLatin1Char(' ');
    row.gun.Ase = storeText<10>(in[Column::Gun], code + Texts::tr("gun"), row);
    row.gun.Malli = storeText<10>(in[Column::Model], code + Texts::tr("model"), row);
    // Whether the cell was filled is kept apart from the stored text. An empty cell means "leave
    // what is stored" when an existing discipline is updated.
    row.gunGiven[0] = !in[Column::Gun].isEmpty();
    row.gunGiven[1] = !in[Column::Model].isEmpty();
    // For a discipline without a caliber, Kaliiperi keeps its default and gunGiven[2] stays false,
    // so the caliber is never updated.
    if (info.hasCaliber()) {
        row.gun.Kaliiperi = storeText<10>(in[Column::Caliber], code + Texts::tr("caliber"), row);
        row.gunGiven[2] = !in[Column::Caliber].isEmpty();
    } else if (!in[Column::Caliber].isEmpty()) {
        row.warnings.append({row.row, shownName(row.name),
                             Texts::tr("caliber %1 ignored: %2 has no caliber")
                                 .arg(quoted(in[Column::Caliber]), info.captionText())});
    }
    return row;
}

// Everything the valid rows say about one competitor (one stored name).
struct Registration {
    // The stored name bytes are the grouping key. typedName is the name as typed on the first row
    // and is the name a new competitor is created with.
    QByteArray stored;
    QString typedName;
    // Every accepted row of this competitor. If the registry cannot take a new competitor, each of
    // these rows gets the error.
    QList<int> rows;
    // These pointers point into the rows vector of planRegistrations. They stay valid because that
    // vector is reserved for every row up front and never grows past it.
    const RowValues *club = nullptr; // the first row with a club
    const RowValues *nationality = nullptr;
    // A std::map, so planCompetitor walks the disciplines, and lists their changes, in index
    // order.
    std::map<DisciplineIndex, const RowValues *> disciplines;
    std::array<const RowValues *, 2> aggregate{}; // the first row with a BBP, SBP choice
    QList<RegistrationIssue> warnings;
};

// Only called with BBP or SBP: BBP takes slot 0 and any other group takes slot 1.
std::size_t aggregateSlot(MatchGroup group)
{
    return group == MatchGroup::BBP ? 0 : 1;
}

QString choiceText(bool conventional)
{
    return conventional ? QStringLiteral("C") : QStringLiteral("P");
}

bool sameValues(const RowValues &a, const RowValues &b)
{
    // Two rows for the same discipline agree when class and gun texts match; two rows that both
    // lack a class column compare equal.
    return a.luokka == b.luokka && a.gun == b.gun;
}

// Why the row contradicts what earlier rows of the same competitor said, or
// an empty text when it agrees.
QString conflict(const Registration &r, const RowValues &row)
{
    // The checks run in order (club, nationality, discipline, aggregate choice) and the first
    // disagreement is returned. Empty cells never disagree. Clubs are compared in stored form, so
    // two spellings that store the same ten bytes agree.
    if (!row.club.isEmpty() && r.club && !(r.club->storedClub == row.storedClub))
        return Texts::tr("club %1 differs from %2 on row %3")
            .arg(quoted(row.club), quoted(r.club->club))
            .arg(r.club->row);
    if (!row.nationality.isEmpty() && r.nationality &&
        !(r.nationality->storedNationality == row.storedNationality))
        return Texts::tr("nationality %1 differs from %2 on row %3")
            .arg(quoted(row.nationality), quoted(r.nationality->nationality))
            .arg(r.nationality->row);
    if (!row.discipline)
        return {};
    const DisciplineIndex d = *row.discipline;
    // A repeated discipline with equal values is not a conflict; merge only warns about it.
    if (const auto it = r.disciplines.find(d);
        it != r.disciplines.end() && !sameValues(*it->second, row))
        return Texts::tr("%1 is given twice with different values (first on row %2)")
            .arg(discipline(d).captionText())
            .arg(it->second->row);
    if (const std::optional<MatchGroup> group = pistolGroup(d); group && row.conventional) {
        const RowValues *earlier = r.aggregate[aggregateSlot(*group)];
        // Each row in the aggregate slots has a choice, because merge files only rows whose
        // conventional is set, so the dereference holds.
        if (earlier && *earlier->conventional != *row.conventional)
            return Texts::tr("aggregate choice %1 differs from %2 on row %3")
                .arg(choiceText(*row.conventional), choiceText(*earlier->conventional))
                .arg(earlier->row);
    }
    return {};
}

// Called only after conflict found nothing, so whatever the first row gave for a field cannot be
// contradicted later. Each field keeps its first non-empty source.
void merge(Registration &r, const RowValues &row)
{
    r.rows.append(row.row);
    // The row's own warnings join the competitor only when the row is merged; a refused row's
    // warnings are dropped.
    r.warnings += row.warnings;
    if (!row.club.isEmpty() && !r.club)
        r.club = &row;
    if (!row.nationality.isEmpty() && !r.nationality)
        r.nationality = &row;
    if (!row.discipline)
        return;
    const DisciplineIndex d = *row.discipline;
    // The first row of a repeated discipline stays the source; conflict has already made sure the
    // repeat carries the same values.
    if (const auto it = r.disciplines.find(d); it != r.disciplines.end()) {
        r.warnings.append({row.row, shownName(row.name),
                           Texts::tr("%1 is given again (first on row %2)")
                               .arg(discipline(d).captionText())
                               .arg(it->second->row)});
    } else {
        r.disciplines.emplace(d, &row);
    }
    if (const std::optional<MatchGroup> group = pistolGroup(d); group && row.conventional) {
        const RowValues *&first = r.aggregate[aggregateSlot(*group)];
        if (!first)
            first = &row;
    }
}

QString classShown(const FixedText<6> &luokka)
{
    return luokka.text();
}

QString gunShown(const GunTexts &gun)
{
    // Empty parts are skipped, and each non-empty part is shortened to a printable excerpt before
    // the parts are joined with spaces.
    QStringList parts;
    for (const FixedText<10> *t : {&gun.Ase, &gun.Malli, &gun.Kaliiperi}) {
        if (!t->isEmpty())
            parts.append(TextLineReader::excerpt(t->text()));
    }
    return parts.join(QLatin1Char(' '));
}

QString registrationShown(const TKilpailija &k, DisciplineIndex d)
{
    // Gives the caption and class, followed by the non-empty gun, model and caliber texts in
    // parentheses when there are any.
    QString text = discipline(d).captionText() + QLatin1Char(' ') + classShown(k.Luokka[d]);
    const QString gun = gunShown(k.Aseet[d]);
    if (!gun.isEmpty())
        text += QStringLiteral(" (") + gun + QLatin1Char(')');
    return text;
}

QString fromTo(const QString &before, const QString &after)
{
    return quoted(before) + QStringLiteral(" → ") + quoted(after);
}

// Builds the record after the import and lists the changes.
PlannedCompetitor planCompetitor(const Match &match, const Registration &r, int slot)
{
    PlannedCompetitor p;
    p.typedName = r.typedName;
    p.slot = slot;
    p.rows = r.rows;
    p.warnings = r.warnings;
    // Slot 0 means the name was not found in the registry. The record then starts from an empty
    // TKilpailija, and every discipline and choice is reported as a change.
    const bool isNew = slot == 0;
    const TKilpailija before = isNew ? TKilpailija() : match.Kilpailijat[slot];
    TKilpailija &after = p.record;
    after = before;
    if (isNew) {
        after.Nimi.setBytes(r.stored);
        // The club and nationality are kept as typed for a new competitor, because
        // applyRegistrations passes them to createCompetitor.
        p.club = r.club ? r.club->club : QString();
        p.nationality = r.nationality ? r.nationality->nationality : QString();
        after.Seura.setText(p.club);
        after.Maa.setText(p.nationality);
    } else {
        // An existing competitor's club changes only when a row gave one that differs from the
        // stored one. Empty cells never clear it.
        if (r.club && !(r.club->storedClub == before.Seura)) {
            after.Seura = r.club->storedClub;
            p.changes.append(
                Texts::tr("club %1").arg(fromTo(before.Seura.text(), after.Seura.text())));
        }
        if (r.nationality && !(r.nationality->storedNationality == before.Maa)) {
            after.Maa = r.nationality->storedNationality;
            p.changes.append(
                Texts::tr("nationality %1").arg(fromTo(before.Maa.text(), after.Maa.text())));
        }
    }
    p.name = after.Nimi.text();

    for (const auto &[d, row] : r.disciplines) {
        const QString caption = discipline(d).captionText();
        GunTexts &gun = after.Aseet[d];
        // A discipline the record already has keeps what the file leaves unsaid: its class changes
        // only when the class column gave a different one, and its gun fields change only where a
        // cell was filled.
        if (!before.Lajit[d]) {
            // A discipline taken up gets everything from the file, so that
            // nothing left from an earlier entry stays behind.
            after.Lajit[d] = true;
            after.Luokka[d] = row->luokka.value_or(FixedText<6>(classes::Eiluok));
            gun = row->gun;
            p.changes.append(isNew ? registrationShown(after, d)
                                   : Texts::tr("gains %1").arg(registrationShown(after, d)));
            continue;
        }
        if (row->luokka && !(*row->luokka == before.Luokka[d])) {
            after.Luokka[d] = *row->luokka;
            p.changes.append(Texts::tr("%1 class %2")
                                 .arg(caption, fromTo(classShown(before.Luokka[d]),
                                                      classShown(after.Luokka[d]))));
        }
        // An empty gun cell leaves what is stored.
        const struct {
            FixedText<10> GunTexts::*field;
            const char *what;
        } fields[] = {
            {&GunTexts::Ase, QT_TRANSLATE_NOOP("karvio::RegistrationPlan", "gun")},
            {&GunTexts::Malli, QT_TRANSLATE_NOOP("karvio::RegistrationPlan", "model")},
            {&GunTexts::Kaliiperi, QT_TRANSLATE_NOOP("karvio::RegistrationPlan", "caliber")}};
        // Each field is reached through a member pointer. Index i doubles as the gunGiven index,
        // so fields must stay in gun, model, caliber order.
        for (std::size_t i = 0; i < 3; ++i) {
            const FixedText<10> &value = row->gun.*(fields[i].field);
            FixedText<10> &target = gun.*(fields[i].field);
            if (row->gunGiven[i] && !(value == target)) {
                // Translates the text marked with QT_TRANSLATE_NOOP above at run time, under the
                // same context as Texts.
                p.changes.append(Texts::tr("%1 %2 %3")
                                     .arg(caption, Texts::tr(fields[i].what),
                                          fromTo(target.text(), value.text())));
                target = value;
            }
        }
    }

    for (const MatchGroup group : {MatchGroup::BBP, MatchGroup::SBP}) {
        const RowValues *row = r.aggregate[aggregateSlot(group)];
        if (!row)
            continue;
        const bool conventional = *row->conventional;
        bool &p1 = group == MatchGroup::BBP ? after.BBPPAggr : after.SBPPAggr;
        bool &c1 = group == MatchGroup::BBP ? after.BBPCAggr : after.SBPCAggr;
        // Skips the group when the record already holds exactly this choice. For example, with
        // BBPPAggr true, BBPCAggr false and a file choice of C, old is "P", the flags become false
        // and true, and the change reads "P → C".
        if (p1 == !conventional && c1 == conventional)
            continue;
        // Conventional counts whenever its flag is set.
        const QString old = choiceText(c1);
        p1 = !conventional;
        c1 = conventional;
        const QString name = QString::fromLatin1(matchGroup(group).name);
        if (isNew)
            p.changes.append(Texts::tr("%1 aggregate %2").arg(name, choiceText(conventional)));
        else
            p.changes.append(
                Texts::tr("%1 aggregate %2").arg(name, fromTo(old, choiceText(conventional))));
    }

    // Unchanged compares whole records, so it results when every value the file gave equals what
    // is stored.
    if (isNew)
        p.action = PlannedCompetitor::Action::New;
    else if (after == before)
        p.action = PlannedCompetitor::Action::Unchanged;
    else
        p.action = PlannedCompetitor::Action::Update;
    return p;
}

} // namespace

QString PlannedCompetitor::description() const
{
    switch (action) {
    case Action::New:
        // The changes of a new competitor are joined with commas and those of an update with
        // semicolons.
        return changes.isEmpty()
                   ? Texts::tr("New competitor")
                   : Texts::tr("New competitor: %1").arg(changes.join(QStringLiteral(", ")));
    case Action::Update:
        return Texts::tr("Update: %1").arg(changes.join(QStringLiteral("; ")));
    case Action::Unchanged:
        break;
    }
    return Texts::tr("No change");
}

int RegistrationPlan::newCount() const
{
    int n = 0;
    for (const PlannedCompetitor &p : competitors)
        n += p.action == PlannedCompetitor::Action::New ? 1 : 0;
    return n;
}

int RegistrationPlan::updatedCount() const
{
    int n = 0;
    for (const PlannedCompetitor &p : competitors)
        n += p.action == PlannedCompetitor::Action::Update ? 1 : 0;
    return n;
}

QString RegistrationPlan::summary() const
{
    const QString withErrors = errorRowCount() == 1
                                   ? Texts::tr("1 row with errors")
                                   : Texts::tr("%1 rows with errors").arg(errorRowCount());
    // For example: "3 new, 1 updated, 1 row with errors".
    return Texts::tr("%1 new, %2 updated, %3").arg(newCount()).arg(updatedCount()).arg(withErrors);
}

RegistrationPlan planRegistrations(const Match &match, const RegistrationTable &table,
                                   const RegistrationProgress &progress)
{
    // Progress is counted in rows of the table, and every row counts whether or not it is
    // accepted.
    const qint64 total = table.rows.size();
    // Often enough for a smooth bar, seldom enough to cost nothing.
    constexpr qint64 ProgressStep = 4096;
    RegistrationPlan plan;
    // Copies the registry and counter now, so applyRegistrations can tell whether the match moved
    // on after planning.
    auto basis = std::make_shared<RegistrationPlan::Basis>();
    basis->registry = match.Kilpailijat;
    basis->counter = match.KilpNumeroLaskuri;
    plan.m_basis = basis;

    // Rows are kept in a list that does not move, since registrations point into it.
    std::vector<RowValues> rows;
    // The reserve for every row keeps push_back from reallocating, which is what keeps the
    // pointers held by Registration valid.
    rows.reserve(static_cast<std::size_t>(table.rows.size()));
    QList<Registration> registrations; // in the order of their first valid row
    QHash<QByteArray, qsizetype> byName;
    qint64 done = 0;
    for (const RegistrationRow &in : table.rows) {
        // Asks every 4096 rows. A false answer returns a plan without a basis, which
        // applyRegistrations refuses.
        if (progress && ++done % ProgressStep == 0 && !progress(done, total))
            return RegistrationPlan();
        QString reason;
        std::optional<RowValues> row = readRow(in, table, &reason);
        if (!row) {
            plan.errors.append({in.row, shownName(in[Column::Name]), reason});
            continue;
        }
        rows.push_back(std::move(*row));
        const RowValues &values = rows.back();
        // byName maps the stored name to its index in registrations. Registrations are kept in the
        // order of their first accepted row, which is also the order in which they claim free
        // slots below.
        auto it = byName.find(values.stored);
        if (it == byName.end()) {
            it = byName.insert(values.stored, registrations.size());
            Registration r;
            r.stored = values.stored;
            r.typedName = values.name;
            registrations.append(r);
        }
        Registration &r = registrations[*it];
        // A conflicting row is refused whole, and nothing it says reaches the competitor.
        if (const QString why = conflict(r, values); !why.isEmpty()) {
            plan.errors.append({values.row, shownName(values.name), why});
            continue;
        }
        merge(r, values);
    }

    // Each new competitor uses one free slot and one number. When either runs out, the
    // registrations that come later in file order get errors instead.
    int free = 0;
    for (const TKilpailija &k : match.Kilpailijat)
        free += k.isFree() ? 1 : 0;
    const std::optional<qint32> nextNumber = match.nextNumber();
    // With no next number, nothing is left. Otherwise the numbers from next up to MaxNumber are
    // counted; for example, when next equals MaxNumber, one is left.
    qint64 numbersLeft = nextNumber ? qint64(Match::MaxNumber) - *nextNumber + 1 : 0;
    for (const Registration &r : registrations) {
        if (r.rows.isEmpty())
            continue; // every row of this name was refused
        const int slot = match.findCompetitor(std::string_view(r.stored.data(), r.stored.size()));
        if (slot == 0) {
            if (free == 0 || numbersLeft == 0) {
                // When both limits are hit, the full-registry message is the one given.
                const QString why = free == 0 ? fullRegistry() : noNumberLeft();
                for (const int row : r.rows)
                    plan.errors.append({row, shownName(r.typedName), why});
                continue;
            }
            --free;
            --numbersLeft;
        }
        plan.competitors.append(planCompetitor(match, r, slot));
    }
    // A stable sort puts the errors in file row order and keeps the order they were found in
    // within a row.
    std::stable_sort(
        plan.errors.begin(), plan.errors.end(),
        [](const RegistrationIssue &a, const RegistrationIssue &b) { return a.row < b.row; });
    return plan;
}

bool applyRegistrations(Match &match, const RegistrationPlan &plan, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    // Both the counter and every record are compared, so any edit to the competitors after
    // planning makes the plan refused rather than applied to other slots.
    if (!plan.m_basis || plan.m_basis->counter != match.KilpNumeroLaskuri ||
        !(plan.m_basis->registry == match.Kilpailijat)) {
        *error =
            Texts::tr("The competitors have changed since the registrations were read; read the "
                      "file again.");
        return false;
    }
    bool changed = false;
    for (const PlannedCompetitor &p : plan.competitors) {
        // An update goes to the slot found at planning time, which the basis check shows still
        // holds the same record.
        int slot = p.slot;
        switch (p.action) {
        case PlannedCompetitor::Action::Unchanged:
            continue;
        case PlannedCompetitor::Action::New:
            // As the new-competitor dialog does: lowest free slot, next number.
            slot = match.createCompetitor(p.typedName, p.club, p.nationality);
            Q_ASSERT(slot != 0); // the plan counted the free slots
            break;
        case PlannedCompetitor::Action::Update:
            break;
        }
        // The registration fields only; hits and shoot-offs stay.
        TKilpailija &k = match.Kilpailijat[slot];
        k.Seura = p.record.Seura;
        k.Maa = p.record.Maa;
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            k.Lajit[d] = p.record.Lajit[d];
            k.Luokka[d] = p.record.Luokka[d];
            k.Aseet[d] = p.record.Aseet[d];
        }
        k.BBPPAggr = p.record.BBPPAggr;
        k.BBPCAggr = p.record.BBPCAggr;
        k.SBPPAggr = p.record.SBPPAggr;
        k.SBPCAggr = p.record.SBPCAggr;
        changed = true;
    }
    // The match is marked changed only when at least one competitor was created or updated.
    if (changed)
        match.markChanged();
    return true;
}

} // namespace karvio
