// TTulostenLisays: the results entry window. For one competitor at a time it
// shows the hits on the four target kinds, the total and the five shoot-off
// scores of all eighteen disciplines, and writes every change straight into
// the competitor's record; Exit recomputes every list.
#pragma once

#include "model/disciplines.h"
#include "model/onebased.h"
#include "ui/main/appcontext.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace karvio {

class PickListCombo;

class TTulostenLisays : public QDialog
{
    Q_OBJECT

public:
    explicit TTulostenLisays(AppContext &context, QWidget *parent = nullptr);

    // Refills the competitor pick lists with these names.
    void setCompetitorNames(const QStringList &names);
    PickListCombo *TulostenLisaysComboBox1() const { return m_TulostenLisaysComboBox1; }

    // The slot (1..500) every edit of the window writes to.
    int TulosPaikka() const { return m_TulosPaikka; }

    // The controls of one discipline row, in their tab order.
    struct Row {
        QLabel *caption = nullptr;
        std::array<QLineEdit *, 4> counts{}; // Kana, Sika, Kalkkuna, Passi
        QLineEdit *total = nullptr;          // Yhteensa
        std::array<QLineEdit *, 5> finals{}; // f1..f5
        QPushButton *clearFinals = nullptr;
    };
    const Row &row(DisciplineIndex d) const { return m_rows[d]; }

public Q_SLOTS:
    // Makes the first competitor current and shows it; runs on every showing.
    void FormShow();
    // Fills every edit from the current competitor.
    void NaytaTulokset();
    void TulostenLisaysComboBox1Change();
    // target: 0..3 in the order of the target kinds (chicken, pig, turkey, ram).
    void countChange(DisciplineIndex d, int target);
    // k: 1..5.
    void shootOffChange(DisciplineIndex d, int k);
    void ClearFinalsClick(DisciplineIndex d);
    void ExitClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildRows();
    void chainTabOrder();

    AppContext &m_context;
    int m_TulosPaikka = 1;
    OneBased<Row, DisciplineCount> m_rows;
    PickListCombo *m_TulostenLisaysComboBox1 = nullptr;
    QLabel *m_KilpNumeroLabel = nullptr;
    QLabel *m_Label2 = nullptr;
    QPushButton *m_Button1 = nullptr;
    QPushButton *m_Exit = nullptr;
};

} // namespace karvio
