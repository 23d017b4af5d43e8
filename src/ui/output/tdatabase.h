// TDatabase: the "Export to database" window. Connects to the results
// database, shows the check query's rows, and sends the ticked discipline
// groups with "Send Results". Created once; its ticks, memo and connection
// stay as they are between showings.
#pragma once

#include "output/uploader.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace karvio
{

class TDatabase : public QDialog
{
    Q_OBJECT

public:
    explicit TDatabase(AppContext &context, QWidget *parent = nullptr);
    ~TDatabase() override;

    bool isConnected() const { return m_uploader.isOpen(); }
    QString connectionName() const { return m_uploader.connectionName(); }

public Q_SLOTS:
    void ConnectButton1Click();
    void DisconnectButtonClick();
    void LahetysButtonClick();

private:
    void clearGrid();
    void setConnected(bool connected);
    UploadGroups tickedGroups() const;

    AppContext &m_context;
    Uploader m_uploader;
    QSqlQueryModel *m_model = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QPlainTextEdit *m_Memo1 = nullptr;
    QPushButton *m_ConnectButton1 = nullptr;
    QPushButton *m_DisconnectButton = nullptr;
    QPushButton *m_LahetysButton = nullptr;
    // In MatchGroup order: BBP, SBP, FP, SBR, BBR.
    std::array<QCheckBox *, MatchGroupCount> m_groupChecks{};
};

} // namespace karvio
