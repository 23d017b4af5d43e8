// TKilpPerustiedot: the match information window. Every value is copied in on
// showing and out on OK; Cancel, Esc and the window frame leave the match as
// it was. OK announces matchInformationConfirmed (the main window then shows
// the used groups' tabs and new header lines).
#pragma once

#include "model/disciplines.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace karvio {

class TKilpPerustiedot : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpPerustiedot(AppContext &context, QWidget *parent = nullptr);

    static constexpr std::array<int, 3> ShotCounts{40, 60, 80};

    QComboBox *clubCombo() const { return m_SeuraCombo5; }
    QLineEdit *placeEdit() const { return m_Edit1; }
    QLineEdit *directorEdit() const { return m_KilpJohtajaEdit; }
    QLineEdit *dateTextEdit() const { return m_PVMEdit2; }
    QDateEdit *startDateEdit() const { return m_Alkupvm; }
    QDateEdit *endDateEdit() const { return m_LoppuPvm; }
    QComboBox *levelCombo() const { return m_EnnatysComboBox1; }
    QCheckBox *groupCheck(MatchGroup group) const { return m_groupChecks[index(group)]; }
    // The group's "40", "60" and "80" buttons, in that order.
    QRadioButton *shotButton(MatchGroup group, int which) const
    {
        return m_shotButtons[index(group)][static_cast<std::size_t>(which)];
    }

public Q_SLOTS:
    void confirm(); // "OK"
    void cancel();  // "Cancel"
    // Another match came in under the open window: it shows that match's
    // information, so OK never stores the previous match's.
    void followMatch();

Q_SIGNALS:
    // OK stored the window's values in the match information.
    void matchInformationConfirmed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showMatchInformation();

    AppContext &m_context;
    QComboBox *m_SeuraCombo5 = nullptr;
    QLineEdit *m_Edit1 = nullptr;
    QLineEdit *m_KilpJohtajaEdit = nullptr;
    QLineEdit *m_PVMEdit2 = nullptr;
    QDateEdit *m_Alkupvm = nullptr;
    QDateEdit *m_LoppuPvm = nullptr;
    QComboBox *m_EnnatysComboBox1 = nullptr;
    std::array<QCheckBox *, MatchGroupCount> m_groupChecks{};
    std::array<std::array<QRadioButton *, 3>, MatchGroupCount> m_shotButtons{};
};

} // namespace karvio
