// DbSettingsPanel: the connection settings row of the database window:
// host, port, database, user and a masked password that is never shown
// back (left empty, the stored one stays); below them the certificate
// authority file that pins the server's TLS certificate, with a browse
// button. Saves into the user's owner-only
// settings file and names the environment variables that override it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace karvio {

class Prompts;

class DbSettingsPanel : public QWidget
{
    Q_OBJECT

public:
    DbSettingsPanel(Prompts &prompts, QWidget *parent = nullptr);

    // Shows the file's settings (the password field stays empty).
    void reload();
    // Writes the fields into the file; false with the message shown.
    bool save();

private:
    void browseCa();

Q_SIGNALS:
    void saved();

private:
    Prompts &m_prompts;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_sslCa = nullptr;
    QPushButton *m_browseCa = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_overrides = nullptr;
};

} // namespace karvio
