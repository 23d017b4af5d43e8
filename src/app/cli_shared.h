// karvio-cli's verbs of a shared match: publishing a match on the server,
// writing a shared match out as a file set, and a headless client that
// scores a shared match from a script beside other PCs.
#pragma once

#include <QStringList>

namespace karvio {

// share [--old-version] MATCH.krv [--name NAME]: prints the shared name.
int shareCommand(const QStringList &arguments);
// export-shared NAME OUT.krv
int exportSharedCommand(const QStringList &arguments);
// shared NAME [--script EDITS.txt] [--pace MS] [--folder DIR] [--out OUT.krv]
//        [--log FILE] [--pc NAME] [--finish-when FILE] [--follow MS] [--poll-ms MS]
int sharedCommand(const QStringList &arguments);
// shared-setup ACCOUNT [--host HOST]...: the password from
// KARVIO_ACCOUNT_PASSWORD or the first line of standard input.
int sharedSetupCommand(const QStringList &arguments);

} // namespace karvio
