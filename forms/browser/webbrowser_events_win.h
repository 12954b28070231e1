// The sink for the WebBrowser control's DWebBrowserEvents2: it decodes the events the
// view needs from their dispatch arguments into IBrowserEngineEvents calls and writes
// the answers (cancel flags) back. A page never closes the control (window.close() is
// refused: the form owns its window). Every other event is ignored.
#pragma once

#include "base/platform.h"
#include "forms/browser/browser_engine.h"
#include "forms/browser/com_object_win.h"
#include "forms/browser/webbrowser_site_win.h"

#include <exdisp.h>

class CWebBrowserEvents final : public ComObject<IDispatch> {
public:
    // `topLevel` is the identity (IUnknown) of the control's own browser object: events
    // from it concern the top-level document. `site` learns when the first page has
    // committed. The new sink holds one reference.
    CWebBrowserEvents(const void* topLevel, IBrowserEngineEvents* events, CWebBrowserSite* site)
        : m_topLevel(topLevel), m_events(events), m_site(site) {}
    // The engine is going: late events are dropped.
    void Detach() {
        m_events = nullptr;
        m_site = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    ~CWebBrowserEvents() override = default;

    BrowserFrame FrameOf(IUnknown* browser) const;
    void Dispatch(DISPID id, const DISPPARAMS& params);

    const void* m_topLevel;
    IBrowserEngineEvents* m_events;
    CWebBrowserSite* m_site;
};

// The identity of a COM object (its IUnknown), usable as an id while the object lives.
const void* ComIdentity(IUnknown* object);
