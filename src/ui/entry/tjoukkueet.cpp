#include "ui/entry/tjoukkueet.h"

namespace karvio {

TJoukkueet::TJoukkueet(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TJoukkueet"));
    setWindowTitle(QStringLiteral("Teams"));
}

} // namespace karvio
