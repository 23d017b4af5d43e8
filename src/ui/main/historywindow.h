// HistoryWindow: the edits since the match was opened, newest first — time,
// competitor, what changed, before → after — filtered by competitor, and
// "Undo to here", which takes back the selected edit and every edit after
// it. It follows the history while it is open.
#pragma once

#include "ui/common/appcontext.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace karvio {

class HistoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryWindow(AppContext &context, QWidget *parent = nullptr);

    QComboBox *filter() const { return m_filter; }
    QTreeWidget *list() const { return m_list; }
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
    void fillList();

    AppContext &m_context;
    QComboBox *m_filter = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_undoToHere = nullptr;
};

} // namespace karvio
