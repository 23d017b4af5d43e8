// TKilpSyotto: the competitor entry window. Shows one competitor at a time —
// for each of the eighteen disciplines whether they shoot it, their class and
// their gun — plus the Production/Conventional choice of the two pistol
// aggregates. Every click and keystroke is handed to the edit layer at once
// as an edit of the competitor's registration; an undo or redo of the
// competitor shown shows at once. Name, club and nationality are changed in
// the two dialogs it opens.
// Closing it announces competitorsChanged (the application recomputes).
#pragma once

#include "edit/matcheditor.h"
#include "model/disciplines.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace karvio {

class PickListCombo;
class TKilpKorjaus;
class TUusiKilpailija;
struct TKilpailija;

class TKilpSyotto : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpSyotto(AppContext &context, QWidget *parent = nullptr);

    // The new- and edit-competitor dialogs this window opens; it shows what
    // they did. Without them "New" and "Edit" open nothing.
    void setCompetitorDialogs(TUusiKilpailija *create, TKilpKorjaus *edit);

    PickListCombo *competitorPick() const { return m_KilpailijaComboBox1; }

    // The slot shown (after the step over a free slot); 0 when the pick list
    // was emptied and no competitor is current.
    int SyottoPaikka() const { return m_SyottoPaikka; }
    // Whether the shown slot holds a competitor, that is, whether edits have
    // a record to go to.
    bool showsCompetitor() const;
    // The name the window shows in its label `Nimi`.
    QString shownName() const;

    // Shows the competitor of SyottoPaikka.
    void showCurrentCompetitor();
    // Shows the first slot (the second when the first has no number).
    void showFirstCompetitor();
    // Shows the highest used slot.
    void showLastCompetitor();
    // Another match came in under the open window: the competitor shown is
    // looked up again by name, or none is current.
    void followMatch();

public Q_SLOTS:
    // "New": the new-competitor dialog, beside this window.
    void newCompetitor();
    // "Edit": the edit-competitor dialog on the shown competitor.
    void editCompetitor();
    // "Close", Esc and the window frame.
    void finishEntry();
    // Every way out of the window ends as "Close" does.
    void reject() override;

Q_SIGNALS:
    // The window was left by "Close": competitors may have changed.
    void competitorsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One class choice of a row: its radio button and the text it stands for.
    struct ClassButton {
        QRadioButton *button = nullptr;
        std::string_view text;
    };
    // The controls of one discipline row.
    struct Row {
        QCheckBox *box = nullptr;
        QButtonGroup *classGroup = nullptr;
        std::vector<ClassButton> classes;
        QLineEdit *ase = nullptr;
        QLineEdit *malli = nullptr;
        QLineEdit *kaliiperi = nullptr; // null where the discipline has no caliber
    };
    // The two aggregate choices of a pistol group.
    struct AggrPair {
        QRadioButton *c = nullptr;
        QRadioButton *p = nullptr;
        QButtonGroup *group = nullptr;
    };
    enum class GunField { Ase, Malli, Kaliiperi };

    QWidget *buildTopLine();
    QGroupBox *buildFrame(MatchGroup group);
    void buildRow(QGroupBox *frame, int gridRow, DisciplineIndex d);
    QWidget *buildAggrPair(QWidget *parent, MatchGroup group);
    Row &row(DisciplineIndex d) { return m_rows[static_cast<std::size_t>(d - 1)]; }
    AggrPair &aggrPair(MatchGroup group);

    // The record edits are about, or null while no competitor is shown.
    const TKilpailija *currentRecord() const;
    // One registration field and the value it is to hold.
    struct FieldValue {
        RegistrationField field;
        DisciplineIndex discipline;
        QByteArray value;
    };
    // The fields that differ from what the competitor shown holds, as one edit.
    void storeRegistration(std::initializer_list<FieldValue> values,
                           MatchEditor::Mode mode = MatchEditor::Mode::Record);
    // An undo or redo of the competitor shown.
    void followEdit(const EditNotice &notice);
    void showSlot();
    void showRecord(const TKilpailija &record, bool editable);
    void setRowEnabled(DisciplineIndex d, bool enabled);
    void updateClassTabStop(DisciplineIndex d);

    void participationChanged(DisciplineIndex d, bool checked);
    void classChosen(DisciplineIndex d, std::string_view text);
    void gunChanged(DisciplineIndex d, GunField field, const QString &text);
    void aggregateChosen(MatchGroup group, bool conventional);
    void pickCompetitor(const QString &text);

    AppContext &m_context;
    TUusiKilpailija *m_createDialog = nullptr;
    TKilpKorjaus *m_editDialog = nullptr;
    int m_SyottoPaikka = 1;
    // Set while the window fills its own controls: the handlers then store
    // nothing, since what is shown came from the record.
    bool m_filling = false;

    PickListCombo *m_KilpailijaComboBox1 = nullptr;
    QPushButton *m_UusKilpailijaNappi = nullptr;
    QPushButton *m_KilpaKorjausNappi = nullptr;
    QPushButton *m_LopetaSyotto = nullptr;
    QLabel *m_KilpNumero = nullptr;
    QLabel *m_Seura = nullptr;
    QLabel *m_Maa = nullptr;
    QLabel *m_Nimi = nullptr;
    std::array<Row, DisciplineCount> m_rows;
    AggrPair m_bbpAggr;
    AggrPair m_sbpAggr;
};

} // namespace karvio
