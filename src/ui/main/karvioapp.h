// KarvioApp: one program run — the match, the results, the prompts, the
// competitor pick lists and the eleven windows, created once in the
// program's fixed order with the main window first. It is the one place
// where what a window announces is wired to what must follow (the
// recomputation, the header lines, the pick lists). main() and the GUI tests
// build the program through it.
#pragma once

#include "ui/common/appcontext.h"
#include "ui/main/windows.h"

#include <memory>

namespace karvio {

class KeyboardGuard;
class MatchEditor;
class SharedMatchController;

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
    MatchEditor &editor() { return *m_editor; }
    Results &results() { return *m_results; }
    CompetitorPickLists &pickLists() { return *m_pickLists; }
    const Windows &windows() const { return m_windows; }
    TForm1 &mainWindow() { return *m_windows.form1; }
    // File > Share match on server… and Open shared match…, and the shared
    // match's indicator; owned by the main window.
    SharedMatchController &sharedMatch() { return *m_shared; }

private:
    // Connects the signals of the ten windows to the main window and the
    // pick lists, and hands each window the windows it opens itself.
    void wireOtherWindows();

    std::unique_ptr<Match> m_match;
    std::unique_ptr<MatchEditor> m_editor;
    std::unique_ptr<Results> m_results;
    std::unique_ptr<CompetitorPickLists> m_pickLists;
    std::unique_ptr<KeyboardGuard> m_keyboardGuard;
    AppContext m_context;
    Windows m_windows;
    std::unique_ptr<TForm1> m_form1;
    SharedMatchController *m_shared = nullptr;
};

} // namespace karvio
