// The pieces the new- and edit-competitor dialogs share: the club and
// nationality combos and the name as the registry will store it.
#pragma once

#include "model/fixedtext.h"

#include <QString>

class QComboBox;
class QWidget;

namespace karvio {

// An editable combo offering the 27 clubs; any other text may be typed.
QComboBox *makeClubCombo(QWidget *parent, const QString &objectName);
// An editable combo offering the 7 nationality codes; any other text may be typed.
QComboBox *makeNationalityCombo(QWidget *parent, const QString &objectName);

// The typed name cut as the registry stores it. Names are compared in this
// form, so that two competitors can never end up with the same stored name.
FixedText<25> storedName(const QString &typed);

} // namespace karvio
