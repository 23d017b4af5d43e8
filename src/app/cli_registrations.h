// karvio-cli import-registrations and export-registrations: registrations in
// bulk from and to a spreadsheet, as the main window's import and export do.
#pragma once

#include <QStringList>

namespace karvio {

// import-registrations [--skip-errors] MATCH.krv|- IN.csv OUT.krv
// Prints the counts and every row that cannot be imported; with such rows
// writes nothing and returns 1 unless --skip-errors is given.
int importRegistrationsCommand(const QStringList &arguments);

// export-registrations MATCH.krv OUT.csv
int exportRegistrationsCommand(const QStringList &arguments);

} // namespace karvio
