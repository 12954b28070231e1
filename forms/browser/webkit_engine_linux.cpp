#include "forms/browser/webkit_engine_linux.h"

#include <port/gtk_embed.h>
#include <port/web_storage.h>

#include "base/outside_address.h"
#include "forms/browser/download_kinds.h"
#include "forms/browser/page_renderer.h"
#include "forms/browser/page_sandbox.h"
#include "forms/browser/webkit_cookie_jar.h"
#include "forms/browser/webkit_download.h"
#include "forms/browser/webkit_request.h"
#include "forms/browser/webkit_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// IE's "the new window was started by the user" flag.
constexpr DWORD kUserInitiated = 0x00000002;
// Files one page may save, each after a click of its own.
constexpr int kMaxDownloadsPerPage = 5;

std::string Utf8(const std::wstring& text) {
    char* converted = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text.c_str()),
                                     static_cast<glong>(text.size()), nullptr, nullptr, nullptr);
    std::string out = converted ? converted : "";
    g_free(converted);
    return out;
}

std::wstring Wide(const char* text) {
    if (text == nullptr) return std::wstring();
    gunichar* converted = g_utf8_to_ucs4(text, -1, nullptr, nullptr, nullptr);
    std::wstring out = converted ? reinterpret_cast<const wchar_t*>(converted) : L"";
    g_free(converted);
    return out;
}

std::wstring UrlOf(WebKitNavigationAction* action) {
    return Wide(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
}

// The engine keeps its cookies in the user's cookie file, which other processes
// of the client read when they show no page; without a home folder, only in
// memory.
void KeepCookiesIn(WebKitCookieManager* cookies, const std::string& cookieFile) {
    if (cookieFile.empty()) return;
    // The engine writes its cookie file only into a folder that is there, and
    // keeps the mode of a file that is: the player's sessions are the player's alone.
    g_mkdir_with_parents(cookieFile.substr(0, cookieFile.rfind('/')).c_str(), 0700);
    const int fd =
        open(cookieFile.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) fchmod(fd, 0600);
    if (fd >= 0) close(fd);
    webkit_cookie_manager_set_persistent_storage(cookies, cookieFile.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_TEXT);
}

// One context for every view of the process: the disk cache in the folder the
// URL cache enumerates (so cleaning the cache frees these files), and its
// cookie manager as the one store of every cookie of the process, the
// WinINet layer's requests included. No sandbox or environment settings: as
// root under Xvfb WebKit needs only DISPLAY. Files a page offers are saved by
// the context.
WebKitWebContext* SharedContext() {
    static WebKitWebContext* const context = [] {
        // Without a home folder the engine keeps nothing on disk.
        const std::string cache = port::WebCacheFolder();
        WebKitWebsiteDataManager* data =
            cache.empty()
                ? webkit_website_data_manager_new_ephemeral()
                : webkit_website_data_manager_new("disk-cache-directory", cache.c_str(), nullptr);
        WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data);
        if (!cache.empty()) KeepCookiesIn(cookies, port::CookieFilePath());
        webkit_cookie_manager_set_accept_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
        ShareEngineCookies(cookies);
        WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        EnablePageSandbox(made);
        g_signal_connect(made, "download-started",
                         G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download) {
                             FollowDownload(download);
                         }),
                         nullptr);
        return made;
    }();
    return context;
}

WebKitURIResponse* ResponseOf(WebKitResponsePolicyDecision* decision) {
    return webkit_response_policy_decision_get_response(decision);
}

// A response the view cannot show, or one the server marks as an attachment. A
// PDF document is kept too: the engine's own viewer has no place in the
// client's small page views.
bool IsFileToSave(WebKitResponsePolicyDecision* decision) {
    if (!webkit_response_policy_decision_is_mime_type_supported(decision)) return true;
    if (g_strcmp0(webkit_uri_response_get_mime_type(ResponseOf(decision)), "application/pdf") == 0)
        return true;
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(ResponseOf(decision));
    char* disposition = nullptr;
    if (headers == nullptr ||
        !soup_message_headers_get_content_disposition(headers, &disposition, nullptr))
        return false;
    const bool attachment = g_ascii_strcasecmp(disposition, "attachment") == 0;
    g_free(disposition);
    return attachment;
}

// The name the file would be saved under: the server's, else the address's last part.
std::string SuggestedName(WebKitResponsePolicyDecision* decision) {
    const char* suggested = webkit_uri_response_get_suggested_filename(ResponseOf(decision));
    if (suggested != nullptr && suggested[0] != '\0') return suggested;
    std::string path = webkit_uri_response_get_uri(ResponseOf(decision));
    path = path.substr(0, path.find_first_of("?#"));
    return path.substr(path.rfind('/') + 1);
}

// A view shown without scroll bars hides its document's overflow.
constexpr char kNoScrollBars[] = "html, body { overflow: hidden !important; }";

}  // namespace

std::unique_ptr<IBrowserEngine> CreateWebKitEngine() {
    // On the headless desktop there is no display to make a web view on: the
    // view then behaves as one whose control cannot be reached.
    if (!port::gtk::ShowsWindows()) return nullptr;
    return std::make_unique<CWebKitEngine>();
}

CWebKitEngine::~CWebKitEngine() {
    if (m_view == nullptr) return;
    g_signal_handlers_disconnect_by_data(m_view, this);
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_view));
    port::gtk::RemoveEmbedded(m_view);
    g_object_unref(m_view);
}

bool CWebKitEngine::Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) {
    if (m_view != nullptr || host == nullptr) return false;
    GtkWidget* view = webkit_web_view_new_with_context(SharedContext());
    g_object_ref_sink(view);
    if (!port::gtk::EmbedWidget(host, view, rect)) {
        g_object_unref(view);
        return false;
    }
    m_host = host;
    m_view = view;
    m_events = events;
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
    // The view decides about every pop-up, script-opened ones included.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    if (ViewsWithoutCompositing()) DrawWithoutCompositing();
    // Nothing dropped on the page is ever opened.
    gtk_drag_dest_unset(view);
    g_signal_connect(view, "decide-policy", G_CALLBACK(&CWebKitEngine::OnDecidePolicy), this);
    g_signal_connect(view, "create", G_CALLBACK(&CWebKitEngine::OnCreate), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(&CWebKitEngine::OnLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(&CWebKitEngine::OnLoadFailed), this);
    g_signal_connect(view, "notify::title", G_CALLBACK(&CWebKitEngine::OnTitle), this);
    g_signal_connect(view, "script-dialog", G_CALLBACK(&CWebKitEngine::OnScriptDialog), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&CWebKitEngine::OnWebProcessGone),
                     this);
    ShowScrollBars();
    return true;
}

bool CWebKitEngine::Navigate(const std::wstring& url, const std::string& postData,
                             const std::wstring& headers) {
    if (m_view == nullptr) return false;
    if (!postData.empty()) {
        // WebKitGTK loads requests by GET only: a POST goes out as the submission of
        // a form of the same fields, which the engine's loading then reports as usual.
        m_postForm = true;
        m_ownUrl = url;
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(m_view),
                                  PostFormPage(Utf8(url), postData).c_str(), "about:blank");
        return true;
    }
    m_postForm = false;
    m_ownUrl = url;
    WebKitURIRequest* request = webkit_uri_request_new(Utf8(url).c_str());
    if (SoupMessageHeaders* extra = webkit_uri_request_get_http_headers(request))
        AddHeaderLines(extra, Utf8(headers));
    webkit_web_view_load_request(WEBKIT_WEB_VIEW(m_view), request);
    g_object_unref(request);
    return true;
}

void CWebKitEngine::Refresh() {
    if (m_view) webkit_web_view_reload(WEBKIT_WEB_VIEW(m_view));
}

void CWebKitEngine::FocusPage() {
    if (m_view) gtk_widget_grab_focus(m_view);
}

void CWebKitEngine::Resize(const RECT& rect) {
    if (m_view) port::gtk::MoveEmbedded(m_host, m_view, rect);
}

// An address the engine refuses to reach (a port it keeps for other protocols)
// reports no failure: the engine shows a blank page in its place instead.
bool CWebKitEngine::RefusedByEngine() const {
    const std::wstring blank = L"about:blank";
    return CurrentUrl() == blank && !m_headingUrl.empty() && m_headingUrl != blank;
}

std::wstring CWebKitEngine::CurrentUrl() const {
    return Wide(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_view)));
}

void CWebKitEngine::DrawWithoutCompositing() {
    webkit_settings_set_hardware_acceleration_policy(
        webkit_web_view_get_settings(WEBKIT_WEB_VIEW(m_view)),
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

bool CWebKitEngine::WithoutCompositing() const {
    return webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(
               WEBKIT_WEB_VIEW(m_view))) == WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

void CWebKitEngine::ShowScrollBars() {
    const bool hide = m_events->HidesScrollBars();
    if (hide == m_hidesScrollBars) return;
    m_hidesScrollBars = hide;
    WebKitUserContentManager* content =
        webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(m_view));
    webkit_user_content_manager_remove_all_style_sheets(content);
    if (!hide) return;
    WebKitUserStyleSheet* sheet =
        webkit_user_style_sheet_new(kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                    WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content, sheet);
    webkit_user_style_sheet_unref(sheet);
}

bool CWebKitEngine::BeforeNavigate(WebKitNavigationAction* action) {
    const std::wstring url = UrlOf(action);
    // A server's redirect is part of the navigation already announced.
    if (webkit_navigation_action_is_redirect(action)) {
        m_headingUrl = url;
        return true;
    }
    // The form that carries a POST is the engine's own page, not the page's.
    if (m_postForm && url == L"about:blank") {
        m_headingUrl = url;
        return true;
    }
    m_postForm = false;
    // The engine cannot tell a frame's navigation from the page's: one the player
    // did not start is taken for the page's own doing.
    const bool own = url == m_ownUrl;
    if (own) m_ownUrl.clear();
    m_playerNavigation = own || webkit_navigation_action_is_user_gesture(action);
    BrowserFrame frame = Top();
    frame.pageOnItsOwn = !m_playerNavigation;
    bool cancel = false;
    m_events->OnBeforeNavigate(frame, url, &cancel);
    if (!cancel) m_headingUrl = url;
    return !cancel;
}

void CWebKitEngine::NewWindow(WebKitNavigationAction* action) {
    const std::wstring url = UrlOf(action);
    const DWORD flags = webkit_navigation_action_is_user_gesture(action) ? kUserInitiated : 0;
    bool cancel = false;
    m_events->OnNewWindow(flags, url, CurrentUrl(), &cancel);
    if (cancel) return;
    // A window let open goes to the desktop's browser, by the rules of every
    // outside open: only web addresses, as one argument.
    const std::wstring outside = OutsideAddress(url);
    if (!outside.empty()) {
        ShellExecuteW(nullptr, L"open", outside.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

// An HTTP error status for the page itself fails its navigation, as the system
// control reports it; refused, the engine's copy of the server's page stays away.
bool CWebKitEngine::RefuseErrorResponse(WebKitResponsePolicyDecision* decision) {
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return false;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const guint status = webkit_uri_response_get_status_code(response);
    if (status < 400) return false;
    bool cancel = false;
    m_failed = true;
    m_events->OnNavigateError(Top(), Wide(webkit_uri_response_get_uri(response)),
                              static_cast<HRESULT>(status), &cancel);
    return cancel;
}

// Only the page itself, never a frame inside it, and only right after the
// player's click (or the view's own navigation); within the allowed kinds, size
// and count.
bool CWebKitEngine::MaySave(WebKitResponsePolicyDecision* decision) {
    const bool asked = m_playerNavigation;
    m_playerNavigation = false;  // one click, one file
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision) || !asked ||
        m_pageDownloads >= kMaxDownloadsPerPage) {
        return false;
    }
    WebKitURIResponse* response = ResponseOf(decision);
    if (webkit_uri_response_get_content_length(response) > kMaxDownloadBytes) return false;
    const char* type = webkit_uri_response_get_mime_type(response);
    if (!IsAllowedDownload(CleanDownloadName(SuggestedName(decision)), type ? type : ""))
        return false;
    ++m_pageDownloads;
    ApproveDownload(
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision)));
    return true;
}

gboolean CWebKitEngine::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
    auto* me = static_cast<CWebKitEngine*>(self);
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(
                    WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            if (me->BeforeNavigate(action)) {
                webkit_policy_decision_use(decision);
            } else {
                webkit_policy_decision_ignore(decision);
            }
            return TRUE;
        }
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            me->NewWindow(webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
            auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            if (me->RefuseErrorResponse(response)) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            // What the view cannot show, or what the server marks as a file to keep,
            // goes to the download folder when the player may have it; the page
            // that offered it stays.
            if (IsFileToSave(response)) {
                if (me->MaySave(response)) {
                    webkit_policy_decision_download(decision);
                } else {
                    webkit_policy_decision_ignore(decision);
                }
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// window.open() comes here without a policy decision first.
GtkWidget* CWebKitEngine::OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    static_cast<CWebKitEngine*>(self)->NewWindow(action);
    return nullptr;
}

void CWebKitEngine::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* me = static_cast<CWebKitEngine*>(self);
    // A load that failed or gave way to another still finishes; a new one starts clean.
    if (event == WEBKIT_LOAD_STARTED) me->m_failed = false;
    if (event == WEBKIT_LOAD_COMMITTED && me->RefusedByEngine()) {
        me->m_failed = true;
        bool cancel = false;
        me->m_events->OnNavigateError(me->Top(), me->m_headingUrl, RefusedAddressStatus(), &cancel);
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        me->m_pageDownloads = 0;
        me->ShowScrollBars();
        me->m_events->OnNavigateComplete(me->Top(), me->CurrentUrl());
    } else if (event == WEBKIT_LOAD_FINISHED && !me->m_failed) {
        if (me->CurrentUrl() != L"about:blank") me->m_pageShown = true;
        me->ShowScrollBars();
        me->m_events->OnDocumentComplete(me->Top(), me->CurrentUrl());
    }
}

gboolean CWebKitEngine::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                     gpointer self) {
    auto* me = static_cast<CWebKitEngine*>(self);
    me->m_failed = true;
    // A navigation cancelled by the view or replaced by another is no failure.
    if (IsInterruption(error)) return TRUE;
    bool cancel = false;
    me->m_events->OnNavigateError(me->Top(), Wide(uri), StatusOf(error), &cancel);
    return cancel ? TRUE : FALSE;
}

void CWebKitEngine::OnTitle(WebKitWebView* view, GParamSpec*, gpointer self) {
    auto* me = static_cast<CWebKitEngine*>(self);
    me->m_events->OnTitleChange(Wide(webkit_web_view_get_title(view)));
}

gboolean CWebKitEngine::OnScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer self) {
    // A silent page shows no dialog; its confirm() and prompt() get "cancel".
    return static_cast<CWebKitEngine*>(self)->m_silent ? TRUE : FALSE;
}

// The page's process died (killed, out of memory): the page failed to load, so
// the owner shows its retry text; the next navigation starts a new process.
// Dying before the view's first page showed is what a graphics stack the
// engine cannot draw on does: the view starts again a step down, if one is left.
void CWebKitEngine::OnWebProcessGone(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                     gpointer self) {
    auto* me = static_cast<CWebKitEngine*>(self);
    if (reason == WEBKIT_WEB_PROCESS_CRASHED && !me->m_pageShown &&
        StepDownPageRenderer(me->WithoutCompositing())) {
        me->DrawWithoutCompositing();
        webkit_web_view_reload(view);
        return;
    }
    me->m_failed = true;
    bool cancel = false;
    me->m_events->OnNavigateError(me->Top(), me->CurrentUrl(), kWebProcessGone, &cancel);
}
