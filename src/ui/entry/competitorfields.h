// The pieces the new- and edit-competitor dialogs share: the club and
// nationality combos, the name as the registry will store it, and keeping the
// name pick lists of the competitor and results entry windows in step.
#pragma once

#include "model/fixedtext.h"

#include <QString>

class QComboBox;
class QWidget;

namespace karvio {

struct AppContext;

// An editable combo offering the 27 clubs; any other text may be typed.
QComboBox *makeClubCombo(QWidget *parent, const QString &objectName);
// An editable combo offering the 7 nationality codes; any other text may be typed.
QComboBox *makeNationalityCombo(QWidget *parent, const QString &objectName);

// The typed name cut as the registry stores it. Names are compared in this
// form, so that two competitors can never end up with the same stored name.
FixedText<25> storedName(const QString &typed);

// Adds or removes one name in the pick lists of both entry windows.
void addToNamePickLists(const AppContext &context, const QString &name);
void removeFromNamePickLists(const AppContext &context, const QString &name);

} // namespace karvio
