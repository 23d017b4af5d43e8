// TKilpKorjaus: the edit-competitor dialog. Changes the name, club and
// nationality of the competitor that the competitor entry window shows, or
// removes that competitor, keeping the entry windows' pick lists in step.
#pragma once

#include "ui/main/appcontext.h"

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

    // The slot the dialog works on; 0 when the entry window showed no competitor.
    int KorjausPaikka() const { return m_KorjausPaikka; }

    QLineEdit *KilpNimi() const { return m_KilpNimi; }
    QComboBox *SeuraCombo() const { return m_SeuraCombo; }
    QComboBox *Kansallisuus() const { return m_Kansallisuus; }

public Q_SLOTS:
    void OKClick();
    void KilpPoistoClick();
    void PeruutaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    AppContext &m_context;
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
