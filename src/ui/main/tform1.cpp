#include "ui/main/tform1.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/csvexport.h"
#include "ranking/listcells.h"
#include "ranking/recompute.h"
#include "ranking/results.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/editactions.h"
#include "ui/common/language.h"
#include "ui/common/programsettings.h"
#include "ui/common/prompts.h"
#include "ui/common/workprogressdialog.h"
#include "ui/entry/registrationimportdialog.h"
#include "ui/entry/tjoukkueenkorjaus.h"
#include "ui/entry/tjoukkueet.h"
#include "ui/entry/tkilpperustiedot.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/historywindow.h"
#include "ui/main/listcelldelegate.h"
#include "ui/main/namecolumns.h"
#include "ui/main/overviewmodel.h"
#include "ui/main/resultlistmodel.h"
#include "ui/output/tdatabase.h"
#include "ui/output/ttulostus.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace karvio {

namespace {

const QString ContactAddress = QStringLiteral("tulospalvelu@karvio.invalid");
// From this many competitors on, an export shows its progress.
constexpr int ProgressFromCompetitors = 100;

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
    return {title, TForm1::tr("Siluetti Tiedostot (*.krv);;Kaikki Tiedostot (*.*)"),
            QStringLiteral("krv")};
}

void makeSilver(QAbstractItemView *view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::AlternateBase, QColor(192, 192, 192));
    view->setPalette(palette);
}

// A window the main window opens and waits for; a window not (yet) built
// opens nothing.
void openModal(QDialog *window)
{
    if (window)
        window->exec();
}

// A window the main window shows and leaves open beside itself.
void showModeless(QDialog *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TForm1::TForm1(AppContext &context, const Windows &windows) : m_context(context), m_windows(windows)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(tr("Karvio"));
    // FormCreate: the registry starts empty; nothing is recomputed at start.
    wholeMatch().TyhjennaKilpRekisteri();

    m_cellDelegate = new ListCellDelegate(this);
    m_nameColumns = std::make_unique<NameColumns>(m_context.results);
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

    // The status line keeps what the last open, save, import, export or
    // restore did: a permanent part of the bar, which hovering a menu (whose
    // items show their tips in the bar's temporary part) never wipes.
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_statusText, 1);

    // A tick, a competitor registered or a discipline added changes the count;
    // a score typed (the edit made most often) never does.
    connect(&m_context.editor, &MatchEditor::edited, this, [this](const EditNotice &notice) {
        if (notice.scope.kind == EditScope::Kind::CardCheck ||
            notice.scope.kind == EditScope::Kind::Registration ||
            notice.scope.kind == EditScope::Kind::Competitor)
            showUncheckedCards();
    });

    // Unsaved changes come from every window; the title's mark follows them.
    auto *titleTimer = new QTimer(this);
    titleTimer->setInterval(250);
    connect(titleTimer, &QTimer::timeout, this, &TForm1::updateTitle);
    titleTimer->start();
    updateTitle();

    resize(913, 637);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TForm1::~TForm1()
{
    // The views outlive the members their resizes are fitted with.
    for (QTableView *view : m_listViews) {
        if (view)
            view->removeEventFilter(this);
    }
    if (m_overviewView)
        m_overviewView->removeEventFilter(this);
}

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
        {"Button2", QT_TR_NOOP("Competitors"), &TForm1::openCompetitorEntry},
        {"Button3", QT_TR_NOOP("Results"), &TForm1::openResultsEntry},
        {"Button4", QT_TR_NOOP("Print"), &TForm1::openPrint},
        {"BitBtn2", QT_TR_NOOP("Open File"), &TForm1::loadMatch},
        {"BitBtn3", QT_TR_NOOP("Save File"), &TForm1::saveMatch},
        {"BitBtn4", QT_TR_NOOP("Match"), &TForm1::openMatchInformation},
        {"JoukkueetNappi", QT_TR_NOOP("Teams"), &TForm1::openTeams},
        {"Button5", QT_TR_NOOP("Exit"), &TForm1::exitProgram},
    };
    for (const Button &b : buttons) {
        auto *button = new QPushButton(tr(b.caption), m_toolRow);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
    }
    row->addStretch(1);
}

void TForm1::buildMenu()
{
    // The items' texts carry no mnemonics of their own: the translations give
    // each language its Alt letters, so the untranslated texts stay as they are.
    const auto add = [this](QMenu *menu, const char *name, const QString &text, auto slot,
                            const QKeySequence &key = {}) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu *file = menuBar()->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("File1"));
    add(file, "NewMatch1", tr("New match"), &TForm1::newMatch, QKeySequence(Qt::CTRL | Qt::Key_N));
    add(file, "Open1", tr("Open..."), &TForm1::loadMatch, QKeySequence(Qt::CTRL | Qt::Key_O));
    add(file, "SaveNow1", tr("Save"), &TForm1::saveToCurrentFile,
        QKeySequence(Qt::CTRL | Qt::Key_S));
    add(file, "Save1", tr("Save..."), &TForm1::saveMatch,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(file, "Export1", tr("Export"), &TForm1::exportCsv);
    add(file, "Exit2", tr("Exit", "menu"), &TForm1::exitFromMenu,
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(file, "Information1", tr("Information"), &TForm1::showAbout);
    m_recentMenu = file->addMenu(tr("Recent matches"));
    m_recentMenu->setObjectName(QStringLiteral("RecentMatches1"));
    fillRecentMenu();
    // Undo and redo of every edit since the match came in, whichever window
    // made it; the lists follow at once.
    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    auto *editActions = new EditActions(m_context.editor, m_context.prompts, this);
    edit->addAction(editActions->undoAction());
    edit->addAction(editActions->redoAction());
    connect(editActions, &EditActions::stepped, this, &TForm1::recompute);
    QMenu *competitors = menuBar()->addMenu(tr("Competitors", "menu"));
    competitors->setObjectName(QStringLiteral("Competitors1"));
    add(competitors, "LisKorjaa1", tr("Add/Modify"), &TForm1::showCompetitorEntry);
    QMenu *results = menuBar()->addMenu(tr("Results", "menu"));
    results->setObjectName(QStringLiteral("Results1"));
    add(results, "LisysKorjaus1", tr("Add/Modify"), &TForm1::showResultsEntry);
    add(results, "History1", tr("History…"), &TForm1::showHistory);

    // Registrations in bulk, to and from a spreadsheet.
    add(competitors, "ImportRegistrations1", tr("Import registrations…"),
        &TForm1::importRegistrations);
    add(competitors, "ExportRegistrations1", tr("Export registrations…"),
        &TForm1::exportRegistrations);

    buildSettingsMenu();
}

void TForm1::buildSettingsMenu()
{
    QMenu *settings = menuBar()->addMenu(tr("Settings"));
    settings->setObjectName(QStringLiteral("Settings1"));
    QMenu *languages = settings->addMenu(tr("Language"));
    languages->setObjectName(QStringLiteral("Language1"));
    auto *choices = new QActionGroup(this);
    choices->setExclusive(true);
    const QString stored = language::storedChoice();
    const auto addChoice = [&](const char *name, const QString &text, const QString &code) {
        QAction *action = languages->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(code == stored);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [this, code] { chooseLanguage(code); });
    };
    addChoice("LanguageSystem1", tr("System language"), QString());
    // Each language by its own name, as whoever needs it finds it.
    addChoice("LanguageFi1", tr("Suomi"), language::Finnish);
    addChoice("LanguageEn1", tr("English"), language::English);
}

void TForm1::chooseLanguage(const QString &code)
{
    if (code == language::storedChoice())
        return;
    language::storeChoice(code);
    // The windows are built once, in the language of the start.
    m_context.prompts.information(this,
                                  tr("The new language is used when Karvio is started again."));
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
    view->installEventFilter(this);
    // The laid-out widths, widened where this font would cut a caption.
    const std::span<const ListColumn> columns = model->columns();
    const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QString caption =
            model->headerData(static_cast<int>(c), Qt::Horizontal, Qt::DisplayRole).toString();
        const int captionWidth = metrics.horizontalAdvance(caption) + 12;
        const int width = columns[c].width > 0 ? columns[c].width : 60;
        view->setColumnWidth(static_cast<int>(c), std::max(width, captionWidth));
    }
    return view;
}

void TForm1::fitColumns(std::size_t list)
{
    QTableView *view = list < m_listViews.size() ? m_listViews[list] : nullptr;
    if (!view)
        return;
    std::vector<int> &laidOut = m_laidOutWidths[list];
    const std::span<const ListColumn> columns = m_listModels[list]->columns();
    if (laidOut.empty()) {
        // The laid-out widths, widened where this font would cut a caption.
        const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
        for (const ListColumn &column : columns) {
            const int captionWidth =
                metrics.horizontalAdvance(QString::fromLatin1(column.caption)) + 12;
            const int width = column.width > 0 ? column.width : 60;
            laidOut.push_back(std::max(width, captionWidth));
        }
    }
    NameColumns::Columns texts;
    texts.fill(-1);
    const std::pair<const char *, NameColumns::Text> captions[] = {
        {"Name", NameColumns::Name},
        {"Club", NameColumns::Club},
        {"Gun", NameColumns::Gun},
        {"Model", NameColumns::Model},
        {"Caliber", NameColumns::Caliber}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (const auto &[caption, text] : captions) {
            if (QLatin1StringView(columns[c].caption) == QLatin1StringView(caption))
                texts[text] = static_cast<int>(c);
        }
    }
    m_nameColumns->fit(view, laidOut, texts);
}

void TForm1::fitOverviewColumns()
{
    if (!m_overviewView)
        return;
    // The disciplines column takes what the others leave and wraps its text,
    // so the names may take room from it down to this width.
    constexpr int DisciplinesAtLeast = 300;
    const int laidOut[] = {OverviewModel::ColumnWidths[0], OverviewModel::ColumnWidths[1],
                           OverviewModel::ColumnWidths[2], OverviewModel::ColumnWidths[3],
                           DisciplinesAtLeast};
    m_nameColumns->fit(m_overviewView, laidOut, {0, 2, -1, -1, -1});
    fitOverviewRows();
}

void TForm1::fitOverviewRows()
{
    if (!m_overviewView)
        return;
    QTableView *view = m_overviewView;
    const int column = OverviewModel::DisciplinesColumn;
    const int room = view->columnWidth(column) - NameColumns::cellMargins(view);
    const QFontMetrics metrics(view->font());
    const int rows = m_overviewModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString text = m_overviewModel->index(row, column).data().toString();
        if (metrics.horizontalAdvance(text) <= room) {
            if (view->rowHeight(row) != view->verticalHeader()->defaultSectionSize())
                view->setRowHeight(row, view->verticalHeader()->defaultSectionSize());
        } else {
            view->resizeRowToContents(row);
        }
    }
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
    // Every discipline a competitor shoots stays in sight: the column takes
    // the rest of the window, and a row whose disciplines need more wraps
    // them onto further lines.
    m_overviewView->horizontalHeader()->setStretchLastSection(true);
    m_overviewView->setWordWrap(true);
    m_overviewView->setItemDelegateForColumn(OverviewModel::DisciplinesColumn,
                                             new QStyledItemDelegate(m_overviewView));
    connect(m_overviewView->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) {
                if (section == OverviewModel::DisciplinesColumn)
                    fitOverviewRows();
            });
    m_overviewView->installEventFilter(this);
    layout->addWidget(m_overviewView, 1);

    auto *bottom = new QHBoxLayout;
    m_oldVersionCheck = new QCheckBox(tr("Load old version files"));
    m_oldVersionCheck->setObjectName(QStringLiteral("vanhaversiocheck"));
    m_oldVersionCheck->setToolTip(tr("Tick only if you read files created with old version"));
    bottom->addWidget(m_oldVersionCheck);
    bottom->addStretch(1);
    m_uncheckedCards = new QLabel;
    m_uncheckedCards->setObjectName(QStringLiteral("UncheckedCards"));
    bottom->addWidget(m_uncheckedCards);
    bottom->addSpacing(16);
    auto *database = new QPushButton(tr("Database"));
    database->setObjectName(QStringLiteral("Databasebutton1"));
    database->setAutoDefault(false);
    connect(database, &QPushButton::clicked, this, &TForm1::openDatabase);
    bottom->addWidget(database);
    layout->addLayout(bottom);

    // What the last recomputation left, as a refresh would have shown it.
    showHeaderLines();
    fitOverviewColumns();
    showUncheckedCards();
}

void TForm1::showUncheckedCards()
{
    if (!m_uncheckedCards)
        return;
    // Counted from the match, not the last recomputation: a tick shows at once.
    const CardCount count = countCards(m_context.match);
    m_uncheckedCards->setText(
        tr("Score cards not yet checked: %1 of %2").arg(count.unchecked()).arg(count.cards));
}

QLabel *TForm1::uncheckedCardsLabel()
{
    ensureCompetitorsTab();
    return m_uncheckedCards;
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
    m_pageControl->addTab(competitors, tr("Competitors"));
    for (const TabSpec &options : ListTabs) {
        auto *model = new ResultListModel(m_context.results, options.source, this);
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(options.name));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pageControl->addTab(page, tabCaption(options.source));
        m_listModels.push_back(model);
        m_listViews.push_back(nullptr);
        m_laidOutWidths.emplace_back();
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
        fitColumns(list);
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
            const std::optional<MatchGroup> g =
                discipline(std::get<DisciplineIndex>(source)).matchGroup;
            inGroup = g && *g == group;
        }
        if (inGroup)
            m_pageControl->setTabVisible(i, visible);
    }
}

void TForm1::refreshViews()
{
    showHeaderLines();
    showUncheckedCards();
    m_nameColumns->forget();
    if (m_overviewModel) {
        m_overviewModel->refresh();
        fitOverviewColumns();
    }
    for (std::size_t i = 0; i < m_listModels.size(); ++i) {
        m_listModels[i]->refresh();
        if (m_listViews[i]) {
            spanHeadings(i);
            fitColumns(i);
        }
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_overviewView) {
            fitOverviewColumns();
        } else {
            const auto found = std::find(m_listViews.begin(), m_listViews.end(), watched);
            if (found != m_listViews.end())
                fitColumns(static_cast<std::size_t>(found - m_listViews.begin()));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::recompute()
{
    karvio::UpdateClick(m_context.match, m_context.results, oldVersionTicked());
    refreshViews();
    Q_EMIT resultsRecomputed();
}

void TForm1::refreshHeaderLines()
{
    m_context.results.headerLines = matchHeaderLines(m_context.match, oldVersionTicked());
    showHeaderLines();
}

void TForm1::showNewMatch()
{
    // The pick lists first: an open competitor entry window shows its slot
    // afresh from the new registry before the recomputation reads it.
    m_context.pickLists.refill(m_context.match);
    Q_EMIT matchReplaced();
    // The tabs follow the groups the new match shoots.
    showUsedGroupTabs();
    recompute();
}

void TForm1::showUsedGroupTabs()
{
    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        setGroupTabsVisible(group, m_context.match.info.kaytossa(group));
    }
}

bool TForm1::confirmUnsaved()
{
    if (!m_context.match.isModified())
        return true;
    switch (m_context.prompts.unsavedChanges(this, tr("Talletitko tiedot?"))) {
    case UnsavedChoice::Save:
        // Going on only once the match is safe in its file.
        return saveToCurrentFile();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

bool TForm1::openMatchFile(const QString &path)
{
    // A match from a machine whose dates read either way ("6/3/2026") asks
    // which reading is meant; Cancel there leaves the match as it was, with
    // no error box: the user chose not to open it.
    bool cancelled = false;
    const auto chooseDateOrder =
        [&](const DateOrderQuestion &question) -> std::optional<DateOrder> {
        const int picked = m_context.prompts.choose(
            this, question.text(QFileInfo(path).fileName()),
            {question.writtenOut(DateOrder::DayFirst), question.writtenOut(DateOrder::MonthFirst)});
        if (picked < 0) {
            cancelled = true;
            return std::nullopt;
        }
        return picked == 0 ? DateOrder::DayFirst : DateOrder::MonthFirst;
    };
    QString error;
    if (!MatchFiles::load(wholeMatch(), path, oldVersionTicked(), &error, chooseDateOrder)) {
        if (!cancelled)
            m_context.prompts.error(this, error);
        return false;
    }
    Q_EMIT matchFileLoaded(path);
    showNewMatch();
    rememberFile(path);
    showStatus(tr("Opened %1").arg(QFileInfo(path).fileName()));
    return true;
}

void TForm1::proposeSavePath(const QString &path)
{
    m_currentFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    updateTitle();
}

void TForm1::updateTitle()
{
    const bool modified = m_context.match.isModified();
    // With no file yet the title stays "Karvio" until something is typed.
    QString title = tr("Karvio");
    if (!m_sharedTitle.isEmpty())
        title = tr("%1[*] - Karvio").arg(m_sharedTitle);
    else if (!m_currentFile.isEmpty())
        title = tr("%1[*] - Karvio").arg(QFileInfo(m_currentFile).fileName());
    else if (modified)
        title = tr("Karvio[*]");
    if (windowTitle() != title)
        setWindowTitle(title);
    setWindowModified(modified);
}

void TForm1::setSharedTitle(const QString &title)
{
    m_sharedTitle = title;
    updateTitle();
}

namespace {

const int RecentCount = 5;

} // namespace

QStringList TForm1::recentMatches()
{
    return programSettings()->value(QStringLiteral("recentMatches")).toStringList();
}

void TForm1::rememberFile(const QString &path)
{
    m_currentFile = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentMatches();
    recent.removeAll(m_currentFile);
    recent.prepend(m_currentFile);
    while (recent.size() > RecentCount)
        recent.removeLast();
    programSettings()->setValue(QStringLiteral("recentMatches"), recent);
    fillRecentMenu();
    updateTitle();
}

void TForm1::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = recentMatches();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent.at(i);
        QAction *action = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("RecentMatch%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, path] {
            if (confirmUnsaved())
                openMatchFile(path);
        });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

Match &TForm1::wholeMatch()
{
    return m_context.editor.match();
}

void TForm1::newMatch()
{
    if (!confirmUnsaved())
        return;
    // A whole match is large: built on the heap, not the stack.
    auto empty = std::make_unique<Match>();
    wholeMatch().takeMatchData(std::move(*empty));
    wholeMatch().setModified(false);
    m_currentFile.clear();
    Q_EMIT matchFileLoaded(QString());
    showNewMatch();
    updateTitle();
    showStatus(tr("New match"));
}

void TForm1::loadMatch()
{
    if (!confirmUnsaved())
        return;
    const QString path = m_context.prompts.openPath(this, matchFileDialog(tr("Lataa tiedosto")));
    if (path.isEmpty()) {
        // A cancelled load still recomputes, as every load ends.
        recompute();
        return;
    }
    openMatchFile(path);
}

void TForm1::saveMatch()
{
    saveAs();
}

bool TForm1::saveAs()
{
    if (m_context.match.KaytetytPaikat() == 0)
        m_context.prompts.information(this, tr("Eipä ole montaa tulosta tallennettavana."));
    FileDialogOptions options = matchFileDialog(tr("Talleta tiedosto"));
    options.proposedFile = m_currentFile;
    const QString path = m_context.prompts.savePath(this, options);
    if (path.isEmpty())
        return false;
    return saveTo(path);
}

bool TForm1::saveToCurrentFile()
{
    // A match without a file of its own yet asks where to go, as Save As does.
    if (m_currentFile.isEmpty())
        return saveAs();
    return saveTo(m_currentFile);
}

bool TForm1::saveTo(const QString &path)
{
    QString error;
    if (!MatchFiles::save(wholeMatch(), path, m_context.results.headerLines, &error)) {
        m_context.prompts.error(this, error);
        return false;
    }
    Q_EMIT matchFileSaved(path);
    rememberFile(path);
    showStatus(tr("Saved %1").arg(QFileInfo(path).fileName()));
    return true;
}

void TForm1::exportCsv()
{
    if (m_context.match.KaytetytPaikat() == 0) {
        m_context.prompts.information(this, tr("There is nothing much to save."));
        return;
    }
    const QString path = m_context.prompts.savePath(
        this, {tr("Export file"), tr("csv files (*.csv)"), QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    // A large match's export shows its progress, with a way out that leaves
    // every file as it was.
    std::unique_ptr<WorkProgressDialog> progress;
    if (m_context.match.KaytetytPaikat() >= ProgressFromCompetitors) {
        progress = std::make_unique<WorkProgressDialog>(
            this, QStringLiteral("ExportProgress"), tr("Export"),
            tr("Exporting the results to %1…").arg(QFileInfo(path).fileName()));
    }
    QString error;
    const bool written = CsvExport::write(m_context.results, path, &error,
                                          progress ? progress->progress() : WorkProgress());
    const bool stopped = progress && progress->stopped();
    progress.reset();
    if (stopped) {
        showStatus(tr("Export cancelled: no file was written."));
        return;
    }
    if (!written) {
        m_context.prompts.error(this, error);
        return;
    }
    showStatus(tr("Exported %1 CSV files to %2")
                   .arg(CsvExport::files(m_context.results, path).size())
                   .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

void TForm1::exitProgram()
{
    if (!confirmUnsaved())
        return;
    m_closeConfirmed = true;
    close();
}

void TForm1::exitFromMenu()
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
    Q_EMIT closingConfirmed();
    event->accept();
}

void TForm1::showAbout()
{
    m_context.prompts.information(
        this, tr("This version is early beta. If you find any bugs please report to: ") +
                  ContactAddress + QStringLiteral("\n\nKarvio " KARVIO_VERSION));
}

void TForm1::openCompetitorEntry()
{
    openModal(m_windows.kilpSyotto);
}

void TForm1::openResultsEntry()
{
    openModal(m_windows.tulostenLisays);
}

void TForm1::openPrint()
{
    openModal(m_windows.tulostus);
}

void TForm1::openMatchInformation()
{
    openModal(m_windows.kilpPerustiedot);
}

void TForm1::openTeams()
{
    openModal(m_windows.joukkueet);
}

void TForm1::showCompetitorEntry()
{
    showModeless(m_windows.kilpSyotto);
}

void TForm1::showResultsEntry()
{
    showModeless(m_windows.tulostenLisays);
}

HistoryWindow *TForm1::historyWindow()
{
    // Built on first use: the program starts with its eleven windows, and
    // most runs never look back.
    if (!m_history) {
        m_history = new HistoryWindow(m_context, this);
        // Edits taken back there show in the lists at once, as an undo here does.
        connect(m_history, &HistoryWindow::undone, this, &TForm1::recompute);
    }
    return m_history;
}

void TForm1::showHistory()
{
    showModeless(historyWindow());
}

void TForm1::openDatabase()
{
    openModal(m_windows.database);
}

void TForm1::importRegistrations()
{
    QString done;
    if (RegistrationImportDialog::importFromFile(wholeMatch(), m_context.prompts, this, &done)) {
        showNewMatch();
        showStatus(done);
    }
}

void TForm1::exportRegistrations()
{
    QString done;
    if (RegistrationImportDialog::exportToFile(m_context.match, m_context.prompts, this, &done))
        showStatus(done);
}

void TForm1::showStatus(const QString &text)
{
    m_statusText->setText(text);
}

QString TForm1::statusText() const
{
    return m_statusText->text();
}

} // namespace karvio
