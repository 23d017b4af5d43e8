// Shared pieces of the competitor dialogs (see competitorfields.h).
#include "ui/entry/competitorfields.h"

#include "model/picklists.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/entry/ttulostenlisays.h"
#include "ui/main/picklistcombo.h"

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

void addToNamePickLists(const AppContext &context, const QString &name)
{
    if (context.windows.kilpSyotto)
        context.windows.kilpSyotto->KilpailijaComboBox1()->addName(name);
    if (context.windows.tulostenLisays)
        context.windows.tulostenLisays->TulostenLisaysComboBox1()->addName(name);
}

void removeFromNamePickLists(const AppContext &context, const QString &name)
{
    if (context.windows.kilpSyotto)
        context.windows.kilpSyotto->KilpailijaComboBox1()->removeName(name);
    if (context.windows.tulostenLisays)
        context.windows.tulostenLisays->TulostenLisaysComboBox1()->removeName(name);
}

} // namespace karvio
