// RegistrationPlan: what importing a registration file would do to a match,
// worked out before anything changes — each competitor new, updated or
// unchanged, each row that cannot be imported with its reason — and the one
// step that applies it.
#pragma once

#include "model/records.h"
#include "model/registrationfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace karvio {

class Match;

// A row that cannot be imported, or a value that will not be stored exactly.
struct RegistrationIssue {
    int row = 0;  // the spreadsheet row
    QString name; // the name the row gives, as a message quotes it (printable, cut when long)
    QString text; // the reason; the values it quotes are printable too
};

struct PlannedCompetitor {
    enum class Action { New, Update, Unchanged };

    Action action = Action::New;
    QString name;      // the stored name, as the lists will show it
    QString typedName; // the name as the file gives it (what a new one is created with)
    QString club;      // the typed club and nationality of a new competitor
    QString nationality;
    int slot = 0;    // the existing competitor's slot; 0 for a new one
    QList<int> rows; // the rows that are imported for this competitor
    // The record's registration after the import: name, club, nationality,
    // disciplines, classes, guns and aggregate choices. Results are not part
    // of a plan.
    TKilpailija record;
    QStringList changes; // what will happen, one short text per change
    QList<RegistrationIssue> warnings;

    // The line the preview shows: "New: BBPR A, BBPC B" and the like.
    QString description() const;
};

// Told how many rows of the table have been planned; returning false stops.
using RegistrationProgress = std::function<bool(qint64 done, qint64 total)>;

class RegistrationPlan
{
public:
    QList<PlannedCompetitor> competitors; // in the order of their first imported row
    QList<RegistrationIssue> errors;      // in row order

    int newCount() const;
    int updatedCount() const;
    int errorRowCount() const { return static_cast<int>(errors.size()); }
    // "42 new, 7 updated, 3 rows with errors"
    QString summary() const;
    // True when applying would change the match.
    bool changesMatch() const { return newCount() + updatedCount() > 0; }

private:
    friend RegistrationPlan planRegistrations(const Match &, const RegistrationTable &,
                                              const RegistrationProgress &);
    friend bool applyRegistrations(Match &, const RegistrationPlan &, QString *);
    // The registry and counter the plan was made against.
    struct Basis;
    std::shared_ptr<const Basis> m_basis;
};

// Classifies every row of the table against the match; changes nothing.
// When `progress` stops it, the plan is empty and cannot be applied.
RegistrationPlan planRegistrations(const Match &match, const RegistrationTable &table,
                                   const RegistrationProgress &progress = {});

// Applies the plan's valid rows in one step: new competitors are created in
// plan order as the new-competitor dialog creates them (lowest free slot,
// next number), existing ones gain disciplines and change class, gun,
// club or nationality; hits and shoot-offs stay as they are. Sets the
// unsaved-changes flag when something changed. Refuses (false, nothing
// changed) a plan made against another state of the registry.
bool applyRegistrations(Match &match, const RegistrationPlan &plan, QString *error);

} // namespace karvio
