// The registration import preview and the import and export flows (see
// registrationimportdialog.h).
#include "ui/entry/registrationimportdialog.h"

#include "model/match.h"
#include "model/registrationfile.h"
#include "ui/common/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace karvio {

namespace {

// From this size on (some 10 000 rows) an import shows its progress; a
// smaller file is read and planned before a bar could say anything.
constexpr qint64 ProgressFromSize = 512 * 1024;
// The steps of each half of the progress bar.
constexpr int ProgressSteps = 1000;

// These are the text colours of the preview lines. A competitor line with any other action gets an
// invalid QColor, and addLine then leaves it in the tree's own colour.
const QColor ErrorColor(170, 0, 0);
const QColor WarningColor(140, 90, 0);
const QColor NewColor(0, 110, 0);
const QColor UnchangedColor(110, 110, 110);

// Rows 2, 3, 4 and 7 as "2–4, 7".
QString rowsText(const QList<int> &rows)
{
    QStringList parts;
    // Expects the rows sorted ascending. For 2, 3, 4, 7: starting from i=0, j climbs to index 2
    // while each next row is one more, giving "2–4"; then i=3 gives "7". An empty list gives an
    // empty string.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        parts.append(j == i ? QString::number(rows[i])
                            : QStringLiteral("%1–%2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QTreeWidgetItem *addLine(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &rows,
                         const QString &name, const QString &text, const QColor &color)
{
    const QStringList cells{rows, name, text};
    // A null parent makes a top-level line; otherwise the line sits beneath a competitor line.
    auto *item = parent ? new QTreeWidgetItem(parent, cells) : new QTreeWidgetItem(tree, cells);
    // The full text is also set as a tooltip, since the last column may cut it short.
    item->setToolTip(2, text);
    if (color.isValid()) {
        for (int c = 0; c < 3; ++c)
            item->setForeground(c, color);
    }
    return item;
}

QString describeSource(const QString &path, const RegistrationTable &table)
{
    // A tab is named in words, and any other separator is shown quoted, e.g. ';' as "';'".
    const QString separator = table.separator == QLatin1Char('\t')
                                  ? RegistrationImportDialog::tr("tabs")
                                  : QStringLiteral("'%1'").arg(table.separator);
    return RegistrationImportDialog::tr("%1: %2 rows, read as %3 with %4 between cells")
        .arg(QFileInfo(path).fileName())
        .arg(table.rows.size())
        .arg(table.encoding, separator);
}

} // namespace

// The dialog keeps references to the match and the prompts, so both must outlive it.
RegistrationImportDialog::RegistrationImportDialog(Match &match, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_match(match), m_prompts(prompts)
{
    setObjectName(QStringLiteral("RegistrationImport"));
    setWindowTitle(tr("Import registrations"));

    auto *column = new QVBoxLayout(this);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("Counts"));
    QFont bold = m_counts->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_counts->setFont(bold);
    column->addWidget(m_counts);
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("Source"));
    column->addWidget(m_source);

    m_lines = new QTreeWidget(this);
    m_lines->setObjectName(QStringLiteral("Lines"));
    m_lines->setHeaderLabels({tr("Row"), tr("Name"), tr("What will happen")});
    m_lines->setRootIsDecorated(false);
    m_lines->setItemsExpandable(false);
    m_lines->setUniformRowHeights(true);
    m_lines->setAlternatingRowColors(true);
    m_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lines->header()->setStretchLastSection(true);
    m_lines->setColumnWidth(0, 70);
    m_lines->setColumnWidth(1, 190);
    column->addWidget(m_lines, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_import = new QPushButton(tr("Import"), this);
    m_import->setObjectName(QStringLiteral("Import"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    // Enter must not import by accident: the import is one deliberate click.
    m_import->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, &RegistrationImportDialog::importClick);
    connect(m_cancel, &QPushButton::clicked, this, &RegistrationImportDialog::cancelClick);
    resize(820, 520);
}

void RegistrationImportDialog::setPlan(const RegistrationPlan &plan, const QString &source)
{
    m_plan = plan;
    QString counts = plan.summary();
    // The note is added only when something will still be imported; otherwise the Import button is
    // off anyway.
    if (plan.errorRowCount() > 0 && plan.changesMatch())
        counts += tr(" (rows with errors are left out)");
    m_counts->setText(counts);
    m_source->setText(source);

    // Cleared first, so that a second setPlan replaces the lines instead of adding to them.
    m_lines->clear();
    // The rows that need the official's attention first.
    for (const RegistrationIssue &e : plan.errors)
        addLine(m_lines, nullptr, QString::number(e.row), e.name,
                tr("Cannot be imported: %1").arg(e.text), ErrorColor);
    for (const PlannedCompetitor &p : plan.competitors) {
        QColor color;
        if (p.action == PlannedCompetitor::Action::New)
            color = NewColor;
        else if (p.action == PlannedCompetitor::Action::Unchanged)
            color = UnchangedColor;
        QTreeWidgetItem *item =
            addLine(m_lines, nullptr, rowsText(p.rows), p.name, p.description(), color);
        for (const RegistrationIssue &w : p.warnings)
            addLine(m_lines, item, QString::number(w.row), QString(), tr("Warning: %1").arg(w.text),
                    WarningColor);
    }
    // Items cannot be expanded by the user, so every warning beneath its competitor line is opened
    // here once.
    m_lines->expandAll();
    // Import is enabled only for a plan that changes the match.
    m_import->setEnabled(plan.changesMatch());
}

void RegistrationImportDialog::importClick()
{
    QString error;
    // A failed apply shows its message and rejects the dialog, so importFile returns false.
    if (!applyRegistrations(m_match, m_plan, &error)) {
        m_prompts.error(this, error);
        reject();
        return;
    }
    accept();
}

void RegistrationImportDialog::cancelClick()
{
    reject();
}

bool RegistrationImportDialog::importFromFile(Match &match, Prompts &prompts, QWidget *parent,
                                              QString *done)
{
    const QString path = prompts.openPath(parent, {tr("Import registrations"),
                                                   tr("Registrations (*.csv *.txt);;All files (*)"),
                                                   QStringLiteral("csv")});
    // An empty path is the user's cancel: no message is shown, and the result is false.
    if (path.isEmpty())
        return false;
    return importFile(match, prompts, path, parent, done);
}

bool RegistrationImportDialog::importFile(Match &match, Prompts &prompts, const QString &path,
                                          QWidget *parent, QString *done)
{
    // A large file takes seconds to read and plan: a bar shows how far it
    // has come, the reading first and the planning second, with a way out.
    std::unique_ptr<QProgressDialog> progress;
    // A missing file has size 0 and so gets no bar.
    if (QFileInfo(path).size() >= ProgressFromSize) {
        // The range covers both halves: reading moves the bar from 0 to 1000, and planning moves
        // it from 1000 to 2000.
        progress =
            std::make_unique<QProgressDialog>(tr("Reading %1…").arg(QFileInfo(path).fileName()),
                                              tr("Cancel"), 0, 2 * ProgressSteps, parent);
        progress->setObjectName(QStringLiteral("ReadProgress"));
        progress->setWindowTitle(tr("Import registrations"));
        progress->setWindowModality(Qt::WindowModal);
        // Auto reset is off, so reaching the maximum at the end of planning does not reset the bar
        // before it is taken away.
        progress->setAutoReset(false);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }
    // Each half of the bar as a part done of its whole.
    const auto stage = [&progress](int offset) -> std::function<bool(qint64, qint64)> {
        // Without a bar, each stage gets an empty function, so reading and planning run with no
        // callback. The callbacks hold `progress` by reference and are used only while it lives in
        // this function.
        if (!progress)
            return {};
        return [&progress, offset](qint64 done, qint64 total) {
            // A total of 0 counts as the half being done. Example: done 3 of total 4 in the
            // planning half gives 3*1000/4 = 750, so the bar shows 1750 of 2000.
            const qint64 steps = total > 0 ? done * ProgressSteps / total : ProgressSteps;
            progress->setValue(offset + static_cast<int>(steps));
            // The callback returns false once Cancel has been clicked.
            return !progress->wasCanceled();
        };
    };

    RegistrationTable table;
    QString error;
    if (!RegistrationFile::read(path, &table, &error, stage(0))) {
        // A read stopped by Cancel ends quietly; only other failures show the error.
        if (!(progress && progress->wasCanceled()))
            prompts.error(parent, error);
        return false;
    }
    if (progress)
        progress->setLabelText(tr("Checking %1 rows…").arg(table.rows.size()));
    const RegistrationPlan plan = planRegistrations(match, table, stage(ProgressSteps));
    if (progress) {
        // Cancel is read before the bar is destroyed, and the bar is gone before the preview
        // opens. A cancel during planning drops the plan.
        const bool cancelled = progress->wasCanceled();
        progress.reset();
        if (cancelled)
            return false;
    }
    // The preview is built on the stack. Closing it by Cancel or by the window leaves the match
    // unapplied, and only an accepted preview counts as imported.
    RegistrationImportDialog dialog(match, prompts, parent);
    dialog.setPlan(plan, describeSource(path, table));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The status line is filled only after an accepted import.
    if (done)
        *done = tr("Imported registrations from %1: %2")
                    .arg(QFileInfo(path).fileName(), plan.summary());
    return true;
}

bool RegistrationImportDialog::exportToFile(const Match &match, Prompts &prompts, QWidget *parent,
                                            QString *done)
{
    const QString path = prompts.savePath(
        parent, {tr("Export registrations"), tr("Registrations (*.csv)"), QStringLiteral("csv")});
    // A cancelled save dialog writes nothing and returns false.
    if (path.isEmpty())
        return false;
    QString error;
    if (!RegistrationFile::write(match, path, &error)) {
        prompts.error(parent, error);
        return false;
    }
    if (done) {
        int competitors = 0;
        // Counts the occupied slots 1 to MaxCompetitors; slot 0 is not looked at. The count serves
        // only the status line.
        for (int slot = 1; slot <= Match::MaxCompetitors; ++slot)
            competitors += match.Kilpailijat[slot].isFree() ? 0 : 1;
        *done = tr("Exported %1 competitors' registrations to %2")
                    .arg(competitors)
                    .arg(QDir::toNativeSeparators(path));
    }
    return true;
}

} // namespace karvio
