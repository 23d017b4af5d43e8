/*
 * Builds the form that the team dialogs share, along with the checks on its member names.
 * buildTeamFields lays out a name edit, one PickListCombo per member over the given name list with
 * a hidden warning label under each, a TeamGroupChoice with one radio button per team group, and
 * Ok and Cancel; it hands the widget pointers back in a TeamFields, and only Cancel is wired
 * there. markUnknownMembers then keeps each warning in step with its combo's text, confirmMembers
 * asks before members matching no competitor are stored, and clearTeamFields empties the form.
 */
#include "ui/entry/teamfields.h"

#include "model/match.h"
#include "model/records.h"
#include "ui/common/picklistcombo.h"
#include "ui/common/prompts.h"
#include "ui/entry/teamnames.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace karvio {

namespace {

// Gives the free functions below a tr() in the karvio::TeamFields translation context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(karvio::TeamFields)
};

} // namespace

TeamGroupChoice::TeamGroupChoice(const QString &title,
                                 const std::array<const char *, TeamGroupCount> &names,
                                 QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *layout = new QVBoxLayout(this);
    // An exclusive group lets no button be selected until the first pick,
    // and from then on exactly one.
    auto *buttons = new QButtonGroup(this);
    // Button id g and object name names[g] both follow the TeamGroup order, so selectedText and
    // select can map between buttons and groups by index.
    for (int g = 0; g < TeamGroupCount; ++g) {
        const auto group = static_cast<TeamGroup>(g);
        auto *button = new QRadioButton(teamGroupCaption(group), this);
        button->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(g)]));
        buttons->addButton(button, g);
        layout->addWidget(button);
        m_buttons[static_cast<std::size_t>(g)] = button;
    }
}

QString TeamGroupChoice::selectedText() const
{
    for (int g = 0; g < TeamGroupCount; ++g) {
        if (m_buttons[static_cast<std::size_t>(g)]->isChecked())
            return teamGroupText(static_cast<TeamGroup>(g));
    }
    // When no button is checked, the result is an empty string.
    return {};
}

void TeamGroupChoice::clearSelection()
{
    // An exclusive group keeps one button checked; it lets go only while
    // it is not exclusive.
    QButtonGroup *group = m_buttons[0]->group();
    group->setExclusive(false);
    for (QRadioButton *button : m_buttons)
        button->setChecked(false);
    group->setExclusive(true);
}

bool TeamGroupChoice::select(const QString &laji)
{
    for (int g = 0; g < TeamGroupCount; ++g) {
        if (teamGroupText(static_cast<TeamGroup>(g)) == laji) {
            m_buttons[static_cast<std::size_t>(g)]->setChecked(true);
            return true;
        }
    }
    // A laji that is no group's text leaves the current selection as it was.
    return false;
}

TeamFields buildTeamFields(QDialog *dialog, NameListModel *memberNames, const TeamFieldNames &names)
{
    TeamFields f;
    // The grid is installed on the dialog, which then owns every widget made here.
    auto *layout = new QGridLayout(dialog);
    f.layout = layout;

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(Texts::tr("Team Name"), dialog));
    f.name = new QLineEdit(dialog);
    f.name->setObjectName(QString::fromLatin1(names.name));
    // The typed name is kept whole up to the record's room; the group after
    // it gives way where the room runs out.
    f.name->setMaxLength(StoredTeamName::capacity());
    left->addWidget(f.name);
    for (std::size_t m = 0; m < f.members.size(); ++m) {
        // Labels count members from 1.
        left->addWidget(new QLabel(Texts::tr("Competitor %1").arg(m + 1), dialog));
        auto *combo = new PickListCombo(memberNames, dialog);
        combo->setObjectName(QString::fromLatin1(names.members[m]));
        combo->setMinimumWidth(200);
        // The edit takes no more than a member name field of TJoukkue holds. The element is named
        // only inside decltype, so nothing is read.
        combo->lineEdit()->setMaxLength(
            std::remove_cvref_t<decltype(std::declval<TJoukkue &>().Kilpailija[1])>::capacity());
        left->addWidget(combo);
        f.members[m] = combo;
        auto *warning = new QLabel(Texts::tr("Not a registered competitor"), dialog);
        // The warning's object name is the combo's name with "Warning" appended.
        warning->setObjectName(combo->objectName() + QStringLiteral("Warning"));
        QPalette palette = warning->palette();
        palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
        warning->setPalette(palette);
        // The warning stays hidden until markUnknownMembers decides.
        warning->setVisible(false);
        left->addWidget(warning);
        f.memberWarnings[m] = warning;
    }
    left->addStretch(1);
    layout->addLayout(left, 0, 0);

    f.group = new TeamGroupChoice(Texts::tr(names.groupTitle), names.groupButtons, dialog);
    f.group->setObjectName(QString::fromLatin1(names.groupFrame));
    layout->addWidget(f.group, 0, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    f.ok = new QPushButton(Texts::tr("Ok"), dialog);
    f.ok->setObjectName(QString::fromLatin1(names.ok));
    // Ok is the default, so Enter presses it; Cancel is kept from becoming the default on focus.
    f.ok->setDefault(true);
    buttons->addWidget(f.ok);
    f.cancel = new QPushButton(Texts::tr("Cancel"), dialog);
    f.cancel->setObjectName(QString::fromLatin1(names.cancel));
    f.cancel->setAutoDefault(false);
    QObject::connect(f.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(f.cancel);
    layout->addLayout(buttons, 1, 0, 1, 2);
    return f;
}

namespace {

// Whether `text` is a member name that matches no competitor of `match`.
bool namesNoCompetitor(const QString &text, const Match &match)
{
    // An empty member slot is not an unknown competitor.
    if (text.isEmpty())
        return false;
    return match.findCompetitorNamed(text) == 0;
}

} // namespace

void markUnknownMembers(const TeamFields &fields, const Match &match)
{
    for (std::size_t m = 0; m < fields.members.size(); ++m) {
        PickListCombo *combo = fields.members[m];
        QLabel *warning = fields.memberWarnings[m];
        // The lambda holds the match by reference, so the match must outlive these connections.
        // With the warning as context, each connection ends when its warning is destroyed.
        auto update = [combo, warning, &match] {
            warning->setVisible(namesNoCompetitor(combo->currentText(), match));
        };
        QObject::connect(combo, &QComboBox::editTextChanged, warning, update);
        // Runs once right away, so text already in the combo is checked before any edit.
        update();
    }
}

bool confirmMembers(const TeamFields &fields, const Match &match, Prompts &prompts, QWidget *parent)
{
    QStringList unknown;
    for (const PickListCombo *combo : fields.members) {
        if (namesNoCompetitor(combo->currentText(), match))
            unknown.append(combo->currentText());
    }
    // When every name is known or empty, nothing is asked.
    if (unknown.isEmpty())
        return true;
    const QString text =
        unknown.size() == 1
            ? Texts::tr("\"%1\" is not a registered competitor, so the team scores nothing "
                        "for this member.\nStore the team anyway?")
                  .arg(unknown.front())
            : Texts::tr("These are not registered competitors, so the team scores nothing "
                        "for them: %1.\nStore the team anyway?")
                  .arg(unknown.join(QStringLiteral(", ")));
    // Returns true for Yes.
    return prompts.question(parent, text);
}

void clearTeamFields(const TeamFields &fields)
{
    fields.name->clear();
    // setEditText empties only the typed text; the shared name list stays as it is.
    for (PickListCombo *combo : fields.members)
        combo->setEditText(QString());
    fields.group->clearSelection();
}

} // namespace karvio
