// TTulostenLisays: the results entry window. For one competitor at a time it
// shows the hits on the four target kinds, the total and the five shoot-off
// scores of all eighteen disciplines, and hands every change to the edit
// layer at once, as an edit of the discipline's row; an undo or redo of the
// competitor shown shows at once. Exit announces resultsChanged, on which the
// application recomputes every list. A box never keeps a text that is not
// stored: count and total boxes take digits only, a refused keystroke is
// reported in the window's message line (no box that would swallow the keys
// typed next), and a box shows the stored value again when it is left.
// A second official ticks a row's "Checked" box (or presses Ctrl+K in the
// row) once the card agrees with the paper card: its boxes then take no
// typing until the tick is taken off, which asks first.
#pragma once

#include "model/disciplines.h"
#include "model/onebased.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karvio {

class PickListCombo;
struct EditNotice;
struct EditScope;
class TKilpSyotto;
struct TKilpailija;

class TTulostenLisays : public QDialog
{
    Q_OBJECT

public:
    explicit TTulostenLisays(AppContext &context, QWidget *parent = nullptr);
    ~TTulostenLisays() override;

    // The competitor entry window that "Edit" opens modally; without it
    // "Edit" opens nothing.
    void setCompetitorWindow(TKilpSyotto *window) { m_competitorWindow = window; }

    PickListCombo *competitorPick() const { return m_TulostenLisaysComboBox1; }
    // The box where a competitor's number is typed to pick them.
    QLineEdit *numberBox() const { return m_numberBox; }

    // The slot (1..500) every edit of the window writes to; 0 while no
    // competitor is current (after a load that does not hold the competitor
    // shown), when the rows are empty and take no typing.
    int TulosPaikka() const { return m_TulosPaikka; }

    // The controls of one discipline row, in their tab order.
    struct Row {
        QLabel *caption = nullptr;
        std::array<QLineEdit *, 4> counts{}; // Kana, Sika, Kalkkuna, Passi
        QLineEdit *total = nullptr;          // Yhteensa
        std::array<QLineEdit *, 5> finals{}; // f1..f5
        QPushButton *clearFinals = nullptr;
        QCheckBox *checked = nullptr; // the card agrees with the paper card
    };
    const Row &row(DisciplineIndex d) const { return m_rows[d]; }

    // The line under the rows where a refused keystroke is reported.
    QLabel *messageLine() const { return m_messageLine; }

public Q_SLOTS:
    // Makes the first competitor current and shows it; runs on every showing.
    void startAtFirstCompetitor();
    // Fills every edit from the current competitor.
    void showResults();
    void pickCompetitor();
    // Picks the competitor whose number the number box holds; an unknown
    // number is reported and picks nobody. Returns whether the number box
    // names the competitor now current.
    bool pickByNumber();
    // target: 0..3 in the order of the target kinds (chicken, pig, turkey, ram).
    void countChange(DisciplineIndex d, int target);
    // k: 1..5.
    void shootOffChange(DisciplineIndex d, int k);
    void clearShootOffs(DisciplineIndex d);
    // Ticks the card of row `d` as checked, or takes the tick off after a
    // yes; false when nothing changed (a no, a refusal, no competitor).
    bool setCardChecked(DisciplineIndex d, bool checked);
    // Ctrl+K: the tick of the row the keyboard is in, turned over.
    void toggleCurrentCard();
    // "Exit", Esc and the window frame.
    void finishEntry();
    // Every way out of the window ends as "Exit" does.
    void reject() override;
    // "Edit": the competitor entry window.
    void editCompetitor();
    // Another match came in under the open window: the competitor shown is
    // looked up again by name, or none is current.
    void followMatch();
    // Makes competitor `slot` current and puts the keyboard in the first
    // count box of discipline `d` (a card to be typed afresh).
    void showCard(int slot, DisciplineIndex d);
    // Another PC changed what `scope` names: when it is the competitor shown,
    // the message line says who and when (`notice`).
    void noteRemoteChange(const karvio::EditScope &scope, const QString &notice);

Q_SIGNALS:
    // The window was left by "Exit": results may have changed.
    void resultsChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildRows();
    void chainTabOrder();
    // The record edits are about, or null while no competitor is current.
    const TKilpailija *currentRecord() const;
    // One row's boxes as the record holds it, with no rule of typing run.
    // `keepFocused`: the box the official is in keeps what it shows (another
    // PC's change never jumps under the cursor; leaving the box shows it).
    void showRow(DisciplineIndex d, bool keepFocused = false);
    // The rows of the disciplines the competitor shoots take typing.
    void enableRows();
    // Row `d` as its card's tick says: the box ticked, the scores read-only.
    void showCheckState(DisciplineIndex d);
    // The row the keyboard is in; 0 for none.
    DisciplineIndex currentRow() const;
    // An undo or redo of the competitor shown.
    void followEdit(const EditNotice &notice);
    // Makes competitor `slot` (0 for none) current: the pick list shows the
    // name, and every row what is stored.
    void showCompetitor(int slot);
    // Shows the current competitor's name beside the pick list.
    void showCurrentName();
    // Enter: on to the next count box of an enabled row, passing over the
    // totals and the shoot-offs; after the last, back to the number box.
    void enterMovesOn(QWidget *from);
    void showNumber();
    // A keystroke or text the box cannot store: said in the message line,
    // with a beep for an official who is looking at the score card.
    void reportNotANumber(const QString &text);
    // Leaving a box: it shows what is stored again (an emptied count or
    // shoot-off, "007"), and a total typed in is stored. Returns false when
    // the box holds a text that cannot be stored; it is then left as it is.
    bool settleBox(QLineEdit *box);
    // The row and place of a box of the rows; false for any other widget.
    bool findBox(const QWidget *box, DisciplineIndex *d, int *target, int *k) const;

    AppContext &m_context;
    TKilpSyotto *m_competitorWindow = nullptr;
    int m_TulosPaikka = 1;
    // The name of the competitor shown, kept to find them again in a match
    // that replaces this one.
    QString m_shownName;
    // Set while showResults fills the edits from the record.
    bool m_filling = false;
    OneBased<Row, DisciplineCount> m_rows;
    PickListCombo *m_TulostenLisaysComboBox1 = nullptr;
    QLabel *m_KilpNumeroLabel = nullptr;
    QLineEdit *m_numberBox = nullptr;
    // The number box's text when it last showed the current competitor.
    QString m_numberShown;
    // Set when Enter in the number box named nobody: the keyboard stays there.
    bool m_numberRefused = false;
    QLabel *m_Label2 = nullptr;
    QLabel *m_messageLine = nullptr;
    QPushButton *m_Button1 = nullptr;
    QPushButton *m_Exit = nullptr;
};

} // namespace karvio
