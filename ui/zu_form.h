// A borderless top-level window that carries windowless controls: it turns window
// messages into virtual calls on itself and its controls, paints the controls in
// list order, tracks hover and leave, can size itself from its border and offers
// the placement helpers that centre a form or park it off screen.
#pragma once

#include "ui/zu_control.h"

#include <vector>

class CZuForm : public CZuBaseControl {
public:
    CZuForm();
    ~CZuForm() override;

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnMouseMove(WPARAM flags, const POINT* point) override;
    bool OnMouseWheel(WPARAM flags, const POINT* point) override;
    void Paint(HDC hdc) override;
    void Relayout(const POINT* offset) override;

    virtual bool AddControl(CZuBaseControl* control);
    virtual bool RemoveControl(CZuBaseControl* control);
    virtual bool OnMouseLeave(WPARAM flags, const POINT* point);
    virtual bool OnMouseHover(WPARAM flags, const POINT* point);
    virtual void OnSize();
    virtual void OnMove();
    virtual void OnActivate();
    virtual void TrackMouse();
    // Runs the system's modal sizing loop for a WMSZ_ edge of `window` (null: own).
    virtual void StartSizing(int edge, HWND window);
    virtual bool Create(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                        HWND parent);
    virtual bool ShowCentered(int showCommand);
    virtual void Hide();
    virtual void Minimize();
    virtual void RestoreAndActivate();
    virtual bool Close();
    virtual void RedrawControls(bool onlyFlagged);
    virtual HWND GetHwnd();
    // Returns 0 for a message the form handled and 1 for any other; a concrete form
    // then handles its own messages or calls DefWindowProcW.
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The topmost (last added) visible, enabled control under the point, or null.
    CZuBaseControl* ControlAt(const POINT* point);
    void ApplyWindowRegion();
    // Near the border (not over a button): sets the sizing cursor and, when asked,
    // starts sizing from that edge; true on a match.
    bool HitTestBorder(const POINT* point, bool startSizing);

    // A click counts only when the left button goes down and comes up on the same
    // control. Concrete forms call PressAt from OnLButtonDown and ReleaseAt from
    // OnLButtonUp: PressAt hands the press to the control under the point and
    // holds the mouse so the release comes back here even outside the window;
    // ReleaseAt hands the release to the control under the point and returns the
    // clicked control, or null when the release is not over the pressed control.
    CZuBaseControl* PressAt(WPARAM flags, const POINT* point);
    CZuBaseControl* ReleaseAt(WPARAM flags, const POINT* point);

    bool m_bTracking = false;   // hover/leave tracking is armed
    bool m_bHoverSeen = false;  // a hover arrived since tracking was armed
    bool m_bRoundCorners = false;
    HWND m_hWnd = nullptr;
    std::vector<CZuBaseControl*> m_controls;  // z-order: first painted first, last hit first
    CZuBaseControl* m_pPressed = nullptr;     // control under the last press, until release
};

// Where a window of this size sits centred on the work area, its top left corner
// never outside it.
POINT CentredInWorkArea(LONG width, LONG height);
// Makes the form a taskbar window, centres it on the work area unless keepPosition
// is set, and shows it; topMost puts it above all non-topmost windows.
void ShowAsAppWindow(CZuForm* form, bool keepPosition, bool topMost);
// Shows the form as a tool window at (-2000, -2000): laid out, but out of sight
// and off the taskbar.
void ParkOffScreen(CZuForm* form, bool topMost);
