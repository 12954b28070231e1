/*
 * Turns the control's DWebBrowserEvents2 calls into IBrowserEngineEvents calls: Invoke keeps the
 * sink alive and hands the DISPPARAMS to Dispatch, which reads them through EventArgs, tags each
 * event with its frame through ComIdentity, and writes the handler's cancel decision back through
 * Answer.
 */
#include "forms/browser/webbrowser_events_win.h"

#include "base/com_ptr_win.h"

#include <exdispid.h>
#include <mshtml.h>

#include <string>

namespace {

// The arguments arrive last first; these read argument `index` in declaration order,
// whether passed by value or by reference.
class EventArgs {
public:
    explicit EventArgs(const DISPPARAMS& params) : m_params(params) {}
    // False when the control sent fewer arguments than the event has, or none at all; each case
    // checks this before reading any index.
    bool Has(UINT count) const { return m_params.cArgs >= count && m_params.rgvarg; }

    std::wstring Text(UINT index) const {
        const VARIANT& value = Value(index);
        const BSTR text = value.vt == VT_BSTR                                  ? value.bstrVal
                          : value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal ? *value.pbstrVal
                                                                               : nullptr;
        // SysStringLen keeps the whole BSTR, embedded zeros included; a missing string reads as
        // empty.
        return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    }
    LONG Long(UINT index) const {
        const VARIANT& value = Value(index);
        switch (value.vt) {
            case VT_I4:
            case VT_UI4:
                return value.lVal;
            case VT_I4 | VT_BYREF:
            case VT_UI4 | VT_BYREF:
                return value.plVal ? *value.plVal : 0;
            default:
                return 0;
        }
    }
    IUnknown* Object(UINT index) const {
        const VARIANT& value = Value(index);
        // The pointer is borrowed from the arguments; no reference is added.
        if (value.vt == VT_DISPATCH) return value.pdispVal;
        if (value.vt == VT_UNKNOWN) return value.punkVal;
        return nullptr;
    }
    VARIANT_BOOL* Flag(UINT index) const {
        const VARIANT& value = Value(index);
        // Only a boolean passed by reference can carry an answer back; any other type gives null.
        return value.vt == (VT_BOOL | VT_BYREF) ? value.pboolVal : nullptr;
    }

private:
    const VARIANT& Value(UINT index) const {
        // rgvarg holds the arguments last first, e.g. with cArgs 7, index 6 (the cancel flag of
        // BeforeNavigate2) is rgvarg[0]; a variant passed by reference to a variant is followed
        // one level.
        const VARIANT& value = m_params.rgvarg[m_params.cArgs - 1 - index];
        return value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal ? *value.pvarVal : value;
    }
    // A reference to the caller's parameters, so an EventArgs lives only within the Dispatch call
    // that makes it.
    const DISPPARAMS& m_params;
};

// Lets `decide` change a cancel flag the control passed by reference.
template <class Decide>
void Answer(VARIANT_BOOL* flag, Decide decide) {
    // With no flag the decision has nowhere to go, so the handler is not called at all.
    if (!flag) return;
    bool cancel = *flag != VARIANT_FALSE;
    decide(&cancel);
    *flag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// The completed document of `browser` shows no scroll bars; any step failing ends it.
void HideScrollBars(IUnknown* browser) {
    ComPtr<IDispatch> document;
    ComPtr<IHTMLElement> body;
    ComPtr<IWebBrowser2> frame;
    // The event's browser may be a frame; asking it for IWebBrowser2 reaches that frame's own
    // document.
    if (browser) browser->QueryInterface(__uuidof(IWebBrowser2), frame.put_void());
    if (!frame || FAILED(frame->get_Document(document.put())) || !document) return;
    const ComPtr<IHTMLDocument2> html = document.As<IHTMLDocument2>();
    if (!html || FAILED(html->get_body(body.put())) || !body) return;
    const ComPtr<IHTMLBodyElement> bodyElement = body.As<IHTMLBodyElement>();
    const ScopedBstr no(L"no");
    if (bodyElement) bodyElement->put_scroll(no.get());
}

}  // namespace

const void* ComIdentity(IUnknown* object) {
    ComPtr<IUnknown> identity;
    // Querying IUnknown gives the one pointer COM guarantees for an object, whatever interface it
    // was reached through; the reference is released on return, so the value serves only as a key
    // to compare.
    if (object) object->QueryInterface(IID_IUnknown, identity.put_void());
    return identity.get();
}

HRESULT STDMETHODCALLTYPE CWebBrowserEvents::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CWebBrowserEvents::GetTypeInfoCount(UINT* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CWebBrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CWebBrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD,
                                                    DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                                    UINT*) {
    // The result is emptied and S_OK returned for every event, handled or not.
    if (result) VariantInit(result);
    // A handler may end the engine and with it the connection holding this sink.
    AddRef();
    if (params && m_events) Dispatch(id, *params);
    Release();
    return S_OK;
}

BrowserFrame CWebBrowserEvents::FrameOf(IUnknown* browser) const {
    const void* id = ComIdentity(browser);
    return BrowserFrame{id, id && id == m_topLevel};
}

void CWebBrowserEvents::Dispatch(DISPID id, const DISPPARAMS& params) {
    const EventArgs args(params);
    switch (id) {
        case DISPID_BEFORENAVIGATE2:  // browser, URL, flags, frame name, POST data, headers, cancel
            if (!args.Has(7)) return;
            Answer(args.Flag(6), [&](bool* cancel) {
                m_events->OnBeforeNavigate(FrameOf(args.Object(0)), args.Text(1), cancel);
            });
            break;
        case DISPID_NAVIGATECOMPLETE2:  // browser, URL
            if (!args.Has(2)) return;
            // The site hears of the commit before the view's handler does.
            if (m_site) m_site->OnPageCommitted();
            m_events->OnNavigateComplete(FrameOf(args.Object(0)), args.Text(1));
            break;
        case DISPID_DOCUMENTCOMPLETE:  // browser, URL
            if (!args.Has(2)) return;
            m_events->OnDocumentComplete(FrameOf(args.Object(0)), args.Text(1));
            // Scroll bars are hidden only after the view's handler has seen the completed
            // document, and in whichever frame completed.
            if (m_events && m_events->HidesScrollBars()) HideScrollBars(args.Object(0));
            break;
        case DISPID_NAVIGATEERROR:  // browser, URL, frame name, status, cancel
            if (!args.Has(5)) return;
            Answer(args.Flag(4), [&](bool* cancel) {
                m_events->OnNavigateError(FrameOf(args.Object(0)), args.Text(1),
                                          static_cast<HRESULT>(args.Long(3)), cancel);
            });
            break;
        case DISPID_NEWWINDOW2:  // new browser slot, cancel
            if (!args.Has(2)) return;
            Answer(args.Flag(1), [&](bool* cancel) { m_events->OnNewWindowRequest(cancel); });
            break;
        case DISPID_NEWWINDOW3:  // new browser slot, cancel, flags, opener URL, URL
            if (!args.Has(5)) return;
            Answer(args.Flag(1), [&](bool* cancel) {
                // The URL (index 4) is passed before the opener's (index 3), and the flags come
                // from index 2.
                m_events->OnNewWindow(static_cast<DWORD>(args.Long(2)), args.Text(4), args.Text(3),
                                      cancel);
            });
            break;
        case DISPID_TITLECHANGE:  // text
            if (!args.Has(1)) return;
            m_events->OnTitleChange(args.Text(0));
            break;
        case DISPID_WINDOWCLOSING:  // child window?, cancel
            if (!args.Has(2)) return;
            // The view is not asked: every WindowClosing is answered with cancel set.
            Answer(args.Flag(1), [](bool* cancel) { *cancel = true; });
            break;
        default:
            break;
    }
}
