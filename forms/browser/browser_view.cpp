#include "forms/browser/browser_view.h"

#include "base/address_rules.h"
#include "forms/browser/page_commands.h"

#include <unordered_map>

namespace {

// Sent with every form POST; a plain navigation sends no extra header.
constexpr wchar_t kFormPostHeaders[] = L"Content-Type: application/x-www-form-urlencoded\r\n";
constexpr wchar_t kBlank[] = L"about:blank";
constexpr HRESULT kAborted = static_cast<HRESULT>(0x80004004u);  // E_ABORT

std::unordered_map<HWND, CBrowserView*>& ViewsByWindow() {
    static std::unordered_map<HWND, CBrowserView*> views;
    return views;
}

}  // namespace

CBrowserView::~CBrowserView() {
    m_engine.reset();
    DetachWindow();
}

bool CBrowserView::CreateEngine(HWND host, const RECT& rect, const std::wstring& startUrl) {
    m_engine = CreateBrowserEngine();
    if (m_engine && !m_engine->Create(host, rect, this)) m_engine.reset();
    if (!m_engine) return false;
    if (!startUrl.empty()) m_engine->Navigate(startUrl, std::string(), std::wstring());
    return true;
}

bool CBrowserView::Navigate(const std::wstring& url, const std::string& postData) {
    m_strUrl = url;
    if (!m_engine) return false;
    m_ownNavigation = url;
    const std::wstring headers = postData.empty() ? std::wstring() : kFormPostHeaders;
    if (!m_engine->Navigate(url, postData, headers)) return false;
    m_engine->SetSilent(true);
    m_bNavigatePending = true;
    m_pTopFrame = nullptr;
    return true;
}

void CBrowserView::Refresh() {
    if (m_engine) m_engine->Refresh();
}

void CBrowserView::Fire(UINT code, UINT_PTR parameter) {
    m_notify.Fire(code, parameter, Self());
}

void CBrowserView::OnBeforeNavigate(const BrowserFrame& frame, const std::wstring& url,
                                    bool* cancel) {
    m_bCancelNavigate = false;
    // Script and blank-page navigations are the page's own business, and so is
    // whatever a frame inside the page loads: never announced, never acted on.
    if (IsScriptOrBlankAddress(url) || !frame.topLevel) return;
    const bool own = url == m_ownNavigation;
    if (own) m_ownNavigation.clear();
    // A command address the page gives on its own, or one into this machine, is
    // dropped quietly: a page must not start programs, games or local services
    // without the player.
    const bool command = IsProgramAddress(url) || CarriesPortalWords(url);
    if (command && !own && (frame.pageOnItsOwn || LeadsIntoThisMachine(url, m_pageUrl))) {
        *cancel = true;
        return;
    }
    m_strUrl = url;
    // Only the view's own top-level load can be the redirected pop-up.
    if (m_bRedirectNext || IsProgramAddress(url)) {
        m_bCancelNavigate = true;
        m_bRedirectNext = false;
        Fire(WN_OPENOUTSIDE);
    } else {
        Fire(WN_BEFORENAVIGATE);
    }
    if (m_bCancelNavigate) *cancel = true;
}

void CBrowserView::OnNavigateComplete(const BrowserFrame& frame, const std::wstring& url) {
    if (frame.topLevel) m_pageUrl = url;
    if (m_bNavigatePending && frame.topLevel && url != kBlank) {
        m_bNavigatePending = false;
        m_pTopFrame = frame.id;
        Fire(WN_NAVIGATECOMPLETE);
    }
}

void CBrowserView::OnDocumentComplete(const BrowserFrame& frame, const std::wstring& url) {
    if (m_pTopFrame && frame.id == m_pTopFrame) Fire(WN_DOCUMENTCOMPLETE);
}

void CBrowserView::OnNavigateError(const BrowserFrame& frame, const std::wstring& url,
                                   HRESULT status, bool* cancel) {
    if (status == kAborted) return;
    // No error page in any frame; only the page itself failing is the owner's concern.
    *cancel = true;
    if (frame.topLevel) Fire(WN_NAVIGATEERROR, reinterpret_cast<UINT_PTR>(url.c_str()));
}

void CBrowserView::OnNewWindowRequest(bool* cancel) {
    *cancel = m_bBlockNewWindow;
}

void CBrowserView::OnNewWindow(DWORD flags, const std::wstring& url, const std::wstring& openerUrl,
                               bool* cancel) {
    *cancel = m_bBlockNewWindow;
    // Pop-ups of nothing and of scripts are simply refused, and so are pop-ups of
    // pages on this machine opened by a page from elsewhere: a page must not reach
    // into local services. A portal on this machine opens the pages of its own
    // host, and only those.
    const std::wstring host = AddressHost(url);
    const bool intoThisMachine = IsLocalHost(host) && host != AddressHost(openerUrl);
    if (url.empty() || IsScriptOrBlankAddress(url) || intoThisMachine) {
        *cancel = true;
        return;
    }
    // An allowed window opens by itself; a blocked one is loaded here once more, where
    // OnBeforeNavigate cancels it and hands its address out.
    if (!m_bBlockNewWindow) return;
    m_bRedirectNext = true;
    if (!Navigate(url)) m_bRedirectNext = false;
}

void CBrowserView::OnTitleChange(const std::wstring& title) {
    m_notify.Fire(WN_TITLECHANGE, UINT_PTR{0}, reinterpret_cast<LONG_PTR>(title.c_str()));
}

void CBrowserView::OnGetExternal(void** external) {
    Fire(WN_GETEXTERNAL, reinterpret_cast<UINT_PTR>(external));
}

void CBrowserView::AttachWindow(HWND hwnd) {
    m_hWnd = hwnd;
    ViewsByWindow()[hwnd] = this;
}

void CBrowserView::DetachWindow() {
    if (m_hWnd) ViewsByWindow().erase(m_hWnd);
    m_hWnd = nullptr;
}

CBrowserView* CBrowserView::FromWindow(HWND hwnd) {
    const auto& views = ViewsByWindow();
    const auto found = views.find(hwnd);
    return found == views.end() ? nullptr : found->second;
}
