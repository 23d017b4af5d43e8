#include "ui/main/tform1.h"

#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/csvexport.h"
#include "ranking/listcells.h"
#include "ranking/recompute.h"
#include "ranking/results.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/entry/tuusijoukkue.h"
#include "ui/main/listcelldelegate.h"
#include "ui/main/overviewmodel.h"
#include "ui/main/prompts.h"
#include "ui/main/resultlistmodel.h"
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace karvio {

namespace {

const QString UnsavedQuestion = QStringLiteral("Talletitko tiedot?");
const QString ContactAddress = QStringLiteral("tulospalvelu@karvio.invalid");

// The tabs in their order on the page control; the Competitors tab comes first.
struct TabSpec {
    const char *name;
    ResultListModel::Source source;
};
const TabSpec ListTabs[] = {
    {"BBPC", BBPC},
    {"BBPR", BBPR},
    {"BBPP", BBPP},
    {"BBPS", BBPS},
    {"BBPU", BBPU},
    {"BBPAgg", Aggregate::BBP},
    {"FPP", FPP},
    {"FPPAS", FPPAS},
    {"FPAgg", Aggregate::FP},
    {"SBPR", SBPR},
    {"SBPC", SBPC},
    {"SBPP", SBPP},
    {"SBPS", SBPS},
    {"SBPU", SBPU},
    {"SBPAgg", Aggregate::SBP},
    {"SBRL", SBRL},
    {"SBRS", SBRS},
    {"SBRAgg", Aggregate::SBR},
    {"BBRH", BBRH},
    {"BBRS", BBRS},
    {"BBRAgg", Aggregate::BBR},
    {"StandingAgg", Aggregate::Standing},
    {"SBRLOS", SBRLOS},
    {"SBRSOS", SBRSOS},
};

QString tabCaption(const ResultListModel::Source &source)
{
    if (const auto *a = std::get_if<Aggregate>(&source))
        return QString::fromLatin1(aggregate(*a).caption);
    return discipline(std::get<DisciplineIndex>(source)).captionText();
}

FileDialogOptions matchFileDialog(const QString &title)
{
    return {title, QStringLiteral("Siluetti Tiedostot (*.krv);;Kaikki Tiedostot (*.*)"),
            QStringLiteral("krv")};
}

void makeSilver(QAbstractItemView *view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::AlternateBase, QColor(192, 192, 192));
    view->setPalette(palette);
}

} // namespace

TForm1::TForm1(AppContext &context) : m_context(context)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Karvio"));
    // FormCreate: the registry starts empty; nothing is recomputed at start.
    m_context.match.TyhjennaKilpRekisteri();

    m_cellDelegate = new ListCellDelegate(this);
    buildToolBar();
    buildMenu();
    buildTabs();
    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolRow);
    column->addWidget(m_pageControl, 1);
    setCentralWidget(central);

    resize(913, 637);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TForm1::~TForm1() = default;

void TForm1::buildToolBar()
{
    // A plain row of buttons under the menu, as wide as the window; the
    // buttons stay where they are (no moving, no overflow menu).
    m_toolRow = new QWidget;
    m_toolRow->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(m_toolRow);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    struct Button {
        const char *name;
        const char *caption;
        void (TForm1::*slot)();
    };
    const Button buttons[] = {
        {"Button2", "Competitors", &TForm1::KilpLisaysNappiClick},
        {"Button3", "Results", &TForm1::TulostenLisaysNappiClick},
        {"Button4", "Print", &TForm1::Tulosta2Button1Click},
        {"BitBtn2", "Open File", &TForm1::LoadFileClick},
        {"BitBtn3", "Save File", &TForm1::SaveFileClick},
        {"BitBtn4", "Match", &TForm1::BitBtn4Click},
        {"JoukkueetNappi", "Teams", &TForm1::JoukkueetNappiClick},
        {"Button5", "Exit", &TForm1::LopetaClick},
    };
    for (const Button &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), m_toolRow);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
    }
    row->addStretch(1);
}

void TForm1::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    const auto add = [this](QMenu *menu, const char *name, const char *text, auto slot) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add(file, "Open1", "Open...", &TForm1::LoadFileClick);
    add(file, "Save1", "Save...", &TForm1::SaveFileClick);
    add(file, "Export1", "Export", &TForm1::Export1Click);
    add(file, "Exit2", "Exit", &TForm1::Exit2Click);
    add(file, "Information1", "Information", &TForm1::Information1Click);
    QMenu *competitors = menuBar()->addMenu(QStringLiteral("Competitors"));
    add(competitors, "LisKorjaa1", "Add/Modify", &TForm1::LisKorjaa1Click);
    QMenu *results = menuBar()->addMenu(QStringLiteral("Results"));
    add(results, "LisysKorjaus1", "Add/Modify", &TForm1::LisysKorjaus1Click);
}

QTableView *TForm1::buildListView(ResultListModel *model)
{
    auto *view = new QTableView;
    view->setModel(model);
    view->setItemDelegate(m_cellDelegate);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(18);
    view->horizontalHeader()->setHighlightSections(false);
    makeSilver(view);
    // The laid-out widths, widened where this font would cut a caption.
    const std::span<const ListColumn> columns = model->columns();
    const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int captionWidth =
            metrics.horizontalAdvance(QString::fromLatin1(columns[c].caption)) + 12;
        const int width = columns[c].width > 0 ? columns[c].width : 60;
        view->setColumnWidth(static_cast<int>(c), std::max(width, captionWidth));
    }
    return view;
}

void TForm1::ensureCompetitorsTab()
{
    if (m_headerList)
        return;
    QWidget *tab = m_pageControl->widget(0);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);

    m_headerList = new QListWidget;
    m_headerList->setObjectName(QStringLiteral("Kilpailijalista"));
    m_headerList->setFixedHeight(115);
    makeSilver(m_headerList);
    layout->addWidget(m_headerList);

    m_overviewModel = new OverviewModel(m_context.results, this);
    m_overviewView = new QTableView;
    m_overviewView->setObjectName(QStringLiteral("KilpailijaView"));
    m_overviewView->setModel(m_overviewModel);
    m_overviewView->setItemDelegate(m_cellDelegate);
    m_overviewView->setShowGrid(false);
    m_overviewView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_overviewView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overviewView->verticalHeader()->hide();
    m_overviewView->verticalHeader()->setDefaultSectionSize(18);
    m_overviewView->setMinimumHeight(200);
    makeSilver(m_overviewView);
    for (int c = 0; c < 5; ++c)
        m_overviewView->setColumnWidth(c, OverviewModel::ColumnWidths[c]);
    layout->addWidget(m_overviewView, 1);

    auto *bottom = new QHBoxLayout;
    m_oldVersionCheck = new QCheckBox(QStringLiteral("Load old version files"));
    m_oldVersionCheck->setObjectName(QStringLiteral("vanhaversiocheck"));
    m_oldVersionCheck->setToolTip(
        QStringLiteral("Tick only if you read files created with old version"));
    bottom->addWidget(m_oldVersionCheck);
    bottom->addStretch(1);
    auto *database = new QPushButton(QStringLiteral("Database"));
    database->setObjectName(QStringLiteral("Databasebutton1"));
    database->setAutoDefault(false);
    connect(database, &QPushButton::clicked, this, &TForm1::Databasebutton1Click);
    bottom->addWidget(database);
    layout->addLayout(bottom);

    // What the last recomputation left, as a refresh would have shown it.
    showHeaderLines();
}

void TForm1::showHeaderLines()
{
    if (!m_headerList)
        return;
    m_headerList->clear();
    m_headerList->addItems(m_context.results.headerLines);
}

void TForm1::buildTabs()
{
    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setTabPosition(QTabWidget::South);
    m_pageControl->setUsesScrollButtons(true);
    m_pageControl->setDocumentMode(true);
    // The Competitors tab is filled when it first comes to the front, as the
    // lists are (see below); until then "Load old version files" counts as
    // unticked, as the box starts.
    auto *competitors = new QWidget;
    competitors->setObjectName(QStringLiteral("Competitors"));
    m_pageControl->addTab(competitors, QStringLiteral("Competitors"));
    for (const TabSpec &options : ListTabs) {
        auto *model = new ResultListModel(m_context.results, options.source, this);
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(options.name));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pageControl->addTab(page, tabCaption(options.source));
        m_listModels.push_back(model);
        m_listViews.push_back(nullptr);
    }
    // A list's view is built when its tab first comes to the front: the
    // window opens at once and a reload refreshes only lists that were seen.
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            ensureCompetitorsTab();
        else if (tab >= 1)
            listView(static_cast<std::size_t>(tab - 1));
    });
    m_pageControl->setCurrentIndex(m_pageControl->count() - 2); // "APP" in front
}

QTableView *TForm1::listView(std::size_t list)
{
    if (list >= m_listViews.size())
        return nullptr;
    if (!m_listViews[list]) {
        ResultListModel *model = m_listModels[list];
        QWidget *page = m_pageControl->widget(static_cast<int>(list) + 1);
        QTableView *view = buildListView(model);
        view->setObjectName(page->objectName() + QStringLiteral("Ruutu"));
        page->layout()->addWidget(view);
        m_listViews[list] = view;
        spanHeadings(list);
    }
    return m_listViews[list];
}

QTableView *TForm1::listView(const QString &code)
{
    for (std::size_t list = 0; list < m_listModels.size(); ++list) {
        if (m_pageControl->widget(static_cast<int>(list) + 1)->objectName() == code)
            return listView(list);
    }
    return nullptr;
}

void TForm1::spanHeadings(std::size_t list)
{
    // A heading's text spans the whole line, as it stands alone on it.
    ResultListModel *model = m_listModels[list];
    QTableView *view = m_listViews[list];
    view->clearSpans();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->isHeading(row))
            view->setSpan(row, 0, 1, model->columnCount());
    }
}

QListWidget *TForm1::headerList()
{
    ensureCompetitorsTab();
    return m_headerList;
}

QTableView *TForm1::overviewView()
{
    ensureCompetitorsTab();
    return m_overviewView;
}

QCheckBox *TForm1::oldVersionCheck()
{
    ensureCompetitorsTab();
    return m_oldVersionCheck;
}

bool TForm1::oldVersionTicked() const
{
    return m_oldVersionCheck && m_oldVersionCheck->isChecked();
}

void TForm1::setGroupTabsVisible(MatchGroup group, bool visible)
{
    const MatchGroupInfo &info = matchGroup(group);
    for (int i = 0; i < m_pageControl->count(); ++i) {
        const std::size_t list = static_cast<std::size_t>(i - 1);
        if (i == 0 || list >= m_listModels.size())
            continue;
        const ResultListModel::Source source = m_listModels[list]->source();
        bool inGroup = false;
        if (const auto *a = std::get_if<Aggregate>(&source)) {
            inGroup = *a == info.aggregate;
        } else {
            const std::optional<MatchGroup> g = discipline(std::get<DisciplineIndex>(source)).matchGroup;
            inGroup = g && *g == group;
        }
        if (inGroup)
            m_pageControl->setTabVisible(i, visible);
    }
}

void TForm1::refreshViews()
{
    showHeaderLines();
    if (m_overviewModel)
        m_overviewModel->refresh();
    for (std::size_t i = 0; i < m_listModels.size(); ++i) {
        m_listModels[i]->refresh();
        if (m_listViews[i])
            spanHeadings(i);
    }
}

void TForm1::UpdateClick()
{
    karvio::UpdateClick(m_context.match, m_context.results, oldVersionTicked());
    refreshViews();
}

void TForm1::UpdateKilpailunTiedot()
{
    m_context.results.headerLines = matchHeaderLines(m_context.match, oldVersionTicked());
    showHeaderLines();
}

void TForm1::TaytakilpailijaCombo1()
{
    const QStringList names = pickListNames(m_context.match);
    const Windows &w = m_context.windows;
    if (w.kilpSyotto)
        w.kilpSyotto->setCompetitorNames(names);
    if (w.tulostenLisays)
        w.tulostenLisays->setCompetitorNames(names);
    if (w.uusiJoukkue)
        w.uusiJoukkue->setCompetitorNames(names);
    if (w.joukkueenKorjaus)
        w.joukkueenKorjaus->setCompetitorNames(names);
}

bool TForm1::confirmUnsaved()
{
    return !m_context.match.isModified() || m_context.prompts.question(this, UnsavedQuestion);
}

bool TForm1::openMatchFile(const QString &path)
{
    QString error;
    if (!MatchFiles::load(m_context.match, path, oldVersionTicked(), &error)) {
        m_context.prompts.error(this, error);
        return false;
    }
    TaytakilpailijaCombo1();
    UpdateClick();
    return true;
}

void TForm1::LoadFileClick()
{
    if (!confirmUnsaved())
        return;
    const QString path =
        m_context.prompts.openPath(this, matchFileDialog(QStringLiteral("Lataa tiedosto")));
    if (path.isEmpty()) {
        // A cancelled load still recomputes, as every load ends.
        UpdateClick();
        return;
    }
    openMatchFile(path);
}

void TForm1::SaveFileClick()
{
    Match &match = m_context.match;
    if (match.KaytetytPaikat() == 0)
        m_context.prompts.information(
            this, QStringLiteral("Eipä ole montaa tulosta tallennettavana."));
    const QString path =
        m_context.prompts.savePath(this, matchFileDialog(QStringLiteral("Talleta tiedosto")));
    if (path.isEmpty())
        return;
    QString error;
    if (!MatchFiles::save(match, path, m_context.results.headerLines, &error))
        m_context.prompts.error(this, error);
}

void TForm1::Export1Click()
{
    if (m_context.match.KaytetytPaikat() == 0) {
        m_context.prompts.information(this, QStringLiteral("There is nothing much to save."));
        return;
    }
    const QString path = m_context.prompts.savePath(
        this, {QStringLiteral("Export file"), QStringLiteral("csv files (*.csv)"),
               QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    QString error;
    if (!CsvExport::write(m_context.results, path, &error))
        m_context.prompts.error(this, error);
}

void TForm1::LopetaClick()
{
    if (!confirmUnsaved())
        return;
    m_closeConfirmed = true;
    close();
}

void TForm1::Exit2Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Every way out asks while there are unsaved changes.
    if (!m_closeConfirmed && !confirmUnsaved()) {
        event->ignore();
        return;
    }
    m_closeConfirmed = false;
    event->accept();
}

void TForm1::Information1Click()
{
    m_context.prompts.information(
        this,
        QStringLiteral("This version is early beta. If you find any bugs please report to: ") +
            ContactAddress);
}

void TForm1::KilpLisaysNappiClick()
{
    m_context.windows.kilpSyotto->exec();
}

void TForm1::TulostenLisaysNappiClick()
{
    m_context.windows.tulostenLisays->exec();
}

void TForm1::Tulosta2Button1Click()
{
    m_context.windows.tulostus->exec();
}

void TForm1::BitBtn4Click()
{
    m_context.windows.kilpPerustiedot->exec();
}

void TForm1::JoukkueetNappiClick()
{
    m_context.windows.joukkueet->exec();
}

void TForm1::LisKorjaa1Click()
{
    QDialog *window = m_context.windows.kilpSyotto;
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::LisysKorjaus1Click()
{
    QDialog *window = m_context.windows.tulostenLisays;
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::Databasebutton1Click()
{
    m_context.windows.database->exec();
}

} // namespace karvio
