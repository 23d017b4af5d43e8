// HistoryWindow: the edits since the match was opened, newest first — time,
// competitor, what changed, before → after — filtered by competitor, and
// "Undo to here", which takes back the selected edit and every edit after
// it. It follows the history while it is open, one edit at a time.
#pragma once

#include "edit/editdescription.h"
#include "ui/common/appcontext.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSet>

#include <vector>

class QComboBox;
class QPushButton;
class QTableView;

namespace karvio {

class MatchEditor;

// The lines of the history window: the editor's history newest first, with
// the edits other PCs made (a shared match) among them by their time, those of
// one competitor only when a filter is set. Texts are made as a line is
// shown, so a long history costs nothing until it is looked at.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Time, Competitor, Change, By, ColumnCount };

    explicit HistoryModel(const MatchEditor &editor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The competitor whose edits alone are listed; empty for all.
    void setFilter(const QString &subject);
    // Lists the whole history again.
    void reset();
    // The history moved at its newest end: the lines follow that edit alone.
    void follow();
    // Another PC's edit was brought in: it comes on top.
    void followOthers();
    // Whether `row` is an edit of this PC (which can be undone from here).
    bool isOwn(int row) const;
    // The place in the editor's history of this PC's edit on `row`.
    std::size_t historyIndex(int row) const;

private:
    // The texts of one edit's line, made once: the lines on screen are drawn
    // again for every edit typed while the window is open.
    struct Line {
        QString time;
        EditDescription description;
    };
    // A line: this PC's edit (its place in history()) or another PC's (in others()).
    struct Entry {
        bool other = false;
        std::size_t index = 0;
        bool operator==(const Entry &) const = default;
    };
    const Line &line(Entry entry) const;
    // The newest edit changed or went: its texts are made again when shown.
    void forgetFrom(std::size_t index);
    bool passes(Entry entry) const;
    // The row of an edit of this PC, or -1 when it is not listed.
    int rowOf(std::size_t index) const;

    const MatchEditor &m_editor;
    // By history index; empty texts where a line has not been shown yet.
    mutable std::vector<Line> m_lines;
    mutable std::vector<bool> m_made;
    // The same for others(), whose edits never change.
    mutable std::vector<Line> m_otherLines;
    mutable std::vector<bool> m_otherMade;
    QString m_filter;
    // The edits listed, newest first.
    std::vector<Entry> m_rows;
    // How many edits of the history and of others() the lines stand for.
    std::size_t m_size = 0;
    std::size_t m_otherSize = 0;
};

class HistoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryWindow(AppContext &context, QWidget *parent = nullptr);

    QComboBox *filter() const { return m_filter; }
    QTableView *list() const { return m_list; }
    QPushButton *undoButton() const { return m_undoToHere; }

public Q_SLOTS:
    // Fills the filter and the list from the history.
    void showHistory();
    // "Undo to here" on the selected edit.
    void undoToHere();

Q_SIGNALS:
    // Edits were taken back from this window.
    void undone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followHistory();
    void followOthers();
    // A competitor new to the history is offered in the filter.
    void offerSubject(const QString &subject);
    void filterChosen();
    void updateButton();

    AppContext &m_context;
    HistoryModel *m_model = nullptr;
    QComboBox *m_filter = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_undoToHere = nullptr;
    // The competitors the filter offers.
    QSet<QString> m_subjects;
};

} // namespace karvio
