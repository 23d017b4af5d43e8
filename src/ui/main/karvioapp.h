// KarvioApp: one program run — the match, the results, the prompts and the
// eleven windows, created once in the program's fixed order with the main
// window first. main() and the GUI tests build the program through it.
#pragma once

#include "ui/main/appcontext.h"

#include <memory>

namespace karvio {

class KarvioApp
{
public:
    explicit KarvioApp(Prompts &prompts);
    ~KarvioApp();

    Match &match() { return *m_match; }
    Results &results() { return *m_results; }
    const Windows &windows() const { return m_context.windows; }
    TForm1 &mainWindow() { return *m_context.windows.form1; }

private:
    std::unique_ptr<Match> m_match;
    std::unique_ptr<Results> m_results;
    AppContext m_context;
    std::unique_ptr<TForm1> m_form1;
};

} // namespace karvio
