/*
 * Collects what is needed to share or open a shared match. The server and database are shown fixed
 * and the password is typed, with a name as well in Share mode. In Open mode a table lists the
 * server's shared matches, read on a worker thread. settings() and matchName() give the result
 * after exec, and OK is enabled only while matchName() is not empty. Each listing carries a
 * ticket, so only the latest one fills the table.
 */
#include "ui/shared/sharedmatchdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace karvio {

SharedMatchDialog::SharedMatchDialog(Mode mode, const DbSettings &settings, const QString &password,
                                     QWidget *parent)
    : QDialog(parent), m_mode(mode), m_settings(settings)
{
    setObjectName(mode == Mode::Share ? QStringLiteral("ShareMatchDialog")
                                      : QStringLiteral("OpenSharedDialog"));
    setWindowTitle(mode == Mode::Share ? tr("Share match on server") : tr("Open shared match"));
    // A password from this run wins over the stored one.
    if (!password.isEmpty())
        m_settings.password = password;

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Shows user@host:port; the port is filled by a second arg.
    auto *server = new QLabel(
        QStringLiteral("%1@%2:%3").arg(settings.user, settings.host).arg(settings.port), this);
    server->setObjectName(QStringLiteral("ServerLabel"));
    form->addRow(tr("Server:"), server);
    form->addRow(tr("Shared-match database:"), new QLabel(settings.sharedDatabase, this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("PasswordBox"));
    m_password->setEchoMode(QLineEdit::Password);
    // With a password known, an empty box keeps it, and the placeholder says so.
    if (!m_settings.password.isEmpty())
        m_password->setPlaceholderText(tr("(as before)"));
    form->addRow(tr("Password:"), m_password);
    m_remember = new QCheckBox(tr("Remember the password on this PC"), this);
    m_remember->setObjectName(QStringLiteral("RememberBox"));
    form->addRow(QString(), m_remember);
    if (mode == Mode::Share) {
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("SharedNameBox"));
        // At most 48 characters; each change re-checks the OK button.
        m_name->setMaxLength(48);
        form->addRow(tr("Name on the server:"), m_name);
        connect(m_name, &QLineEdit::textChanged, this, &SharedMatchDialog::updateButtons);
    }
    layout->addLayout(form);

    if (mode == Mode::Open) {
        m_list = new QPushButton(tr("List the shared matches"), this);
        m_list->setObjectName(QStringLiteral("ListButton"));
        // Not auto-default, so Enter goes to OK rather than listing again when this button has
        // focus.
        m_list->setAutoDefault(false);
        connect(m_list, &QPushButton::clicked, this, &SharedMatchDialog::listMatches);
        layout->addWidget(m_list, 0, Qt::AlignLeft);
        m_table = new QTableWidget(0, 5, this);
        m_table->setObjectName(QStringLiteral("SharedMatchTable"));
        m_table->setHorizontalHeaderLabels(
            {tr("Name"), tr("Place"), tr("Dates"), tr("Competitors"), tr("Last change")});
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->verticalHeader()->hide();
        m_table->horizontalHeader()->setStretchLastSection(true);
        connect(m_table, &QTableWidget::itemSelectionChanged, this,
                &SharedMatchDialog::updateButtons);
        // A double click accepts only when the row yields a name.
        connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
            if (!matchName().isEmpty())
                accept();
        });
        layout->addWidget(m_table, 1);
        resize(720, 420);
    }
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)
        ->setText(mode == Mode::Share ? tr("Share") : tr("Open"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // Run once here so OK starts disabled when there is no name yet.
    updateButtons();
}

void SharedMatchDialog::setProposedName(const QString &name)
{
    if (m_name)
        m_name->setText(name);
}

DbSettings SharedMatchDialog::settings() const
{
    DbSettings settings = m_settings;
    // An empty box keeps the password the dialog started with.
    if (!m_password->text().isEmpty())
        settings.password = m_password->text();
    return settings;
}

bool SharedMatchDialog::rememberPassword() const
{
    return m_remember->isChecked();
}

QString SharedMatchDialog::matchName() const
{
    // Share mode gives the typed name without surrounding spaces; Open mode gives column 0 of the
    // selected row, or empty with nothing selected.
    if (m_name)
        return m_name->text().trimmed();
    const QList<QTableWidgetItem *> picked = m_table->selectedItems();
    if (picked.isEmpty())
        return {};
    const QTableWidgetItem *name = m_table->item(picked.first()->row(), 0);
    return name ? name->text() : QString();
}

void SharedMatchDialog::updateButtons()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!matchName().isEmpty());
}

void SharedMatchDialog::listMatches()
{
    const DbSettings settings = this->settings();
    // Raising the counter makes any listing still running stale: its result is dropped when it
    // comes back.
    const int ticket = ++m_listing;
    // Uses the list button and table, which exist only in Open mode.
    m_list->setEnabled(false);
    m_status->setText(tr("Reading the shared matches on %1…").arg(settings.host));
    QPointer<SharedMatchDialog> self(this);
    // The settings are copied into the worker, so the dialog may close before it ends; self is
    // checked back on the GUI thread.
    QThread *worker = QThread::create([self, settings, ticket] {
        auto matches = std::make_shared<std::vector<SharedMatchSummary>>();
        QString error;
        const bool ok = listSharedMatches(settings, matches.get(), &error);
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, error, matches, ticket] {
                // Shown only if the dialog still exists and no later listing has started.
                if (self && self->m_listing == ticket)
                    self->showList(ok, error, *matches);
            },
            Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void SharedMatchDialog::showList(bool ok, const QString &error,
                                 const std::vector<SharedMatchSummary> &matches)
{
    m_list->setEnabled(true);
    // Old rows go first, also when the listing failed.
    m_table->setRowCount(0);
    if (!ok) {
        m_status->setText(error);
        Q_EMIT listed(false);
        return;
    }
    const QLocale locale;
    m_table->setRowCount(static_cast<int>(matches.size()));
    for (int row = 0; row < static_cast<int>(matches.size()); ++row) {
        const SharedMatchSummary &m = matches[static_cast<std::size_t>(row)];
        QString dates = locale.toString(m.firstDay, QLocale::ShortFormat);
        // A range only when the last day is valid and differs from the first; a one-day match
        // shows one date.
        if (m.lastDay.isValid() && m.lastDay != m.firstDay)
            dates += QStringLiteral(" – ") + locale.toString(m.lastDay, QLocale::ShortFormat);
        QString changed = locale.toString(m.lastChange.toLocalTime(), QLocale::ShortFormat);
        // Who made the last change, when known, follows in brackets.
        if (!m.lastChangeBy.isEmpty())
            changed += QStringLiteral(" (%1)").arg(m.lastChangeBy);
        const QStringList cells{m.name, m.place, dates, QString::number(m.competitors), changed};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    m_table->resizeColumnsToContents();
    // %n picks the plural form from the count.
    m_status->setText(matches.empty()
                          ? tr("No match is shared on this server yet.")
                          : tr("%n shared match(es).", nullptr, static_cast<int>(matches.size())));
    // Selecting the first row enables OK through itemSelectionChanged.
    if (!matches.empty())
        m_table->selectRow(0);
    Q_EMIT listed(true);
}

} // namespace karvio
