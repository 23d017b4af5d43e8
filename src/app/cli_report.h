// karvio-cli report: a match file set ranked and its result lists written as
// the print window writes them, to a PDF or HTML file.
#pragma once

namespace karvio {

// report [--old-version] MATCH.krv OUT.pdf|OUT.html [--lists select-all|all|N,N,...]
// Runs its own QGuiApplication (fonts and PDF need one), on the offscreen
// platform unless QT_QPA_PLATFORM names another. argv[1] is "report".
int reportCommand(int &argc, char **argv);

} // namespace karvio
