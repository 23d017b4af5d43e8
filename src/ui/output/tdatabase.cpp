#include "ui/output/tdatabase.h"

namespace karvio {

TDatabase::TDatabase(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TDatabase"));
    setWindowTitle(QStringLiteral("Export to database"));
}

} // namespace karvio
