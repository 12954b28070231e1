/*
 * Builds the WebBrowser control's event arguments as VARIANTs and plays pages through them into a
 * real event sink. ControlEvent collects arguments in declaration order and keeps every
 * by-reference target in its own storage. Deliver hands those arguments to IDispatch::Invoke in
 * reverse order. CControlPages turns Navigate and the page helpers into these events:
 * BeforeNavigate2 runs at once, while commit, failure and completion are queued in m_pending and
 * play only when RunPending is called. Sinks answer through the cancel flag, which each event
 * method returns, and the engine records cancelled, opened and failed addresses for the tests.
 */
#include "control_events_win.h"

#include "base/address_rules.h"

#include <exdispid.h>

#include <algorithm>
#include <cstring>
#include <utility>

// Only the inner VARIANTs and the by-value arguments are cleared. By-reference arguments point
// into m_inner, at cancel or at m_newBrowser, so they own nothing. Clearing a VT_DISPATCH argument
// releases the reference Frame added, and clearing a VT_BSTR frees its string.
ControlEvent::~ControlEvent() {
    for (VARIANT& value : m_inner) VariantClear(&value);
    for (VARIANT& value : m_args) {
        if (!(value.vt & VT_BYREF)) VariantClear(&value);
    }
    if (m_newBrowser) m_newBrowser->Release();
}

// m_inner is a deque, so adding to its end leaves earlier elements in place, and the pointers that
// wrappers already hold stay valid. A vector could move them.
VARIANT& ControlEvent::Inner() {
    VARIANT& value = m_inner.emplace_back();
    VariantInit(&value);
    return value;
}

ControlEvent& ControlEvent::Frame(IDispatch* browser) {
    VARIANT& value = m_args.emplace_back();
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = browser;
    if (browser) browser->AddRef();
    return *this;
}

ControlEvent& ControlEvent::ByRefText(const std::wstring& text) {
    VARIANT& inner = Inner();
    inner.vt = VT_BSTR;
    inner.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BYREF | VT_VARIANT;
    value.pvarVal = &inner;
    return *this;
}

ControlEvent& ControlEvent::ByRefLong(LONG number) {
    VARIANT& inner = Inner();
    inner.vt = VT_I4;
    inner.lVal = number;
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BYREF | VT_VARIANT;
    value.pvarVal = &inner;
    return *this;
}

// For an empty body, or when the array cannot be created or accessed, body keeps VT_EMPTY from
// VariantInit, and the sink still gets both wrapper levels. The body "a=1" becomes a VT_UI1 vector
// of three elements.
ControlEvent& ControlEvent::ByRefPost(const std::string& bytes) {
    VARIANT& body = Inner();
    if (!bytes.empty()) {
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
        void* data = nullptr;
        if (array && SUCCEEDED(SafeArrayAccessData(array, &data))) {
            std::memcpy(data, bytes.data(), bytes.size());
            SafeArrayUnaccessData(array);
            body.vt = VT_ARRAY | VT_UI1;
            body.parray = array;
        }
    }
    VARIANT& wrapper = Inner();
    wrapper.vt = VT_BYREF | VT_VARIANT;
    wrapper.pvarVal = &body;
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BYREF | VT_VARIANT;
    value.pvarVal = &wrapper;
    return *this;
}

ControlEvent& ControlEvent::Text(const std::wstring& text) {
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *this;
}

ControlEvent& ControlEvent::Long(LONG number) {
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_I4;
    value.lVal = number;
    return *this;
}

ControlEvent& ControlEvent::Bool(bool flag) {
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BOOL;
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return *this;
}

// The sink writes through this pointer into the public cancel field. The caller reads that field
// after Deliver, and it starts as VARIANT_FALSE for each event.
ControlEvent& ControlEvent::Cancel() {
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_BOOL | VT_BYREF;
    value.pboolVal = &cancel;
    return *this;
}

ControlEvent& ControlEvent::NewBrowserSlot() {
    VARIANT& value = m_args.emplace_back();
    value.vt = VT_DISPATCH | VT_BYREF;
    value.ppdispVal = &m_newBrowser;
    return *this;
}

// Invoke expects the last argument first, so the arguments are copied reversed: Frame,
// ByRefText(url), Cancel arrives as [cancel, url, frame]. The copies share m_args' strings and
// pointers and are never cleared, so ownership stays with m_args. Callers here ignore the returned
// HRESULT.
HRESULT ControlEvent::Deliver(IDispatch* sink, DISPID id) {
    std::vector<VARIANT> delivered(m_args.rbegin(), m_args.rend());
    DISPPARAMS params{};
    params.rgvarg = delivered.empty() ? nullptr : delivered.data();
    params.cArgs = static_cast<UINT>(delivered.size());
    VARIANT result;
    VariantInit(&result);
    return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                        nullptr, nullptr);
}

namespace {

ComPtr<IDispatch> NewBrowserObject() {
    ComPtr<IDispatch> browser;
    CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                     browser.put_void());
    return browser;
}

}  // namespace

CControlPages::CControlPages() : m_top(NewBrowserObject()), m_subFrame(NewBrowserObject()) {}

CControlPages::~CControlPages() {
    if (m_sink) m_sink->Detach();
    if (m_site) m_site->Detach();
}

// The rectangle is ignored. Creation fails when either browser object could not be made. The sink
// receives the top browser's identity, against which it can compare each event's frame.
bool CControlPages::Create(HWND host, const RECT&, IBrowserEngineEvents* events) {
    if (!m_top || !m_subFrame) return false;
    m_site = ComPtr<CWebBrowserSite>(new CWebBrowserSite(host, events));
    m_sink = ComPtr<CWebBrowserEvents>(
        new CWebBrowserEvents(ComIdentity(m_top.get()), events, m_site.get()));
    return true;
}

bool CControlPages::Navigate(const std::wstring& url, const std::string& postData,
                             const std::wstring& headers) {
    ++m_requests;
    Load(url, postData, headers);
    return true;
}

// Arguments follow BeforeNavigate2's declared order: frame, URL, flags, target frame name, POST
// data, headers, cancel.
bool CControlPages::BeforeNavigate2(IDispatch* frame, const std::wstring& url,
                                    const std::string& post, const std::wstring& headers,
                                    LONG flags, const std::wstring& frameName) {
    ControlEvent event;
    event.Frame(frame).ByRefText(url).ByRefLong(flags).ByRefText(frameName).ByRefPost(post);
    event.ByRefText(headers).Cancel();
    event.Deliver(m_sink.get(), DISPID_BEFORENAVIGATE2);
    return event.cancel != VARIANT_FALSE;
}

void CControlPages::NavigateComplete2(IDispatch* frame, const std::wstring& url) {
    ControlEvent event;
    event.Frame(frame).ByRefText(url).Deliver(m_sink.get(), DISPID_NAVIGATECOMPLETE2);
}

void CControlPages::DocumentComplete(IDispatch* frame, const std::wstring& url) {
    ControlEvent event;
    event.Frame(frame).ByRefText(url).Deliver(m_sink.get(), DISPID_DOCUMENTCOMPLETE);
}

bool CControlPages::NavigateError(IDispatch* frame, const std::wstring& url, LONG status) {
    ControlEvent event;
    event.Frame(frame).ByRefText(url).ByRefText(L"").ByRefLong(status).Cancel();
    event.Deliver(m_sink.get(), DISPID_NAVIGATEERROR);
    return event.cancel != VARIANT_FALSE;
}

bool CControlPages::NewWindow2() {
    ControlEvent event;
    event.NewBrowserSlot().Cancel().Deliver(m_sink.get(), DISPID_NEWWINDOW2);
    return event.cancel != VARIANT_FALSE;
}

// NewWindow3 declares the slot, cancel, flags, the opener's address and then the new URL, so
// opener is added before url.
bool CControlPages::NewWindow3(DWORD flags, const std::wstring& url, const std::wstring& opener) {
    ControlEvent event;
    event.NewBrowserSlot().Cancel().Long(static_cast<LONG>(flags)).Text(opener).Text(url);
    event.Deliver(m_sink.get(), DISPID_NEWWINDOW3);
    return event.cancel != VARIANT_FALSE;
}

void CControlPages::TitleChange(const std::wstring& title) {
    ControlEvent event;
    event.Text(title).Deliver(m_sink.get(), DISPID_TITLECHANGE);
}

bool CControlPages::WindowClosing(bool childWindow) {
    ControlEvent event;
    event.Bool(childWindow).Cancel().Deliver(m_sink.get(), DISPID_WINDOWCLOSING);
    return event.cancel != VARIANT_FALSE;
}

void CControlPages::FollowLink(const std::wstring& url) {
    Load(url, std::string(), std::wstring());
}

// The committed top-level address serves as the opener. A window counts as opened only when the
// sink leaves cancel unset.
void CControlPages::OpenPopUp(const std::wstring& url, DWORD flags) {
    if (!NewWindow3(flags, url, m_current)) m_opened.push_back(url);
}

void CControlPages::FailNext(const std::wstring& frame, LONG status) {
    m_failNext = true;
    m_failFrame = frame;
    m_failStatus = status;
}

// Each event is moved out and popped before it runs. A sink that navigates again reaches Load,
// which clears and refills m_pending; events queued that way play in this same loop.
void CControlPages::RunPending() {
    while (!m_pending.empty()) {
        const std::function<void()> event = std::move(m_pending.front());
        m_pending.pop_front();
        event();
    }
}

void CControlPages::Load(const std::wstring& url, const std::string& post,
                         const std::wstring& headers) {
    // The navigation is announced at once, before anything is queued. A cancelled one is only
    // recorded, and any armed failure stays armed.
    if (BeforeNavigate2(m_top.get(), url, post, headers)) {
        m_cancelled.push_back(url);
        return;
    }
    // A script address runs in the page, in whatever case its scheme is written.
    if (AddressScheme(url) == L"javascript") return;
    // A new navigation drops the previous one's events that have not played yet.
    m_pending.clear();
    // This reads and disarms the failure in one step, so FailNext affects exactly one navigation
    // that gets past the two checks above.
    const bool fails = std::exchange(m_failNext, false);
    // A top-level failure queues only NavigateError: there is no commit and no DocumentComplete,
    // so m_current keeps the previous address. If the sink does not cancel, the address counts as
    // shown on the engine's error page.
    if (fails && m_failFrame.empty()) {
        const LONG status = m_failStatus;
        m_pending.push_back([this, url, status] {
            if (!NavigateError(m_top.get(), url, status)) m_errorPages.push_back(url);
        });
        return;
    }
    m_pending.push_back([this, url] {
        m_current = url;
        NavigateComplete2(m_top.get(), url);
    });
    if (fails) {
        const std::wstring frame = m_failFrame;
        const LONG status = m_failStatus;
        m_pending.push_back([this, frame, status] {
            if (BeforeNavigate2(m_subFrame.get(), frame, std::string(), std::wstring())) return;
            if (!NavigateError(m_subFrame.get(), frame, status)) m_errorPages.push_back(frame);
        });
    }
    m_pending.push_back([this, url] { DocumentComplete(m_top.get(), url); });
}
