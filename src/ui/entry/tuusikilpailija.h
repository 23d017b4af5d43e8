// TUusiKilpailija: the new-competitor dialog. Creates a competitor with a
// name, club and nationality in the lowest free slot, puts the name into the
// entry windows' pick lists and lets the competitor entry window show the
// last used slot. Modeless, so it can be used for several shooters in a row.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace karvio {

class TUusiKilpailija : public QDialog
{
    Q_OBJECT

public:
    explicit TUusiKilpailija(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *KilpNimi2() const { return m_KilpNimi2; }
    QComboBox *Seura() const { return m_Seura; }
    QComboBox *Kansallisuus() const { return m_Kansallisuus; }

public Q_SLOTS:
    void OKClick();
    void PeruutaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppContext &m_context;
    QLineEdit *m_KilpNimi2 = nullptr;
    QComboBox *m_Seura = nullptr;
    QComboBox *m_Kansallisuus = nullptr;
    QPushButton *m_OK = nullptr;
    QPushButton *m_Peruuta = nullptr;
};

} // namespace karvio
