// TForm1: the main window — tool bar, menu, the 25 tabs of lists and the
// Competitors tab. It hosts the full recomputation and the open, save,
// export and exit flows.
#pragma once

#include "model/disciplines.h"
#include "ui/main/appcontext.h"

#include <QMainWindow>

#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace karvio {

class OverviewModel;
class ListCellDelegate;
class ResultListModel;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(AppContext &context);
    ~TForm1() override;

    // The full recomputation: every table and list, the Competitors tab and
    // the team tables, then every view shows the new state.
    void UpdateClick();
    // Rebuilds the match header lines alone (the match information window's OK).
    void UpdateKilpailunTiedot();
    // Refills the competitor pick lists of the entry and team windows.
    void TaytakilpailijaCombo1();

    bool oldVersionTicked() const;
    void setGroupTabsVisible(MatchGroup group, bool visible);

    // Loads a match file set as Open File does, without the dialog. Returns
    // false (and shows why) when the load failed; the match is then unchanged.
    bool openMatchFile(const QString &path);

    QTabWidget *pageControl() const { return m_pageControl; }
    // The Competitors tab's controls; the tab is built here if it has not
    // been shown yet.
    QListWidget *headerList();
    QTableView *overviewView();
    QCheckBox *oldVersionCheck();
    const std::vector<ResultListModel *> &listModels() const { return m_listModels; }
    // The view of a list (in tab order, 0 = the first list tab) or of the tab
    // with this code ("BBPR"); built here if its tab has not been shown yet.
    QTableView *listView(std::size_t list);
    QTableView *listView(const QString &code);

public Q_SLOTS:
    void LoadFileClick();
    void SaveFileClick();
    void Export1Click();
    void LopetaClick();
    void Exit2Click();
    void Information1Click();
    void KilpLisaysNappiClick();
    void TulostenLisaysNappiClick();
    void Tulosta2Button1Click();
    void BitBtn4Click();
    void JoukkueetNappiClick();
    void LisKorjaa1Click();
    void LisysKorjaus1Click();
    void Databasebutton1Click();

Q_SIGNALS:
    // A full recomputation has run (the results may have changed).
    void resultsRecomputed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar();
    void buildMenu();
    void buildTabs();
    void ensureCompetitorsTab();
    // The header lines of the last recomputation, into the list if it exists.
    void showHeaderLines();
    QTableView *buildListView(ResultListModel *model);
    void refreshViews();
    void spanHeadings(std::size_t list);
    // True when nothing unsaved would be lost, or the user says to go on.
    bool confirmUnsaved();

    AppContext &m_context;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_toolRow = nullptr;
    QListWidget *m_headerList = nullptr;
    QTableView *m_overviewView = nullptr;
    OverviewModel *m_overviewModel = nullptr;
    QCheckBox *m_oldVersionCheck = nullptr;
    ListCellDelegate *m_cellDelegate = nullptr; // shared by every list, with its text cache
    std::vector<ResultListModel *> m_listModels;
    std::vector<QTableView *> m_listViews;
    bool m_closeConfirmed = false;
};

} // namespace karvio
