#include "ui/entry/tkilpperustiedot.h"

namespace karvio {

TKilpPerustiedot::TKilpPerustiedot(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpPerustiedot"));
    setWindowTitle(QStringLiteral("Match Info"));
}

} // namespace karvio
