/*
 * Builds and runs the match information dialog: club, place, dates, director, level, and for each
 * match group a check box with three shot-count buttons. Each non-spontaneous showing copies the
 * match's MatchInfo into the widgets through showMatchInformation, which also stores, as a
 * correction, any shot count the buttons cannot show. confirm checks the dates and builds a new
 * MatchInfo from the widgets, starting from the current one. It applies that through the editor
 * only when it differs, then emits matchInformationConfirmed. followMatch reloads the widgets only
 * while the window is open; a hidden window reloads at its next showing.
 */
#include "ui/entry/tkilpperustiedot.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "model/picklists.h"
#include "ui/common/datebox.h"
#include "ui/common/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace karvio {

namespace {

// The check box of each group frame, in MatchGroup order.
constexpr std::array<const char *, MatchGroupCount> CheckNames{
    "CheckBox6", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};

// Returns a DateBox typed as a QDateEdit, with a calendar popup and the given object name.
QDateEdit *makeDatePicker(const char *name, QWidget *parent)
{
    auto *picker = new DateBox(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    // Any date a match file holds must be shown as it is, not clamped.
    picker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    return picker;
}

} // namespace

// Builds every widget once; the text fields are filled at each showing, while the dates and level
// also get the match's values here.
TKilpPerustiedot::TKilpPerustiedot(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpPerustiedot"));
    setWindowTitle(tr("Match Info"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    m_SeuraCombo5 = new QComboBox(this);
    m_SeuraCombo5->setObjectName(QStringLiteral("SeuraCombo5"));
    m_SeuraCombo5->setEditable(true);
    m_SeuraCombo5->setInsertPolicy(QComboBox::NoInsert);
    m_SeuraCombo5->addItems(clubList());
    m_SeuraCombo5->setMaxVisibleItems(27);
    form->addRow(tr("Club"), m_SeuraCombo5);

    m_Edit1 = new QLineEdit(this);
    m_Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(tr("Place"), m_Edit1);

    auto *dates = new QHBoxLayout;
    m_Alkupvm = makeDatePicker("Alkupvm", this);
    dates->addWidget(m_Alkupvm);
    dates->addWidget(new QLabel(QStringLiteral("-------->"), this));
    m_LoppuPvm = makeDatePicker("LoppuPvm", this);
    dates->addWidget(m_LoppuPvm);
    dates->addStretch(1);
    // The free-text date of old files rides along unseen.
    m_PVMEdit2 = new QLineEdit(this);
    m_PVMEdit2->setObjectName(QStringLiteral("PVMEdit2"));
    m_PVMEdit2->setVisible(false);
    dates->addWidget(m_PVMEdit2);
    form->addRow(tr("Date"), dates);

    m_KilpJohtajaEdit = new QLineEdit(this);
    m_KilpJohtajaEdit->setObjectName(QStringLiteral("KilpJohtajaEdit"));
    form->addRow(tr("Match Director"), m_KilpJohtajaEdit);

    m_EnnatysComboBox1 = new QComboBox(this);
    m_EnnatysComboBox1->setObjectName(QStringLiteral("EnnatysComboBox1"));
    m_EnnatysComboBox1->setEditable(true);
    m_EnnatysComboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_EnnatysComboBox1->addItems({QStringLiteral("Kans."), QStringLiteral("Enk."),
                                  QStringLiteral("SM"), QStringLiteral("PM"), QStringLiteral("EM"),
                                  QStringLiteral("MM")});
    m_EnnatysComboBox1->setEditText(m_context.match.info.Taso);
    form->addRow(tr("Level"), m_EnnatysComboBox1);

    layout->addWidget(new QLabel(tr("Disciplines and shots"), this));
    // The radio buttons are numbered across groups as g*3+b+1, so group 1's second button (b=1) is
    // "RadioButton5".
    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        auto *frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(matchGroup(group).name) + QStringLiteral("Frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(frame);
        auto *check = new QCheckBox(QString::fromLatin1(matchGroup(group).name), frame);
        check->setObjectName(QString::fromLatin1(CheckNames[static_cast<std::size_t>(g)]));
        check->setMinimumWidth(70);
        row->addWidget(check);
        m_groupChecks[static_cast<std::size_t>(g)] = check;
        // The frame keeps its three buttons exclusive among themselves.
        for (int b = 0; b < 3; ++b) {
            auto *button =
                new QRadioButton(QString::number(ShotCounts[static_cast<std::size_t>(b)]), frame);
            button->setObjectName(QStringLiteral("RadioButton%1").arg(g * 3 + b + 1));
            // The 40 button starts checked; showMatchInformation sets the real choice before the
            // window is seen.
            button->setChecked(b == 0);
            row->addWidget(button);
            m_shotButtons[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)] = button;
        }
        row->addStretch(1);
        layout->addWidget(frame);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TKilpPerustiedot::confirm);
    buttons->addWidget(ok);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &TKilpPerustiedot::cancel);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The pickers show dates in the match's own short date format.
    const QString format = m_context.match.dateFormat.format();
    m_Alkupvm->setDisplayFormat(format);
    m_LoppuPvm->setDisplayFormat(format);
    m_Alkupvm->setDate(m_context.match.info.Alkupvm);
    m_LoppuPvm->setDate(m_context.match.info.LoppuPvm);
}

void TKilpPerustiedot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from the task bar, keeps whatever the official has
    // typed.
    if (event->spontaneous())
        return;
    showMatchInformation();
    // Every showing starts at the first field, its text marked, so the
    // official can type over it straight away.
    m_SeuraCombo5->setFocus(Qt::OtherFocusReason);
    m_SeuraCombo5->lineEdit()->selectAll();
}

void TKilpPerustiedot::showMatchInformation()
{
    const MatchInfo &info = m_context.match.info;
    // shown is a copy that collects corrected shot counts, so comparing it with info tells whether
    // anything must be stored.
    MatchInfo shown = info;
    m_SeuraCombo5->setEditText(info.KilpSeura);
    m_Edit1->setText(info.KilpPaikka);
    m_PVMEdit2->setText(info.KilpPvm);
    m_KilpJohtajaEdit->setText(info.KilpJohtaja);

    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        groupCheck(group)->setChecked(info.kaytossa(group));
        const auto &counts = ShotCounts;
        // The count's position in ShotCounts picks the button: 60 is at index 1, so the second
        // button is checked.
        const auto *at = std::find(counts.begin(), counts.end(), info.laukaukset(group));
        // A count the window cannot show (0 before the first visit) becomes 40.
        if (at == counts.end()) {
            at = counts.begin();
            shown.laukaukset(group) = *at;
        }
        shotButton(group, static_cast<int>(at - counts.begin()))->setChecked(true);
    }
    // What the buttons show is stored, as no change of the official's.
    if (!(shown == info))
        m_context.editor.apply(MatchInfoEdit{info, shown}, MatchEditor::Mode::Correction);

    // The format is read again at each showing, so the pickers follow the current match's format
    // rather than the one seen at construction.
    const QString format = m_context.match.dateFormat.format();
    m_Alkupvm->setDisplayFormat(format);
    m_LoppuPvm->setDisplayFormat(format);
    m_Alkupvm->setDate(info.Alkupvm);
    m_LoppuPvm->setDate(info.LoppuPvm);
    m_EnnatysComboBox1->setEditText(info.Taso);
}

// Refreshes only a visible window; a hidden one reloads in showEvent anyway.
void TKilpPerustiedot::followMatch()
{
    if (isVisible())
        showMatchInformation();
}

// Validates the dates first; on failure nothing is stored, the start date gets focus and the
// dialog stays open.
void TKilpPerustiedot::confirm()
{
    const Match &match = m_context.match;
    const QDate start = m_Alkupvm->date();
    const QDate end = m_LoppuPvm->date();
    // Equal start and end dates pass, as a one-day match.
    if (start > end) {
        const ShortDateFormat &dates = match.dateFormat;
        // Both dates appear in the match's format, e.g. start after end names the start as %1 and
        // the end as %2.
        m_context.prompts.information(
            this, tr("The match cannot start on %1: its last day, %2, is before it.")
                      .arg(dates.toText(start), dates.toText(end)));
        m_Alkupvm->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Starting from a copy of the stored info keeps every field this window does not show.
    MatchInfo info = match.info;
    info.KilpSeura = m_SeuraCombo5->currentText();
    info.KilpPaikka = m_Edit1->text();
    info.KilpPvm = m_PVMEdit2->text();
    info.KilpJohtaja = m_KilpJohtajaEdit->text();
    info.Alkupvm = start;
    info.LoppuPvm = end;
    info.Taso = m_EnnatysComboBox1->currentText();
    // Runs after the level and dates are in info and before the groups are read.
    info.updateEnnatyskelpoinen();

    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        // An unchecked group is stored as not in use, but its shot count below is still taken from
        // its buttons.
        info.kaytossa(group) = groupCheck(group)->isChecked();
    }
    for (int g = 0; g < MatchGroupCount; ++g) {
        const auto group = static_cast<MatchGroup>(g);
        // The checked button's count is stored: the third button (b=2) gives 80.
        for (int b = 0; b < 3; ++b) {
            if (shotButton(group, b)->isChecked())
                info.laukaukset(group) = ShotCounts[static_cast<std::size_t>(b)];
        }
    }
    // OK on what was shown unchanged is no change.
    if (!(info == match.info))
        m_context.editor.apply(MatchInfoEdit{match.info, info});
    // The signal is emitted even when no edit was applied, so listeners refresh on every OK.
    Q_EMIT matchInformationConfirmed();
    accept();
}

void TKilpPerustiedot::cancel()
{
    // Only closes the dialog; the values in the widgets are dropped and the next showing reloads
    // them from the match.
    reject();
}

} // namespace karvio
