// SharedMatchDialog: the connection to the shared-match server, asked
// before a match is shared or opened. It shows where the Database window's
// settings point, asks for the password (kept in memory for this run unless
// "Remember the password" is ticked) and, to share, the name the match gets
// on the server; to open, it lists the server's shared matches (read on a
// worker thread, never on the window's) and the official picks one.
#pragma once

#include "output/dbsettings.h"
#include "shared/sharedcatalog.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace karvio {

class SharedMatchDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Share, Open };

    // `settings`: the Database window's; `password`: one typed earlier in
    // this run, or empty.
    SharedMatchDialog(Mode mode, const DbSettings &settings, const QString &password,
                      QWidget *parent = nullptr);

    void setProposedName(const QString &name);
    // The settings with the password typed here (or the stored one).
    DbSettings settings() const;
    bool rememberPassword() const;
    // Share: the name asked for. Open: the match picked.
    QString matchName() const;

    QLineEdit *passwordBox() const { return m_password; }
    QPushButton *listButton() const { return m_list; }
    QTableWidget *matchTable() const { return m_table; }
    QCheckBox *rememberBox() const { return m_remember; }

public Q_SLOTS:
    // Reads the server's shared matches on a worker thread; the table follows.
    void listMatches();

Q_SIGNALS:
    void listed(bool ok);

private:
    void showList(bool ok, const QString &error, const std::vector<SharedMatchSummary> &matches);
    void updateButtons();

    Mode m_mode;
    DbSettings m_settings;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_list = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_status = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    int m_listing = 0;
};

} // namespace karvio
