// The connection settings row: reading the user's file into the fields and
// writing them back.
#include "ui/output/dbsettingspanel.h"

#include "output/dbsettings.h"
#include "ui/common/prompts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvio {

namespace {

// Creates a line edit owned by the parent and gives it an object name so the field can be found by
// name; the name is read as Latin-1.
QLineEdit *makeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// Builds the connection fields in one row, the certificate authority in a second row and the
// overrides note below them. The fields stay empty until reload() fills them, and the panel's own
// code never calls it.
DbSettingsPanel::DbSettingsPanel(Prompts &prompts, QWidget *parent)
    : QWidget(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("DbSettingsPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);

    m_host = makeEdit("HostEdit", this);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("PortEdit"));
    // The port is held to 1..65535, so setValue in reload() clamps a stored value outside that
    // range to the nearest end.
    m_port->setRange(1, 65535);
    m_database = makeEdit("DatabaseEdit", this);
    m_user = makeEdit("UserEdit", this);
    m_password = makeEdit("PasswordEdit", this);
    // The placeholder matches save(), which writes a password only when this field holds text, so
    // an empty field keeps the stored one.
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(tr("(unchanged)"));
    m_save = new QPushButton(tr("Save settings"), this);
    m_save->setObjectName(QStringLiteral("SaveSettingsButton"));
    // Not auto-default, so focusing it never makes it the default button that Enter would press in
    // an enclosing dialog.
    m_save->setAutoDefault(false);

    // Each label is made the buddy of its field, so the label's shortcut focuses the field.
    // Stretch divides the spare width: host takes 3 parts, database, user and password 2 each, and
    // the port keeps its own size.
    const auto add = [&](const QString &caption, QWidget *field, int stretch) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field, stretch);
    };
    add(tr("Host"), m_host, 3);
    add(tr("Port"), m_port, 0);
    add(tr("Database"), m_database, 2);
    add(tr("User"), m_user, 2);
    add(tr("Password"), m_password, 2);
    row->addWidget(m_save);

    // Set, the connection is encrypted and only a server whose certificate
    // this authority signed is accepted.
    auto *tlsRow = new QHBoxLayout;
    outer->addLayout(tlsRow);
    m_sslCa = makeEdit("SslCaEdit", this);
    m_sslCa->setPlaceholderText(tr("(none: the connection is not encrypted)"));
    m_browseCa = new QPushButton(tr("Browse..."), this);
    m_browseCa->setObjectName(QStringLiteral("SslCaBrowseButton"));
    m_browseCa->setAutoDefault(false);
    auto *caLabel = new QLabel(tr("Certificate authority (TLS)"), this);
    caLabel->setBuddy(m_sslCa);
    tlsRow->addWidget(caLabel);
    tlsRow->addWidget(m_sslCa, 1);
    tlsRow->addWidget(m_browseCa);

    m_overrides = new QLabel(this);
    m_overrides->setObjectName(QStringLiteral("OverridesLabel"));
    // Plain text, so a path or variable name containing markup characters is shown as written.
    m_overrides->setTextFormat(Qt::PlainText);
    m_overrides->setWordWrap(true);
    outer->addWidget(m_overrides);

    connect(m_save, &QPushButton::clicked, this, &DbSettingsPanel::save);
    connect(m_browseCa, &QPushButton::clicked, this, &DbSettingsPanel::browseCa);
}

// The field's current text is offered as the starting file. An empty result, as from a cancelled
// dialog, leaves the field unchanged. A chosen path is shown with native separators, which save()
// converts back.
void DbSettingsPanel::browseCa()
{
    FileDialogOptions options{tr("Certificate Authority of the Database Server"),
                              tr("Certificates (*.pem *.crt *.cer);;All files (*)"), QString()};
    options.proposedFile = m_sslCa->text().trimmed();
    const QString path = m_prompts.openPath(this, options);
    if (!path.isEmpty())
        m_sslCa->setText(QDir::toNativeSeparators(path));
}

// Creates the user file from the default candidates when needed, then reads it. If either step
// fails, the error is not shown and the fields show a default-constructed DbSettings.
void DbSettingsPanel::reload()
{
    const QString path = DbSettings::userFilePath();
    DbSettings file;
    QString error;
    if (DbSettings::ensureUserFile(path, DbSettings::defaultFileCandidates(), &error))
        DbSettings::readFile(path, &file, &error);
    m_host->setText(file.host);
    m_port->setValue(file.port);
    m_database->setText(file.database);
    m_user->setText(file.user);
    m_sslCa->setText(QDir::toNativeSeparators(file.sslCa));
    m_password->clear(); // never shown back
    // Environment variables named here take precedence over the file, so the note warns that the
    // shown values may not be the ones in use; several names are joined with ", ".
    const QStringList overriding =
        DbSettings::overridingVariables(QProcessEnvironment::systemEnvironment());
    m_overrides->setText(
        overriding.isEmpty()
            ? tr("Stored in %1.").arg(QDir::toNativeSeparators(path))
            : tr("Stored in %1. Set in the environment, %2 override these settings.")
                  .arg(QDir::toNativeSeparators(path), overriding.join(QStringLiteral(", "))));
}

// Starts from the stored file so that settings with no field here keep their values, then
// overwrites every shown field. After a successful write it clears the password, reloads so the
// overrides note is current, and emits saved(). After a failure the error is shown and the fields
// keep their text.
bool DbSettingsPanel::save()
{
    const QString path = DbSettings::userFilePath();
    DbSettings settings;
    QString error;
    if (!DbSettings::ensureUserFile(path, DbSettings::defaultFileCandidates(), &error) ||
        !DbSettings::readFile(path, &settings, &error)) {
        // No readable file to start from: write the fields into a new one.
        settings = DbSettings();
    }
    // Text fields are trimmed before storing, but the password is not, since spaces may be part of
    // it.
    settings.host = m_host->text().trimmed();
    settings.port = m_port->value();
    settings.database = m_database->text().trimmed();
    settings.user = m_user->text().trimmed();
    // Stored with forward slashes, the reverse of the native form that reload() and browseCa()
    // display.
    settings.sslCa = QDir::fromNativeSeparators(m_sslCa->text().trimmed());
    // newPassword also tells writeFile whether the password in settings is new or only the one
    // read back from the file.
    const bool newPassword = !m_password->text().isEmpty();
    if (newPassword)
        settings.password = m_password->text();
    if (!settings.writeFile(path, newPassword, &error)) {
        m_prompts.error(this, error);
        return false;
    }
    m_password->clear();
    reload();
    Q_EMIT saved();
    return true;
}

} // namespace karvio
