#include "app/cli_common.h"

#include <QTextStream>

namespace karvio {

int fail(const QString &message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

} // namespace karvio
