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
    enum class Start {
        AllWindows,
        // The main window alone: the program shows it first and then calls
        // createOtherWindows(), before it handles any input.
        MainWindowFirst,
    };

    explicit KarvioApp(Prompts &prompts, Start start = Start::AllWindows);
    ~KarvioApp();

    // The ten windows after the main window, in their fixed order; once.
    void createOtherWindows();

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
