// The small window of an update, in the client's skin. While the installer comes
// in it shows "正在下载更新…" over a bar with its percentage and a "取消" button;
// otherwise it shows a short notice (a newer version to get, or why an update did
// not happen) with a "确定" button. It never blocks: the login screen and the
// game keep running beside it.
#pragma once

#include "forms/form_host.h"
#include "ui/zu_button.h"
#include "ui/zu_form.h"
#include "forms/skin_frame.h"
#include "ui/zu_image.h"
#include "ui/zu_label.h"
#include "ui/zu_progress_bar.h"

#include <functional>
#include <string>

class CFormUpdate : public CZuForm {
public:
    explicit CFormUpdate(IFormHost& host);
    ~CFormUpdate() override;

    // Builds the window once (not shown); "取消", closing the progress, calls
    // `onCancel`.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    std::function<void()> onCancel);
    // Shows the download's progress from `percent`, centred on the work area.
    void ShowProgress(int percent);
    void SetProgress(int percent);
    // Shows `text`, and `detail` on a line below it, with "确定", which hides
    // the window.
    void ShowNotice(const std::wstring& text, const std::wstring& detail = std::wstring());
    // Whether the window shows the download's progress (not a notice, not hidden).
    bool ShowsProgress() const;

    // The window is kept for the process: closing it only hides it.
    bool Close() override;
    void Paint(HDC hdc) override;
    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnLButtonUp(WPARAM flags, const POINT* point) override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    CSkinFrame m_frame;
    CZuLabel m_lblTitle;
    CZuLabel m_lblText;
    CZuLabel m_lblDetail;
    CZuProgressBar m_bar;
    CZuLabel m_lblPercent;
    CZuButton m_btnAction;

private:
    void Present(bool progress);

    IFormHost& m_host;
    std::function<void()> m_onCancel;
    bool m_bProgress = false;
};
