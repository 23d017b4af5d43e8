#include "ui/entry/tkilpkorjaus.h"

namespace karvio {

TKilpKorjaus::TKilpKorjaus(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpKorjaus"));
    setWindowTitle(QStringLiteral("Edit Competitor"));
}

} // namespace karvio
