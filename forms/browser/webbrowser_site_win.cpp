/*
 * Implements the site methods that do more than return a constant: interface lookup, the window
 * and frame context for in-place activation, host flags, the external object, and the answer to
 * script errors. The interfaces the site hands out itself are counted with AddRef. The
 * out-pointers of calls it refuses are set to null before the error is returned. m_events is null
 * after Detach, so each use of it is guarded.
 */
#include "forms/browser/webbrowser_site_win.h"

namespace {

// Host flags: no help menu, no 3-D borders; no scroll bars when the view wants none.
constexpr DWORD kHostFlags =
    DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_NO3DOUTERBORDER;

}  // namespace

// IUnknown maps to the IOleClientSite base, so every identity query yields the same pointer.
// IOleWindow maps to the in-place site, although the frame also derives from it, which keeps the
// cast unambiguous.
HRESULT STDMETHODCALLTYPE CWebBrowserSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *object = static_cast<IOleInPlaceFrame*>(this);
    } else if (iid == __uuidof(IDocHostUIHandler)) {
        *object = static_cast<IDocHostUIHandler*>(this);
    } else if (iid == IID_IOleCommandTarget) {
        *object = static_cast<IOleCommandTarget*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Each successful query adds one reference, which the caller releases.
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetWindow(HWND* window) {
    if (!window) return E_INVALIDARG;
    *window = m_host;
    return S_OK;
}

// The site serves as its own frame. No document window is given, so the control works against the
// frame alone.
HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                            IOleInPlaceUIWindow** document,
                                                            RECT* position, RECT* clip,
                                                            OLEINPLACEFRAMEINFO* info) {
    if (!frame || !document || !position || !clip || !info) return E_INVALIDARG;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer handed out is a new reference that the control owns.
    AddRef();
    *document = nullptr;
    // The control fills the host's whole client area, and the clip rectangle equals it, so nothing
    // is cut off.
    GetClientRect(m_host, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = m_host;
    // No accelerator table, so keystrokes are not routed to host shortcuts.
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info) return E_INVALIDARG;
    info->cbSize = sizeof(DOCHOSTUIINFO);
    // These flags are ORed into what the control already put in dwFlags, so its own flags stay.
    info->dwFlags |= kHostFlags;
    // Without events (after Detach), the scroll bars are left as the page has them.
    if (m_events && m_events->HidesScrollBars()) info->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

// A null key with S_OK lets the control keep its default settings.
HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
    if (key) *key = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetDropTarget(IDropTarget*, IDropTarget** target) {
    if (target) *target = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::GetExternal(IDispatch** external) {
    if (!external) return E_INVALIDARG;
    *external = nullptr;
    // The view may supply the object the page reaches as window.external. Otherwise the page gets
    // null.
    if (m_events) m_events->OnGetExternal(reinterpret_cast<void**>(external));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
    if (translated) *translated = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
    if (filtered) *filtered = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebBrowserSite::Exec(const GUID* group, DWORD id, DWORD, VARIANT*,
                                                VARIANT* out) {
    // Only the script-error command of this one group is answered. Other groups and ids get the
    // standard errors, so the caller uses its own handling.
    if (!group || *group != kDocHostCommands) return OLECMDERR_E_UNKNOWNGROUP;
    if (id != OLECMDID_SHOWSCRIPTERROR) return OLECMDERR_E_NOTSUPPORTED;
    if (out) {
        VariantClear(out);
        out->vt = VT_BOOL;
        out->boolVal = VARIANT_TRUE;  // keep running the page's scripts
    }
    return S_OK;
}
