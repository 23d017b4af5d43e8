// Shared pieces of the competitor dialogs (see competitorfields.h).
#include "ui/entry/competitorfields.h"

#include "model/picklists.h"

#include <QComboBox>

namespace karvio {

namespace {

QComboBox *makeFreeTextCombo(QWidget *parent, const QString &objectName, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(true);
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
    return makeFreeTextCombo(parent, objectName, clubList());
}

QComboBox *makeNationalityCombo(QWidget *parent, const QString &objectName)
{
    return makeFreeTextCombo(parent, objectName, nationalityList());
}

FixedText<25> storedName(const QString &typed)
{
    return FixedText<25>::fromText(typed);
}

} // namespace karvio
