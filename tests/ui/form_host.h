// Test host for forms: registers the client's window class with a procedure that
// hands each message to the form owning the window, as the application does.
#pragma once

#include "base/platform.h"
#include "ui/zu_form.h"

// Registers "TovraHavlen" once per process; Attach routes a created form's messages.
class FormHost {
public:
    static HINSTANCE Instance();
    static const wchar_t* ClassName();
    // Creates the form's window (rectangle set by the caller) and routes its messages.
    static bool CreateAttached(CZuForm* form, HWND parent = nullptr);
    // Destroys a window whose form may already be gone: its messages no longer
    // reach the form.
    static void DestroyDetached(HWND hwnd);
    // Shows the window without activating it, so paints are delivered.
    static void ShowAt(CZuForm* form, int x, int y);
};

// Counts Paint calls of a control that otherwise behaves as the base.
template <class Base>
class Counted : public Base {
public:
    void Paint(HDC hdc) override {
        ++paints;
        Base::Paint(hdc);
    }
    bool OnMouseMove(WPARAM flags, const POINT* point) override {
        ++moves;
        lastMove = *point;
        return Base::OnMouseMove(flags, point);
    }
    int paints = 0;
    int moves = 0;
    POINT lastMove{-1, -1};
};

// Live GDI objects of this process, for checking that controls release theirs.
long LiveGdiObjects();
