#include "ui/output/ttulostus.h"

namespace karvio {

TTulostus::TTulostus(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TTulostus"));
    setWindowTitle(QStringLiteral("Print"));
}

} // namespace karvio
