#include "forms/browser/webkit_cookie_jar.h"

#include <port/cookie_jar.h>
#include <port/gtk_embed.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// How long a request waits for the engine's store. The engine answers in
// milliseconds while the GTK thread runs its loop; when that thread itself
// waits (for a worker to end, at shutdown) nothing answers, and the request
// goes on with what the persistent file holds.
constexpr std::chrono::seconds kAnswerLimit{4};

// Set when a call found no answer in time, cleared by the next answer: while
// the GTK thread does not run its loop, later calls are queued for it but not
// waited for, so that a worker waits once, not once a call (a request with
// many cookies would otherwise outlast the pool's stop).
std::atomic<bool> g_stalled{false};

// One call of the manager, begun on the GTK thread and ended by its answer.
// Shared between the caller and the answer: a caller that gave up leaves it to
// the answer that comes late.
struct Call {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    std::vector<port::WebCookie> cookies;

    void Finish(bool succeeded, std::vector<port::WebCookie> answer = {}) {
        g_stalled = false;
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        ok = succeeded;
        cookies = std::move(answer);
        ended.notify_all();
    }
};

using Begin = std::function<void(std::shared_ptr<Call>)>;

// Begins `begin` on the GTK thread and waits for its call to end, at most
// kAnswerLimit; true when it ended well in time.
//
// Another thread hands the call to the GTK thread's loop as a source of its
// own and waits holding no lock of this layer, so the GTK thread never waits
// for it. (g_main_context_invoke would run the call on the calling thread
// whenever that thread can take the loop's context, as it can while the GTK
// thread is between two waits.) On the GTK thread the answer can only come
// through its own loop: it runs that loop until then, as a modal box does.
bool RunOnGtkThread(const std::shared_ptr<Call>& call, Begin begin) {
    const auto deadline = Clock::now() + kAnswerLimit;
    if (port::gtk::ShowsWindows()) {
        begin(call);
        bool late = false;
        const guint timer = g_timeout_add_full(
            G_PRIORITY_DEFAULT, static_cast<guint>(std::chrono::milliseconds(kAnswerLimit).count()),
            [](gpointer flag) {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &late, nullptr);
        for (;;) {
            {
                std::lock_guard<std::mutex> hold(call->lock);
                if (call->done) break;
            }
            if (late) return false;
            g_main_context_iteration(nullptr, TRUE);
        }
        if (!late) g_source_remove(timer);
        return call->ok;
    }
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
            auto* pending = static_cast<std::pair<Begin, std::shared_ptr<Call>>*>(data);
            pending->first(pending->second);
            return G_SOURCE_REMOVE;
        },
        new std::pair<Begin, std::shared_ptr<Call>>(std::move(begin), call),
        [](gpointer data) { delete static_cast<std::pair<Begin, std::shared_ptr<Call>>*>(data); });
    std::unique_lock<std::mutex> hold(call->lock);
    if (g_stalled) return call->done && call->ok;
    const bool ended = call->ended.wait_until(hold, deadline, [&] { return call->done; });
    if (!ended) g_stalled = true;
    return ended && call->ok;
}

port::WebCookie FromSoup(SoupCookie* soup) {
    port::WebCookie cookie;
    cookie.domain = soup_cookie_get_domain(soup);
    cookie.path = soup_cookie_get_path(soup);
    cookie.secure = soup_cookie_get_secure(soup);
    cookie.httpOnly = soup_cookie_get_http_only(soup);
    if (GDateTime* expires = soup_cookie_get_expires(soup))
        cookie.expires = g_date_time_to_unix(expires);
    cookie.name = soup_cookie_get_name(soup);
    cookie.value = soup_cookie_get_value(soup);
    switch (soup_cookie_get_same_site_policy(soup)) {
        case SOUP_SAME_SITE_POLICY_LAX:
            cookie.sameSite = "Lax";
            break;
        case SOUP_SAME_SITE_POLICY_STRICT:
            cookie.sameSite = "Strict";
            break;
        default:
            cookie.sameSite = "None";
    }
    return cookie;
}

SoupCookie* ToSoup(const port::WebCookie& cookie) {
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(),
                                       cookie.domain.c_str(), cookie.path.c_str(), -1);
    if (cookie.expires != 0) {
        GDateTime* expires = g_date_time_new_from_unix_utc(cookie.expires);
        soup_cookie_set_expires(soup, expires);
        if (expires != nullptr) g_date_time_unref(expires);
    }
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    soup_cookie_set_same_site_policy(soup, cookie.sameSite == "Lax" ? SOUP_SAME_SITE_POLICY_LAX
                                           : cookie.sameSite == "Strict"
                                               ? SOUP_SAME_SITE_POLICY_STRICT
                                               : SOUP_SAME_SITE_POLICY_NONE);
    return soup;
}

// Every answer of the manager carries its call, owned until the answer comes.
gpointer Carry(const std::shared_ptr<Call>& call) {
    return new std::shared_ptr<Call>(call);
}
std::shared_ptr<Call> Take(gpointer carried) {
    std::unique_ptr<std::shared_ptr<Call>> owned(static_cast<std::shared_ptr<Call>*>(carried));
    return *owned;
}

void BeginAdd(WebKitCookieManager* manager, const port::WebCookie& cookie,
              const std::shared_ptr<Call>& call) {
    SoupCookie* soup = ToSoup(cookie);
    webkit_cookie_manager_add_cookie(
        manager, soup, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer carried) {
            const bool ok = webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source),
                                                                    result, nullptr);
            Take(carried)->Finish(ok);
        },
        Carry(call));
    soup_cookie_free(soup);
}

class CEngineCookies final : public port::CookieJar {
public:
    explicit CEngineCookies(WebKitCookieManager* manager)
        : m_manager(WEBKIT_COOKIE_MANAGER(g_object_ref(manager))) {}

    bool All(std::vector<port::WebCookie>* cookies) override {
        auto call = std::make_shared<Call>();
        WebKitCookieManager* manager = m_manager;
        const bool ok = RunOnGtkThread(call, [manager](std::shared_ptr<Call> pending) {
            webkit_cookie_manager_get_all_cookies(
                manager, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer carried) {
                    GError* error = nullptr;
                    GList* list = webkit_cookie_manager_get_all_cookies_finish(
                        WEBKIT_COOKIE_MANAGER(source), result, &error);
                    std::vector<port::WebCookie> answer;
                    for (GList* item = list; item != nullptr; item = item->next)
                        answer.push_back(FromSoup(static_cast<SoupCookie*>(item->data)));
                    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                    Take(carried)->Finish(error == nullptr, std::move(answer));
                    if (error != nullptr) g_error_free(error);
                },
                Carry(pending));
        });
        if (!ok) return false;
        std::lock_guard<std::mutex> hold(call->lock);
        *cookies = std::move(call->cookies);
        return true;
    }

    bool Add(const port::WebCookie& cookie) override {
        auto call = std::make_shared<Call>();
        WebKitCookieManager* manager = m_manager;
        return RunOnGtkThread(call, [manager, cookie](std::shared_ptr<Call> pending) {
            BeginAdd(manager, cookie, pending);
        });
    }

private:
    WebKitCookieManager* const m_manager;
};

}  // namespace

void ShareEngineCookies(WebKitCookieManager* manager) {
    static CEngineCookies* const jar = new CEngineCookies(manager);
    // Taken over without waiting: the engine reaches them before any page of
    // the view that is being made asks for cookies.
    for (const port::WebCookie& cookie : port::UseCookieJar(jar))
        BeginAdd(manager, cookie, std::make_shared<Call>());
}
