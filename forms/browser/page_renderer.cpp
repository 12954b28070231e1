/*
 * Keeps one mutex-guarded renderer step for the process: StartPageRenderer sets it and the
 * engine's environment variables before the first view, ViewsWithoutCompositing reads it for new
 * views, and StepDownPageRenderer raises it and passes the new step on to be remembered.
 */
#include "forms/browser/page_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

constexpr const char* kNoDmaBuf = "WEBKIT_DISABLE_DMABUF_RENDERER";
constexpr const char* kNoCompositing = "WEBKIT_DISABLE_COMPOSITING_MODE";

struct RendererState {
    std::mutex lock;
    PageRenderer step = PageRenderer::Accelerated;
    bool steppedDown = false;  // in this run
    std::function<void(int)> remember;
    bool setNoDmaBuf = false;  // by us, not by the user's environment
    bool setNoCompositing = false;
};

RendererState& State() {
    static RendererState state;
    return state;
}

// Sets an engine variable the user did not set; unsets one we set.
void Apply(const char* name, bool on, bool* ours) {
    // A variable already in the environment belongs to the user and is left alone; ours records
    // that we set it, so a later start at a lower step unsets only our own.
    if (on && std::getenv(name) == nullptr) {
        setenv(name, "1", 1);
        *ours = true;
    } else if (!on && *ours) {
        unsetenv(name);
        *ours = false;
    }
}

}  // namespace

void StartPageRenderer(int step, std::function<void(int)> remember) {
    RendererState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    // Out-of-range steps clamp, e.g. 5 reads as NoCompositing and -1 as Accelerated.
    s.step = static_cast<PageRenderer>(std::clamp(step, 0, 2));
    s.steppedDown = false;
    s.remember = std::move(remember);
    // The engine reads these once, when its first view starts drawing.
    Apply(kNoDmaBuf, s.step >= PageRenderer::NoDmaBuf, &s.setNoDmaBuf);
    Apply(kNoCompositing, s.step >= PageRenderer::NoCompositing, &s.setNoCompositing);
}

bool ViewsWithoutCompositing() {
    RendererState& s = State();
    const std::lock_guard<std::mutex> hold(s.lock);
    return s.step == PageRenderer::NoCompositing || s.steppedDown;
}

bool StepDownPageRenderer(bool viewWithoutCompositing) {
    RendererState& s = State();
    std::function<void(int)> remember;
    int next = 0;
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        if (viewWithoutCompositing) return false;
        s.steppedDown = true;
        // The step rises by one and stops at NoCompositing, e.g. Accelerated becomes NoDmaBuf and
        // NoDmaBuf becomes NoCompositing.
        next = std::min(static_cast<int>(s.step) + 1, 2);
        s.step = static_cast<PageRenderer>(next);
        remember = s.remember;
    }
    std::fprintf(stderr,
                 "page view: the page process died before the first page showed; from the next "
                 "start the engine draws %s (settings: Browser, Renderer=%d); this run goes on "
                 "without compositing\n",
                 next == 1 ? "without its DMA-BUF renderer" : "without compositing", next);
    // The callback was copied under the lock and runs after the lock is released, so it may call
    // back into these functions without blocking.
    if (remember) remember(next);
    return true;
}
