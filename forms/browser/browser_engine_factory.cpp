#include "forms/browser/browser_engine.h"

#ifdef _WIN32
#include "forms/browser/webbrowser_engine_win.h"
#endif

#include <utility>

namespace {

std::unique_ptr<IBrowserEngine> CreatePlatformEngine() {
#ifdef _WIN32
    return std::make_unique<CWebBrowserEngine>();
#else
    // The WebKitGTK engine takes this place; until then a Linux view has no engine, so
    // it behaves as a view whose control cannot be reached.
    return nullptr;
#endif
}

BrowserEngineFactory& CurrentFactory() {
    static BrowserEngineFactory factory;
    return factory;
}

}  // namespace

void SetBrowserEngineFactory(BrowserEngineFactory factory) {
    CurrentFactory() = std::move(factory);
}

std::unique_ptr<IBrowserEngine> CreateBrowserEngine() {
    const BrowserEngineFactory& factory = CurrentFactory();
    return factory ? factory() : CreatePlatformEngine();
}
