/*
 * Embeds the system WebBrowser control in a host window: Create writes the document mode, makes
 * our site the client site, activates the control in place and connects a CWebBrowserEvents sink;
 * the other methods act through the interfaces Create obtained, and the destructor takes them
 * apart.
 */
#include "forms/browser/webbrowser_engine_win.h"

#include "forms/browser/document_mode_win.h"

#include <mshtml.h>
#include <ocidl.h>

#include <cstring>

namespace {

// The POST body as the control takes it: a one-dimensional byte array from index 0,
// one element per byte, without a terminating zero.
bool SetPostBody(const std::string& bytes, ScopedVariant* body) {
    // One VT_UI1 element per byte from index 0, e.g. "a=1" gives three elements.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) return false;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        // The array has not been handed to body yet, so it is destroyed here on failure.
        SafeArrayDestroy(array);
        return false;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(array);
    body->vt = VT_ARRAY | VT_UI1;
    body->parray = array;
    return true;
}

}  // namespace

CWebBrowserEngine::~CWebBrowserEngine() {
    // Unadvising first ends event delivery to the sink before the sink and site are detached and
    // the control is closed.
    if (m_connection && m_cookie) m_connection->Unadvise(m_cookie);
    if (m_sink) m_sink->Detach();
    if (m_site) m_site->Detach();
    if (m_object) {
        if (const auto inPlace = m_object.As<IOleInPlaceObject>()) inPlace->InPlaceDeactivate();
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
    }
}

bool CWebBrowserEngine::Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) {
    if (!host) return false;  // the control lives in a window
    // The control reads its document mode when the process creates its first one.
    SetLatestDocumentMode(ProgramFileName());
    m_site = ComPtr<CWebBrowserSite>(new CWebBrowserSite(host, events));
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                m_object.put_void()))) {
        // On any failure the members already set stay set; the destructor's checks take down
        // whatever Create reached.
        return false;
    }
    IOleClientSite* site = m_site.get();
    if (FAILED(m_object->SetClientSite(site))) return false;
    OleSetContainedObject(m_object.get(), TRUE);
    RECT position = rect;
    if (FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, host, &position))) {
        return false;
    }
    m_browser = m_object.As<IWebBrowser2>();
    if (!m_browser) return false;
    // Nothing dropped on the page is opened.
    m_browser->put_RegisterAsDropTarget(VARIANT_FALSE);

    const auto points = m_browser.As<IConnectionPointContainer>();
    if (!points ||
        FAILED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, m_connection.put()))) {
        return false;
    }
    m_sink = ComPtr<CWebBrowserEvents>(
        new CWebBrowserEvents(ComIdentity(m_browser.get()), events, m_site.get()));
    return SUCCEEDED(m_connection->Advise(m_sink.get(), &m_cookie));
}

bool CWebBrowserEngine::Navigate(const std::wstring& url, const std::string& postData,
                                 const std::wstring& headers) {
    if (!m_browser) return false;
    ScopedVariant address(url);
    ScopedVariant flags;
    ScopedVariant targetFrame;
    ScopedVariant body;
    ScopedVariant extraHeaders;
    // A non-empty body makes the control send a POST; flags and target frame are left empty so the
    // control's defaults apply.
    if (!postData.empty() && !SetPostBody(postData, &body)) return false;
    if (!headers.empty()) extraHeaders.SetText(headers);
    return SUCCEEDED(m_browser->Navigate2(&address, &flags, &targetFrame, &body, &extraHeaders));
}

void CWebBrowserEngine::Refresh() {
    if (m_browser) m_browser->Refresh();
}

void CWebBrowserEngine::SetSilent(bool silent) {
    if (m_browser) m_browser->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}

void CWebBrowserEngine::FocusPage() {
    ComPtr<IDispatch> document;
    ComPtr<IHTMLWindow2> window;
    // Before a document exists there is nothing to focus, so the call does nothing.
    if (!m_browser || FAILED(m_browser->get_Document(document.put())) || !document) return;
    const auto html = document.As<IHTMLDocument2>();
    if (html && SUCCEEDED(html->get_parentWindow(window.put())) && window) window->focus();
}

void CWebBrowserEngine::Resize(const RECT& rect) {
    if (const auto inPlace = m_object.As<IOleInPlaceObject>())
        inPlace->SetObjectRects(&rect, &rect);
}

bool CWebBrowserEngine::TranslateAccelerator(MSG* msg) {
    const auto active = m_browser.As<IOleInPlaceActiveObject>();
    // Only S_OK means the control used the message; S_FALSE and errors leave it to the caller's
    // loop.
    return active && active->TranslateAccelerator(msg) == S_OK;
}
