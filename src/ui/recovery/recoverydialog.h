// RecoveryDialog: shown at start when earlier runs left recovery copies. Lists
// each (when written, which match, how many competitors and entered results)
// with "Restore", "Discard" (after a confirmation) and "Later".
#pragma once

#include "model/recoverystore.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace karvio {

class Prompts;
class RecoveryKeeper;

class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    RecoveryDialog(RecoveryKeeper &keeper, Prompts &prompts, std::vector<RecoveryCopy> copies,
                   QWidget *parent = nullptr);

    bool restored() const { return m_restored; }
    QTreeWidget *list() const { return m_list; }

    // A copy as the list names it: the match it came from, and when it was written.
    static QString sourceText(const RecoveryCopy &copy);
    static QString timeText(const RecoveryCopy &copy);

private:
    void restoreSelected();
    void discardSelected();
    void updateButtons();
    int selectedIndex() const;
    void fill();

    RecoveryKeeper &m_keeper;
    Prompts &m_prompts;
    std::vector<RecoveryCopy> m_copies;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_restoreButton = nullptr;
    QPushButton *m_discardButton = nullptr;
    bool m_restored = false;
};

} // namespace karvio
