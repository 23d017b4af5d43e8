// Where the program keeps its own settings (the recent matches).
#pragma once

#include <QSettings>

#include <memory>

namespace karvio {

// The user's settings of Karvio (the registry on Windows, an INI file
// elsewhere); with KARVIO_SETTINGS_DIR set, an INI file in that folder, so
// that test programs, or a copy of Karvio carried from PC to PC, never read or
// write the user's own.
std::unique_ptr<QSettings> programSettings();

} // namespace karvio
