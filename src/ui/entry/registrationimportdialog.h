// RegistrationImportDialog: the preview of a registration import. Shows the
// counts, a line per competitor with what will happen (warnings beneath it)
// and every row that cannot be imported with its reason; "Import" applies
// the plan in one step, "Cancel" leaves the match alone. Also the flows
// behind "Import registrations…" and "Export registrations…".
#pragma once

#include "model/registrationplan.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace karvio {

class Match;
class Prompts;

class RegistrationImportDialog : public QDialog
{
    Q_OBJECT

public:
    RegistrationImportDialog(Match &match, Prompts &prompts, QWidget *parent = nullptr);

    // Shows the plan; `source` says where the rows came from.
    void setPlan(const RegistrationPlan &plan, const QString &source);
    const RegistrationPlan &plan() const { return m_plan; }

    QLabel *counts() const { return m_counts; }
    QTreeWidget *lines() const { return m_lines; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *cancelButton() const { return m_cancel; }

    // File dialog, read, preview and import. True when the match changed;
    // the caller then refills the pick lists and recomputes. `done` gets a
    // line saying what was imported, for the status line.
    static bool importFromFile(Match &match, Prompts &prompts, QWidget *parent,
                               QString *done = nullptr);
    // The same for a known file, without the file dialog. A large file shows
    // its reading and planning in a progress dialog ("ReadProgress") whose
    // "Cancel" stops the import before the preview.
    static bool importFile(Match &match, Prompts &prompts, const QString &path, QWidget *parent,
                           QString *done = nullptr);
    // File dialog, then the registry written as a registration file. True
    // when written; `done` then says what and where.
    static bool exportToFile(const Match &match, Prompts &prompts, QWidget *parent,
                             QString *done = nullptr);

public Q_SLOTS:
    void importClick();
    void cancelClick();

private:
    Match &m_match;
    Prompts &m_prompts;
    RegistrationPlan m_plan;
    QLabel *m_counts = nullptr;
    QLabel *m_source = nullptr;
    QTreeWidget *m_lines = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace karvio
