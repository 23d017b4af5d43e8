// TForm1: the main window — tool bar, menu, the 25 tabs of lists and the
// Competitors tab. It hosts the full recomputation and the open, save,
// export and exit flows.
#pragma once

#include "model/disciplines.h"
#include "ui/common/appcontext.h"
#include "ui/main/windows.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace karvio {

class HistoryWindow;
class OverviewModel;
class ListCellDelegate;
class NameColumns;
class ResultListModel;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // `windows` is filled by the application; the main window opens them.
    TForm1(AppContext &context, const Windows &windows);
    ~TForm1() override;

    // The full recomputation: every table and list, the Competitors tab and
    // the team tables, then every view shows the new state. The one place
    // the windows reach the recomputation from.
    void recompute();
    // Rebuilds the match header lines alone (the match information window's OK).
    void refreshHeaderLines();
    // A whole new match is in the Match (a load): the pick lists are refilled
    // and everything recomputed.
    void showNewMatch();

    bool oldVersionTicked() const;
    void setGroupTabsVisible(MatchGroup group, bool visible);
    // Each group's tabs shown or hidden as the match information says.
    void showUsedGroupTabs();

    // Loads a match file set as Open File does, without the dialog. Returns
    // false (and shows why) when the load failed; the match is then unchanged.
    bool openMatchFile(const QString &path);
    // The match file the window is about: shown in the title and proposed by
    // the save dialog. A load or save sets it; a restored recovery copy
    // proposes the match it came from.
    void proposeSavePath(const QString &path);
    QString currentFile() const { return m_currentFile; }
    // A shared match names itself in the title ("NAME @ HOST") instead of a
    // file; empty gives the file's title back.
    void setSharedTitle(const QString &title);
    // The last matches opened or saved, newest first (at most five), kept in
    // the user's settings.
    static QStringList recentMatches();

    QTabWidget *pageControl() const { return m_pageControl; }
    // The Competitors tab's controls; the tab is built here if it has not
    // been shown yet.
    QListWidget *headerList();
    QTableView *overviewView();
    QCheckBox *oldVersionCheck();
    // "Score cards not yet checked: N of M" on the Competitors tab.
    QLabel *uncheckedCardsLabel();
    const std::vector<ResultListModel *> &listModels() const { return m_listModels; }
    // The view of a list (in tab order, 0 = the first list tab) or of the tab
    // with this code ("BBPR"); built here if its tab has not been shown yet.
    QTableView *listView(std::size_t list);
    QTableView *listView(const QString &code);
    // The editor every change of the match goes through (the recovery copy
    // keeps its history).
    MatchEditor &editor() { return m_context.editor; }
    // Results > History…, built here on first use.
    HistoryWindow *historyWindow();

    // The status line: what the last open, save, import, export, restore or
    // publish did. It stays until the next such message.
    void showStatus(const QString &text);
    QString statusText() const;

public Q_SLOTS:
    void loadMatch();
    // File > Save... and the "Save File" button: asks where, proposing the
    // match's own file.
    void saveMatch();
    // File > Save (Ctrl+S): into the match's own file without a question;
    // a match without a file yet asks as Save... does. True when saved.
    bool saveToCurrentFile();
    void exportCsv();
    // The "Exit" button: asks about unsaved changes, then closes.
    void exitProgram();
    // File > Exit: closes; the close itself asks.
    void exitFromMenu();
    void showAbout();
    void openCompetitorEntry();
    void openResultsEntry();
    void openPrint();
    void openMatchInformation();
    void openTeams();
    // The menu's Add/Modify: the entry windows shown without blocking.
    void showCompetitorEntry();
    void showResultsEntry();
    void openDatabase();
    // Results > History…: the edits since the match came in, beside the
    // other windows.
    void showHistory();
    // "Import registrations…": a spreadsheet of registrations, previewed, then
    // imported; the pick lists and every list follow.
    void importRegistrations();
    // "Export registrations…": the registry as a registration spreadsheet.
    void exportRegistrations();
    // File > "New match": after the unsaved-work question, an empty registry
    // and empty match information.
    void newMatch();

Q_SIGNALS:
    // A match file set was loaded or saved (the recovery copy follows these).
    void matchFileLoaded(const QString &path);
    void matchFileSaved(const QString &path);
    // The window is closing for good: nothing was unsaved, or the user said
    // to go on.
    void closingConfirmed();
    // A whole new match replaced the one on screen (a load, a restore, an
    // import, a new match): open windows must show it, and nothing they
    // hold may reach it.
    void matchReplaced();

Q_SIGNALS:
    // A full recomputation has run (the results may have changed).
    void resultsRecomputed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A list view's new width refits its name and club columns.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    // The count of the cards still to be checked, after every edit.
    void showUncheckedCards();
    void buildMenu();
    void buildSettingsMenu();
    // Settings > Language: kept for the next start.
    void chooseLanguage(const QString &code);
    // The save dialog, then the save; false when cancelled or failed.
    bool saveAs();
    bool saveTo(const QString &path);
    void buildTabs();
    void ensureCompetitorsTab();
    // The header lines of the last recomputation, into the list if it exists.
    void showHeaderLines();
    QTableView *buildListView(ResultListModel *model);
    void refreshViews();
    void spanHeadings(std::size_t list);
    // The text columns of a list's view (or of the overview) sized to
    // the match's longest texts, as far as the window has room.
    void fitColumns(std::size_t list);
    void fitOverviewColumns();
    // Overview rows whose disciplines do not fit on one line are made tall
    // enough to show them all.
    void fitOverviewRows();
    // True when nothing unsaved would be lost, or the user says to go on.
    bool confirmUnsaved();
    // The match as the loader, the saver and an import see it: a whole
    // match comes in, or is marked saved. Every other change is an edit.
    Match &wholeMatch();
    // The title names the current file and marks unsaved changes.
    void updateTitle();
    void rememberFile(const QString &path);
    void fillRecentMenu();

    AppContext &m_context;
    const Windows &m_windows;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_toolRow = nullptr;
    QListWidget *m_headerList = nullptr;
    QTableView *m_overviewView = nullptr;
    OverviewModel *m_overviewModel = nullptr;
    QCheckBox *m_oldVersionCheck = nullptr;
    QLabel *m_uncheckedCards = nullptr;
    ListCellDelegate *m_cellDelegate = nullptr; // shared by every list, with its text cache
    std::vector<ResultListModel *> m_listModels;
    std::vector<QTableView *> m_listViews;
    std::vector<std::vector<int>> m_laidOutWidths; // of each built list view
    std::unique_ptr<NameColumns> m_nameColumns;
    bool m_closeConfirmed = false;
    QString m_currentFile;
    QString m_sharedTitle;
    QMenu *m_recentMenu = nullptr;
    QLabel *m_statusText = nullptr;
    HistoryWindow *m_history = nullptr;
};

} // namespace karvio
