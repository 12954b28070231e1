#include "forms/browser/page_sandbox.h"

#include <cstdio>
#include <string>

namespace {

// The engine starts its web processes through the system's bubblewrap.
constexpr char kBubblewrap[] = "/usr/bin/bwrap";

// Whether bubblewrap can make the namespaces the engine asks of it here: in
// containers without user namespaces, or where a policy forbids them, it cannot.
bool BubblewrapWorks() {
    const gchar* argv[] = {kBubblewrap, "--ro-bind", "/",      "/",     "--unshare-all",
                           "--dev",     "/dev",      "--proc", "/proc", "--die-with-parent",
                           "true",      nullptr};
    gint status = -1;
    const gboolean ran = g_spawn_sync(
        nullptr, const_cast<gchar**>(argv), nullptr,
        static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, nullptr, nullptr, &status, nullptr);
    return ran && g_spawn_check_wait_status(status, nullptr);
}

}  // namespace

bool EnablePageSandbox(WebKitWebContext* context) {
    static const bool works = BubblewrapWorks();
    if (!works) {
        static bool told = false;
        if (!told) {
            std::fputs(
                "tovrahavlen: the page sandbox is not available on this system (bubblewrap "
                "cannot create its namespaces); pages run without it. See the README.\n",
                stderr);
            told = true;
        }
        return false;
    }
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return true;
}
