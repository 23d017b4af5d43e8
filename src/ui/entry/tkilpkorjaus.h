// TKilpKorjaus: the edit-competitor dialog. Changes the name, club and
// nationality of the competitor that the competitor entry window shows, or
// removes that competitor, and says so (competitorRenamed, competitorRemoved)
// so that the pick lists and the entry window follow.
#pragma once

#include "ui/common/appcontext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karvio {

class TKilpKorjaus : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpKorjaus(AppContext &context, QWidget *parent = nullptr);

    // The slot the next showing works on: the one the competitor entry window
    // shows. A slot without a competitor gives the dialog nothing to work on.
    void setCompetitorSlot(int slot) { m_requestedSlot = slot; }
    // The slot the dialog works on; 0 when the entry window showed no competitor.
    int KorjausPaikka() const { return m_KorjausPaikka; }

    QLineEdit *nameEdit() const { return m_KilpNimi; }
    QComboBox *clubCombo() const { return m_SeuraCombo; }
    QComboBox *nationalityCombo() const { return m_Kansallisuus; }

public Q_SLOTS:
    // "OK": stores the three texts, or says why not.
    void storeChanges();
    // "Remove", after a yes.
    void removeCompetitor();
    void cancel();

Q_SIGNALS:
    // OK stored the texts of the competitor in `slot`; the name may be unchanged.
    void competitorRenamed(int slot, const QString &oldName, const QString &newName);
    // The competitor that was in `slot` is gone.
    void competitorRemoved(int slot, const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCompetitorToEdit();

    AppContext &m_context;
    int m_requestedSlot = 0;
    int m_KorjausPaikka = 0;
    QLabel *m_KilpNumero = nullptr;
    QLineEdit *m_KilpNimi = nullptr;
    QComboBox *m_SeuraCombo = nullptr;
    QComboBox *m_Kansallisuus = nullptr;
    QLabel *m_Label4 = nullptr;
    QPushButton *m_OK = nullptr;
    QPushButton *m_KilpPoisto = nullptr;
    QPushButton *m_Peruuta = nullptr;
};

} // namespace karvio
