// The controls that the new-team and edit-team dialogs share: the team name,
// the three member pick lists, the frame of six group buttons and the Ok and
// Cancel buttons, laid out alike in both dialogs under their own names.
#pragma once

#include "model/disciplines.h"

#include <QGroupBox>

#include <array>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace karvio {

class Match;
class NameListModel;
class PickListCombo;
class Prompts;

// Six radio buttons, one per team group, at most one selected; none is
// selected until the user picks one.
class TeamGroupChoice : public QGroupBox
{
    Q_OBJECT

public:
    TeamGroupChoice(const QString &title, const std::array<const char *, TeamGroupCount> &names,
                    QWidget *parent = nullptr);

    QRadioButton *button(TeamGroup group) const
    {
        return m_buttons[static_cast<std::size_t>(group)];
    }
    // The stored group text of the selected button; empty when none is selected.
    QString selectedText() const;
    // No button selected, as before the first pick.
    void clearSelection();
    // Selects the button whose group text is `laji`; false, and the selection
    // left as it was, when no group has that text.
    bool select(const QString &laji);

private:
    std::array<QRadioButton *, TeamGroupCount> m_buttons{};
};

struct TeamFieldNames {
    const char *name;
    std::array<const char *, 3> members;
    const char *groupFrame;
    const char *groupTitle;
    std::array<const char *, TeamGroupCount> groupButtons;
    const char *ok;
    const char *cancel;
};

struct TeamFields {
    QLineEdit *name = nullptr;
    std::array<PickListCombo *, 3> members{};
    // Under each member pick list: shown while its name is no competitor's.
    std::array<QLabel *, 3> memberWarnings{};
    TeamGroupChoice *group = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QGridLayout *layout = nullptr; // room below the buttons for a dialog's own notes
};

// Builds the shared controls into `dialog`; the member pick lists show
// `memberNames`; Cancel rejects the dialog.
TeamFields buildTeamFields(QDialog *dialog, NameListModel *memberNames,
                           const TeamFieldNames &names);

// Member names stay free texts, but one that names no competitor of `match`
// scores nothing: its pick list is marked while it is typed.
void markUnknownMembers(const TeamFields &fields, const Match &match);
// Before a team is stored: true when every member names a competitor, or the
// user keeps the unknown names after the warning.
bool confirmMembers(const TeamFields &fields, const Match &match, Prompts &prompts,
                    QWidget *parent);
// Name, members and group emptied, for a new match.
void clearTeamFields(const TeamFields &fields);

} // namespace karvio
