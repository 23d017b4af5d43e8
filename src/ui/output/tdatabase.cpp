// The database window: its controls, the connect and disconnect buttons,
// "Send Results" with its upload thread, progress and Cancel, the connection
// settings row and automatic publishing.
#include "ui/output/tdatabase.h"

#include "model/match.h"
#include "output/dbsettings.h"
#include "output/uploadjob.h"
#include "ui/common/prompts.h"
#include "ui/output/autopublish.h"
#include "ui/output/dbsettingspanel.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QTime>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace karvio {

namespace {

// The check boxes of the panel, in the order they are shown.
struct GroupCheck {
    MatchGroup group;
    const char *objectName;
    const char *caption;
};
// Gives the display order of the checks, one entry for each of the MatchGroupCount groups. The
// constructor files each check by its group's index, so this order need not follow the enum.
constexpr std::array<GroupCheck, MatchGroupCount> GroupChecks{{
    {MatchGroup::FP, "FPCheckBox1", "FP"},
    {MatchGroup::BBP, "BBPCheckBox1", "BBP"},
    {MatchGroup::SBP, "SBPCheckBox1", "SBP"},
    {MatchGroup::SBR, "SBRCheckBox1", "SBR"},
    {MatchGroup::BBR, "BBRCheckBox1", "BBR"},
}};

const QString ContactAddress = QStringLiteral("tulospalvelu@karvio.invalid");

// Plain text with no wrapping, so each instruction stays on one line as written.
QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    return label;
}

// Not auto-default, so focusing a button never makes it the default button that Enter would press
// in the dialog.
QPushButton *makeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Lays out, from top to bottom: the settings panel, the grid of check rows, the memo beside the
// buttons and group checks, the sending row, the status line and the instructions. It then wires
// the buttons and the automatic publisher and starts disconnected.
TDatabase::TDatabase(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TDatabase"));
    setWindowTitle(tr("Export to database"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Taller than the check grid and memo alone: the settings and sending rows come on top.
    resize(795, 540);

    auto *layout = new QVBoxLayout(this);

    m_settingsPanel = new DbSettingsPanel(m_context.prompts, this);
    layout->addWidget(m_settingsPanel);

    // The grid is read-only and shows the check rows the uploader puts into this model after
    // connecting.
    m_model = new QSqlQueryModel(this);
    m_DBGrid1 = new QTableView(this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setModel(m_model);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    m_DBGrid1->verticalHeader()->hide();
    layout->addWidget(m_DBGrid1, 1);

    auto *middle = new QHBoxLayout;
    layout->addLayout(middle);

    m_Memo1 = new QPlainTextEdit(this);
    m_Memo1->setObjectName(QStringLiteral("Memo1"));
    m_Memo1->setPlainText(QStringLiteral("Memo1"));
    m_Memo1->setReadOnly(true);
    m_Memo1->setFixedHeight(110);
    middle->addWidget(m_Memo1, 1);

    auto *buttons = new QVBoxLayout;
    m_ConnectButton1 = makeButton("ConnectButton1", tr("Connnect"), this);
    m_DisconnectButton = makeButton("DisconnectButton", tr("Disconnect"), this);
    m_LahetysButton = makeButton("LahetysButton", tr("Send Results"), this);
    buttons->addWidget(m_ConnectButton1);
    buttons->addWidget(m_DisconnectButton);
    buttons->addWidget(m_LahetysButton);
    m_CancelButton = makeButton("CancelButton", tr("Cancel"), this);
    buttons->addWidget(m_CancelButton);
    buttons->addStretch(1);
    middle->addLayout(buttons);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *checks = new QVBoxLayout(panel);
    for (const GroupCheck &g : GroupChecks) {
        auto *check = new QCheckBox(QString::fromLatin1(g.caption), panel);
        check->setObjectName(QString::fromLatin1(g.objectName));
        checks->addWidget(check);
        // Storing by group index lets tickedGroups() walk indices 0..MatchGroupCount-1 and cast
        // each back to its group.
        m_groupChecks[static_cast<std::size_t>(index(g.group))] = check;
    }
    middle->addWidget(panel);

    auto *sending = new QHBoxLayout;
    layout->addLayout(sending);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("UploadProgress"));
    // A range of 0..1 rather than 0..0, because QProgressBar shows a busy indicator when minimum
    // and maximum are both 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(tr("%v / %m rows"));
    sending->addWidget(m_progress, 1);
    m_replace = new QCheckBox(tr("Replace this match's earlier rows"), this);
    m_replace->setObjectName(QStringLiteral("ReplaceCheckBox"));
    sending->addWidget(m_replace);
    m_autoPublish = new QCheckBox(tr("Publish automatically"), this);
    m_autoPublish->setObjectName(QStringLiteral("AutoPublishCheckBox"));
    sending->addWidget(m_autoPublish);
    m_status = makeLabel("PublishStatusLabel", QString(), this);
    layout->addWidget(m_status);
    m_autoPublisher = new AutoPublisher(this);

    layout->addWidget(
        makeLabel("Label1",
                  tr("This module is at experimental state, its used to send results to online "
                     "database to show live statistics at Vareka pages."),
                  this));
    layout->addWidget(
        makeLabel("Label2",
                  tr("Ohjeet: Paina ensin \"Connect\" nappia ja odota että ylempään ruutuun "
                     "tupsahtaa jotain tuloksia (jotain räpellyksiä siihen pitäisi tulla)."),
                  this));
    layout->addWidget(makeLabel("Label3",
                                tr("Sitten ruksaa lajit joiden tulokset haluat "
                                   "lähettää ja paina \"Send Results nappia\""),
                                this));
    layout->addWidget(makeLabel(
        "Label4", tr("Odottele että ylläolevaan kenttään tulee ilmoitus siirron onnistumisesta."),
        this));
    layout->addWidget(makeLabel(
        "Label5", tr("Siirron jälkeen paina \"Disconnect\" ja voit laittaa tämän ruudun kiinni."),
        this));
    layout->addWidget(makeLabel("Label6",
                                tr("Jos siirron aikana tulee virheilmoitus niin lähetä "
                                   "tulostiedostot(4kpl) s.postilla %1")
                                    .arg(ContactAddress),
                                this));

    connect(m_ConnectButton1, &QPushButton::clicked, this, &TDatabase::ConnectButton1Click);
    connect(m_DisconnectButton, &QPushButton::clicked, this, &TDatabase::DisconnectButtonClick);
    connect(m_LahetysButton, &QPushButton::clicked, this, &TDatabase::LahetysButtonClick);
    connect(m_CancelButton, &QPushButton::clicked, this, &TDatabase::CancelButtonClick);
    // Automatic requests always replace earlier rows, so unticking Replace also unticks automatic
    // publishing, and updateControls() disables that box.
    connect(m_replace, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            m_autoPublish->setChecked(false);
        updateControls();
    });
    // Clearing the record of the last published rows means that turning this on publishes even
    // unchanged results, and the check runs at once.
    connect(m_autoPublish, &QCheckBox::toggled, this, [this](bool on) {
        m_autoPublisher->setEnabled(on);
        m_autoPublishedRows.clear();
        if (on)
            resultsRecomputed();
    });
    connect(m_autoPublisher, &AutoPublisher::publishNow, this, &TDatabase::publishAutomatically);
    // Starts disconnected, so Send Results stays disabled until ConnectButton1Click succeeds.
    setConnected(false);
}

TDatabase::~TDatabase()
{
    // A running upload is cancelled and waited for; the grid's query
    // belongs to the connection the uploader removes.
    m_job.reset();
    clearGrid();
}

bool TDatabase::isUploading() const
{
    // Until its outcome has been shown, not only while its thread runs.
    return m_job != nullptr;
}

// Reloads the settings file each time the window appears, so the row shows the stored values.
void TDatabase::showEvent(QShowEvent *event)
{
    m_settingsPanel->reload();
    QDialog::showEvent(event);
}

// An automatic upload never blocks closing; only a manual one does.
bool TDatabase::mayClose()
{
    // Closing would hide the outcome of an upload the user started.
    if (!isUploading() || m_jobIsAutomatic)
        return true;
    m_context.prompts.information(this,
                                  tr("The results are still being sent. Wait until the upload has "
                                     "finished, or press \"Cancel\" to stop it."));
    return false;
}

// Escape goes through reject(), so it is held by the same check as the title-bar close.
void TDatabase::reject()
{
    if (mayClose())
        QDialog::reject();
}

void TDatabase::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Settings are loaded, the connection is opened and the check rows are shown, in that order. If
// showing fails, the grid's query is dropped before the connection closes, because that query
// belongs to the connection.
void TDatabase::ConnectButton1Click()
{
    // Connecting again starts from nothing, so a failure never leaves the
    // earlier connection open behind a disabled "Send Results".
    DisconnectButtonClick();
    DbSettings settings;
    QString error;
    if (!DbSettings::load(&settings, &error) || !m_uploader.open(settings, &error)) {
        m_context.prompts.error(this, error);
        return;
    }
    if (!m_uploader.showCheckRows(m_model, &error)) {
        clearGrid();
        m_uploader.close();
        m_context.prompts.error(this, error);
        return;
    }
    m_DBGrid1->resizeColumnsToContents();
    setConnected(true);
}

void TDatabase::DisconnectButtonClick()
{
    clearGrid();
    m_uploader.close();
    setConnected(false);
}

// While a manual upload runs the button is disabled, so a click then is ignored. During an
// automatic upload the user is told to wait.
void TDatabase::LahetysButtonClick()
{
    if (isUploading()) {
        if (!m_jobIsAutomatic)
            return; // one upload at a time; the button is disabled meanwhile
        m_context.prompts.information(this,
                                      tr("The results are being published automatically just now. "
                                         "Press \"Send Results\" again when that has finished."));
        return;
    }
    UploadRequest request = UploadRequest::of(m_context.match, m_context.results, tickedGroups(),
                                              m_replace->isChecked());
    startJob(std::move(request), false);
}

// Only asks the job to stop; its outcome arrives later through finished. The button is disabled so
// it is not pressed twice, and updateControls() sets it again when the job ends.
void TDatabase::CancelButtonClick()
{
    if (isUploading()) {
        m_job->cancel();
        m_CancelButton->setEnabled(false);
    }
}

// Sent to the label and out as a signal, so other windows can show the same status.
void TDatabase::showStatus(const QString &text)
{
    m_status->setText(text);
    Q_EMIT publishStatusChanged(text);
}

// Loads the settings afresh for each upload, apart from the connection opened by Connect. On
// failure an automatic run gets a timed status line and a manual one gets an error box; false lets
// publishAutomatically() release the publisher. m_jobIsAutomatic is set before start(), so the
// progress handlers already see the right mode.
bool TDatabase::startJob(UploadRequest request, bool automatic)
{
    DbSettings settings;
    QString error;
    if (!DbSettings::load(&settings, &error)) {
        if (automatic)
            showStatus(tr("Automatic publishing failed at %1: %2")
                           .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")), error));
        else
            m_context.prompts.error(this, error);
        return false;
    }
    m_job = std::make_unique<UploadJob>(settings, std::move(request));
    m_jobIsAutomatic = automatic;
    m_dotsShown = 0;
    connect(m_job.get(), &UploadJob::progress, this, &TDatabase::showProgress);
    connect(m_job.get(), &UploadJob::finished, this, &TDatabase::jobFinished);
    // At least 1, so a request with no rows does not turn the bar into a busy indicator.
    m_progress->setRange(0, std::max(m_job->rowCount(), 1));
    m_progress->setValue(0);
    m_job->start();
    updateControls();
    return true;
}

// For example, with 3 dots shown and sent at 7, four dots are appended as one block: ".\n.\n.\n.".
// An automatic upload updates only the bar.
void TDatabase::showProgress(int sent, int total)
{
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(sent);
    if (m_jobIsAutomatic)
        return;
    // One dot a row, the rows of a statement at once.
    const int dots = sent - m_dotsShown;
    if (dots > 0) {
        QString text = QStringLiteral(".");
        for (int i = 1; i < dots; ++i)
            text += QStringLiteral("\n.");
        m_Memo1->appendPlainText(text);
        m_dotsShown = sent;
    }
}

void TDatabase::jobFinished()
{
    // Taken out first: a message box below may run events. Deleted later,
    // as this runs inside the job's own signal.
    UploadJob *job = m_job.release();
    job->deleteLater();
    // Copied because m_jobIsAutomatic may change once events run; with m_job already released,
    // updateControls() re-enables the buttons before any box appears.
    const bool automatic = m_jobIsAutomatic;
    const UploadOutcome &outcome = job->outcome();
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    updateControls();

    if (automatic) {
        if (outcome.sent()) {
            // The published rows are stored so that resultsRecomputed() skips results that would
            // send the same rows again.
            m_autoPublishedRows = job->request().rows;
            showStatus(tr("Published automatically: %1")
                           .arg(publishedLine(outcome, QTime::currentTime())));
        } else {
            // Never a box: the official may be typing results.
            showStatus(
                tr("Automatic publishing failed at %1: %2").arg(now, outcome.message.simplified()));
        }
        // Every automatic run, sent or failed, ends by telling the publisher.
        m_autoPublisher->uploadEnded();
        return;
    }
    // The publisher is told through retry() after every manual upload, whatever its outcome.
    m_autoPublisher->retry();
    switch (outcome.status) {
    case UploadOutcome::Status::Sent: {
        m_Memo1->appendPlainText(tr("Siirto valmis!"));
        // When the commit reply was lost, the outcome's message is added under the success line.
        if (outcome.commitReplyLost)
            m_Memo1->appendPlainText(outcome.message);
        const QString line = publishedLine(outcome, QTime::currentTime());
        m_Memo1->appendPlainText(line);
        showStatus(line);
        break;
    }
    case UploadOutcome::Status::Cancelled:
        // The bar goes back to zero because nothing of the upload was stored.
        m_progress->setValue(0);
        m_Memo1->appendPlainText(
            tr("Upload cancelled; nothing of it was saved in the results database."));
        break;
    case UploadOutcome::Status::Failed:
    case UploadOutcome::Status::Unknown:
        m_context.prompts.error(this, outcome.message);
        break;
    }
}

// Does nothing when automatic publishing is off, when no group is ticked, or when the rows to send
// equal the last ones published; otherwise it tells the publisher that the results changed.
void TDatabase::resultsRecomputed()
{
    if (!m_autoPublish->isChecked())
        return;
    const UploadGroups groups = tickedGroups();
    if (groups.isEmpty())
        return;
    if (uploadRows(m_context.match, m_context.results, groups) == m_autoPublishedRows)
        return;
    m_autoPublisher->resultsChanged();
}

// The publisher is asked to postpone while any upload runs, while no group is ticked, or while
// automatic publishing is off. Its request always replaces earlier rows.
void TDatabase::publishAutomatically()
{
    if (isUploading() || tickedGroups().isEmpty() || !m_autoPublish->isChecked()) {
        m_autoPublisher->postpone();
        return;
    }
    if (!startJob(UploadRequest::of(m_context.match, m_context.results, tickedGroups(), true),
                  true))
        m_autoPublisher->uploadEnded();
}

void TDatabase::clearGrid()
{
    // QSqlQueryModel::clear() would keep a result made by the connection's
    // driver, which dies with the connection; a query of no connection is safe.
    m_model->setQuery(QSqlQuery());
}

void TDatabase::setConnected(bool connected)
{
    m_connected = connected;
    updateControls();
}

// A manual upload locks Connect, Disconnect, Send and Replace and enables only Cancel, while an
// automatic one leaves the controls usable. Send also needs a connection, and automatic publishing
// can be ticked only while Replace is ticked.
void TDatabase::updateControls()
{
    const bool busy = isUploading();
    const bool manual = busy && !m_jobIsAutomatic;
    m_LahetysButton->setEnabled(m_connected && !manual);
    m_ConnectButton1->setEnabled(!manual);
    m_DisconnectButton->setEnabled(!manual);
    m_CancelButton->setEnabled(manual);
    m_replace->setEnabled(!manual);
    m_autoPublish->setEnabled(m_replace->isChecked());
}

// The inverse of the constructor's filing: each ticked check's index is cast back to its group.
UploadGroups TDatabase::tickedGroups() const
{
    UploadGroups groups;
    for (int g = 0; g < MatchGroupCount; ++g) {
        if (m_groupChecks[static_cast<std::size_t>(g)]->isChecked())
            groups.set(static_cast<MatchGroup>(g));
    }
    return groups;
}

} // namespace karvio
