#include "ui/entry/tuusikilpailija.h"

namespace karvio {

TUusiKilpailija::TUusiKilpailija(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TUusiKilpailija"));
    setWindowTitle(QStringLiteral("New Competitor"));
}

} // namespace karvio
