// The program's own settings store.
#include "ui/common/programsettings.h"

#include <QDir>

namespace karvio {

std::unique_ptr<QSettings> programSettings()
{
    // qEnvironmentVariable returns an empty string both for an unset and for an empty variable, so
    // either one falls through to the per-user store under the name Karvio.
    const QString folder = qEnvironmentVariable("KARVIO_SETTINGS_DIR");
    if (!folder.isEmpty()) {
        return std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("Karvio.ini")),
                                           QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QStringLiteral("Karvio"), QStringLiteral("Karvio"));
}

} // namespace karvio
