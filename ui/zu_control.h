// The common base of every windowless control and of the forms that carry them:
// geometry, visibility, enabled state, cursor, type name and right-edge anchoring,
// and the virtual interface through which a form paints its controls and hands
// them mouse events. A control draws into its form's DC and never talks back to
// the form: the form finds out about clicks by asking which control is under the
// mouse.
#pragma once

#include "base/platform.h"

#include <string>

class CZuForm;

class CZuBaseControl {
public:
    CZuBaseControl();
    CZuBaseControl(const CZuBaseControl&) = delete;
    CZuBaseControl& operator=(const CZuBaseControl&) = delete;
    virtual ~CZuBaseControl();

    // Mouse handlers get the message's wParam and the point in client coordinates
    // of the form window; the result tells whether the event was handled.
    virtual bool OnLButtonDown(WPARAM flags, const POINT* point);
    virtual bool OnLButtonUp(WPARAM flags, const POINT* point);
    virtual bool OnMouseMove(WPARAM flags, const POINT* point);
    virtual bool OnLButtonDblClk(WPARAM flags, const POINT* point);
    virtual bool OnMouseWheel(WPARAM flags, const POINT* point);
    virtual void Paint(HDC hdc);
    virtual void SetRect(const RECT* rect);
    virtual void SetMargins(const RECT* margins);
    virtual RECT* GetRect(RECT* out);
    virtual std::wstring* GetTypeName(std::wstring* out);
    virtual void Relayout(const POINT* offset);
    virtual bool HitTest(const POINT* point);
    virtual void SetOwnerForm(CZuForm* form);
    virtual void SetVisible(bool visible, bool redraw);
    virtual void SetEnabled(bool enabled, bool redraw);
    virtual void Invalidate();

    // Forms configure controls by assigning these directly (the cursor above all).
    RECT m_rcControl{0, 0, 0, 0};  // client coordinates of the form; right, bottom exclusive
    HWND m_hOwnerWnd = nullptr;
    HCURSOR m_hCursor;
    CZuForm* m_pOwnerForm = nullptr;
    std::wstring m_strTypeName = L"CZuBaseControl";
    std::wstring m_strAnchor;  // only "right" has an effect
    RECT m_rcMargins{0, 0, 0, 0};
    bool m_bVisible = true;
    bool m_bEnabled = true;
    bool m_bSelectiveRefresh = false;  // takes part in RedrawControls(true)
    bool m_bPostPaint = false;         // Invalidate posts WM_PAINT instead of painting now

protected:
    // The cursor of the control becomes the current one.
    void ApplyCursor() const;
};
