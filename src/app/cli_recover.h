// The recover verb of karvio-cli: lists the recovery copies and writes one out
// as an ordinary match file set.
#pragma once

#include <QStringList>

namespace karvio {

// recover --list | recover FOLDER OUT.krv; both read KARVIO_RECOVERY_DIR.
int recoverCommand(const QStringList &args);

} // namespace karvio
