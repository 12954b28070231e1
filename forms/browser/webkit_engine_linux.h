// The desktop edition's browser engine on Linux: a WebKitGTK web view placed in
// the view's rectangle inside the gtk driver's window. Its navigation policy,
// load and title signals become the engine events the view expects of the
// system WebBrowser control.
#pragma once

#include "forms/browser/browser_engine.h"

#include <webkit2/webkit2.h>

#include <string>

class CWebKitEngine : public IBrowserEngine {
public:
    CWebKitEngine() = default;
    CWebKitEngine(const CWebKitEngine&) = delete;
    CWebKitEngine& operator=(const CWebKitEngine&) = delete;
    ~CWebKitEngine() override;

    // False where no gtk driver shows the host (the headless desktop).
    bool Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) override;
    bool Navigate(const std::wstring& url, const std::string& postData,
                  const std::wstring& headers) override;
    void Refresh() override;
    void SetSilent(bool silent) override { m_silent = silent; }
    void FocusPage() override;
    void Resize(const RECT& rect) override;
    // GTK hands keys to the focused page itself: nothing to translate.
    bool TranslateAccelerator(MSG*) override { return false; }

private:
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer self);
    static void OnTitle(WebKitWebView*, GParamSpec*, gpointer self);
    static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer self);
    static void OnWebProcessGone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

    bool BeforeNavigate(WebKitNavigationAction* action);
    // A page asks for a window at `uri`; an allowed one opens in the desktop's browser.
    void NewWindow(WebKitNavigationAction* action);
    bool RefuseErrorResponse(WebKitResponsePolicyDecision* decision);
    // Whether a file the response offers may be saved; approves it for the download.
    bool MaySave(WebKitResponsePolicyDecision* decision);
    void ShowScrollBars();
    // The engine's plainest drawing, for graphics stacks it cannot draw on otherwise.
    void DrawWithoutCompositing();
    bool WithoutCompositing() const;
    BrowserFrame Top() const { return {this, true}; }
    std::wstring CurrentUrl() const;
    bool RefusedByEngine() const;

    HWND m_host = nullptr;
    GtkWidget* m_view = nullptr;  // one reference of ours
    IBrowserEngineEvents* m_events = nullptr;
    bool m_silent = false;
    bool m_failed = false;  // the current load failed or gave way: no document completes
    // The address the view last set out for, as its policy decision let it go: the
    // engine's own notion of the current load may already be the blank page.
    std::wstring m_headingUrl;
    bool m_postForm = false;  // the form that carries a POST is loading
    bool m_hidesScrollBars = false;
    bool m_pageShown = false;         // a page (not the blank one) completed in this view
    std::wstring m_ownUrl;            // the address Navigate asked for, until it is decided
    bool m_playerNavigation = false;  // the last navigation came from the player or the view
    int m_pageDownloads = 0;          // files saved from the page on show
};
