// Test host for the game form: the client's window class, with a procedure that
// hands the game form's messages to it as the application does.
#pragma once

#include "base/platform.h"
#include "forms/form_game.h"

class GameHost {
public:
    // Registers the class once; `form` receives the messages of its window.
    static const wchar_t* ClassName();
    static HINSTANCE Instance();
    static void Route(CFormGame* form);
};

// The game form at 1250 x 700, created for `url` and maximised, routed.
bool OpenGame(CFormGame* form, const std::wstring& url);
