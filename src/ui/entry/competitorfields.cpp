// Shared pieces of the competitor dialogs (see competitorfields.h).
#include "ui/entry/competitorfields.h"

#include "model/picklists.h"
#include "model/records.h"

#include <QComboBox>
#include <QLineEdit>

namespace karvio {

namespace {

QComboBox *makeFreeTextCombo(QWidget *parent, const QString &objectName, const QStringList &items,
                             int maxLength)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    // What the box shows is what the record can hold.
    combo->lineEdit()->setMaxLength(maxLength);
    // A typed club is stored with the competitor, not added to the offer.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

} // namespace

QComboBox *makeClubCombo(QWidget *parent, const QString &objectName)
{
    return makeFreeTextCombo(parent, objectName, clubList(),
                             decltype(TKilpailija::Seura)::capacity());
}

QComboBox *makeNationalityCombo(QWidget *parent, const QString &objectName)
{
    return makeFreeTextCombo(parent, objectName, nationalityList(),
                             decltype(TKilpailija::Maa)::capacity());
}

FixedText<25> storedName(const QString &typed)
{
    return FixedText<25>::fromText(typed);
}

} // namespace karvio
