// TDatabase: the "Export to database" window. Connects to the results
// database, shows the check query's rows, and sends the ticked discipline
// groups with "Send Results" on a thread of its own, with progress and
// Cancel; optionally replaces this match's earlier rows and publishes by
// itself after each change of the results. Holds the connection settings
// row. Created once; its ticks, memo and connection stay as they are
// between showings.
#pragma once

#include "output/uploader.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace karvio {

class AutoPublisher;
class DbSettingsPanel;
class UploadJob;

class TDatabase : public QDialog
{
    Q_OBJECT

public:
    explicit TDatabase(AppContext &context, QWidget *parent = nullptr);
    ~TDatabase() override;

    bool isConnected() const { return m_uploader.isOpen(); }
    QString connectionName() const { return m_uploader.connectionName(); }
    // An upload runs (started by "Send Results" or automatically).
    bool isUploading() const;
    AutoPublisher *autoPublisher() const { return m_autoPublisher; }

public Q_SLOTS:
    void ConnectButton1Click();
    void DisconnectButtonClick();
    void LahetysButtonClick();
    void CancelButtonClick();
    // A recomputation has run: with automatic publishing on, the ticked
    // groups are sent again when their rows changed.
    void resultsRecomputed();
    void reject() override;

Q_SIGNALS:
    // The outcome of the last publish, automatic or not, with its time: for
    // the main window's status line.
    void publishStatusChanged(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showStatus(const QString &text);
    void clearGrid();
    void setConnected(bool connected);
    void updateControls();
    UploadGroups tickedGroups() const;
    bool startJob(UploadRequest request, bool automatic);
    void showProgress(int sent, int total);
    void jobFinished();
    void publishAutomatically();
    bool mayClose();

    AppContext &m_context;
    Uploader m_uploader;
    QSqlQueryModel *m_model = nullptr;
    QTableView *m_DBGrid1 = nullptr;
    QPlainTextEdit *m_Memo1 = nullptr;
    QPushButton *m_ConnectButton1 = nullptr;
    QPushButton *m_DisconnectButton = nullptr;
    QPushButton *m_LahetysButton = nullptr;
    QPushButton *m_CancelButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QCheckBox *m_replace = nullptr;
    QCheckBox *m_autoPublish = nullptr;
    QLabel *m_status = nullptr;
    DbSettingsPanel *m_settingsPanel = nullptr;
    AutoPublisher *m_autoPublisher = nullptr;
    bool m_connected = false;
    std::unique_ptr<UploadJob> m_job;
    bool m_jobIsAutomatic = false;
    int m_dotsShown = 0;
    // The rows of the last automatic upload that arrived.
    std::vector<UploadRow> m_autoPublishedRows;
    // In MatchGroup order: BBP, SBP, FP, SBR, BBR.
    std::array<QCheckBox *, MatchGroupCount> m_groupChecks{};
};

} // namespace karvio
