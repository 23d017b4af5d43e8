// The database window: its controls, the connect and disconnect buttons and
// "Send Results", which hands the ticked groups to the Uploader.
#include "ui/output/tdatabase.h"

#include "output/dbsettings.h"
#include "ui/common/prompts.h"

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

namespace karvio {

namespace {

// The check boxes of the panel, in the order they are shown.
struct GroupCheck {
    MatchGroup group;
    const char *objectName;
    const char *caption;
};
constexpr std::array<GroupCheck, MatchGroupCount> GroupChecks{{
    {MatchGroup::FP, "FPCheckBox1", "FP"},
    {MatchGroup::BBP, "BBPCheckBox1", "BBP"},
    {MatchGroup::SBP, "SBPCheckBox1", "SBP"},
    {MatchGroup::SBR, "SBRCheckBox1", "SBR"},
    {MatchGroup::BBR, "BBRCheckBox1", "BBR"},
}};

const QString ContactAddress = QStringLiteral("tulospalvelu@karvio.invalid");

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    return label;
}

QPushButton *makeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDatabase::TDatabase(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TDatabase"));
    setWindowTitle(QStringLiteral("Export to database"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(795, 418);

    auto *layout = new QVBoxLayout(this);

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
    m_ConnectButton1 = makeButton("ConnectButton1", QStringLiteral("Connnect"), this);
    m_DisconnectButton = makeButton("DisconnectButton", QStringLiteral("Disconnect"), this);
    m_LahetysButton = makeButton("LahetysButton", QStringLiteral("Send Results"), this);
    buttons->addWidget(m_ConnectButton1);
    buttons->addWidget(m_DisconnectButton);
    buttons->addWidget(m_LahetysButton);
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
        m_groupChecks[static_cast<std::size_t>(index(g.group))] = check;
    }
    middle->addWidget(panel);

    layout->addWidget(makeLabel(
        "Label1",
        QStringLiteral("This module is at experimental state, its used to send results to online "
                       "database to show live statistics at Vareka pages."),
        this));
    layout->addWidget(makeLabel(
        "Label2",
        QStringLiteral("Ohjeet: Paina ensin \"Connect\" nappia ja odota että ylempään ruutuun "
                       "tupsahtaa jotain tuloksia (jotain räpellyksiä siihen pitäisi tulla)."),
        this));
    layout->addWidget(makeLabel("Label3",
                                QStringLiteral("Sitten ruksaa lajit joiden tulokset haluat "
                                               "lähettää ja paina \"Send Results nappia\""),
                                this));
    layout->addWidget(makeLabel(
        "Label4",
        QStringLiteral("Odottele että ylläolevaan kenttään tulee ilmoitus siirron onnistumisesta."),
        this));
    layout->addWidget(makeLabel(
        "Label5",
        QStringLiteral("Siirron jälkeen paina \"Disconnect\" ja voit laittaa tämän ruudun kiinni."),
        this));
    layout->addWidget(makeLabel("Label6",
                                QStringLiteral("Jos siirron aikana tulee virheilmoitus niin lähetä "
                                               "tulostiedostot(4kpl) s.postilla ") +
                                    ContactAddress,
                                this));

    connect(m_ConnectButton1, &QPushButton::clicked, this, &TDatabase::ConnectButton1Click);
    connect(m_DisconnectButton, &QPushButton::clicked, this, &TDatabase::DisconnectButtonClick);
    connect(m_LahetysButton, &QPushButton::clicked, this, &TDatabase::LahetysButtonClick);
    setConnected(false);
}

TDatabase::~TDatabase()
{
    // The grid's query belongs to the connection the uploader removes.
    clearGrid();
}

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

void TDatabase::LahetysButtonClick()
{
    const auto progress = [this] {
        m_Memo1->appendPlainText(QStringLiteral("."));
        m_Memo1->viewport()->repaint();
    };
    int sent = 0;
    QString error;
    if (!m_uploader.send(m_context.match, m_context.results, tickedGroups(), progress, &sent,
                         &error)) {
        m_context.prompts.error(this, error);
        return;
    }
    m_Memo1->appendPlainText(QStringLiteral("Siirto valmis!"));
}

void TDatabase::clearGrid()
{
    // QSqlQueryModel::clear() would keep a result made by the connection's
    // driver, which dies with the connection; a query of no connection is safe.
    m_model->setQuery(QSqlQuery());
}

void TDatabase::setConnected(bool connected)
{
    m_LahetysButton->setEnabled(connected);
}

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
