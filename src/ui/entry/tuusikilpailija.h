// TUusiKilpailija: the new-competitor dialog. Creates a competitor with a
// name, club and nationality in the lowest free slot and says so
// (competitorCreated): the pick lists take the name and the competitor entry
// window shows the last used slot. Modeless, so it can be used for several
// shooters in a row.
#pragma once

#include "ui/common/appcontext.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace karvio {

class TUusiKilpailija : public QDialog
{
    Q_OBJECT

public:
    explicit TUusiKilpailija(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_KilpNimi2; }
    QComboBox *clubCombo() const { return m_Seura; }
    QComboBox *nationalityCombo() const { return m_Kansallisuus; }
    // Asked before a competitor is created: a non-empty answer says why no
    // competitor can be registered now (a shared match out of reach of the
    // server that gives the numbers), and the dialog shows it and creates none.
    std::function<QString()> creationRefusal;

public Q_SLOTS:
    // "OK": creates the competitor, or says why not.
    void createCompetitor();
    void cancel();

Q_SIGNALS:
    void competitorCreated(int slot, const QString &name);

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
