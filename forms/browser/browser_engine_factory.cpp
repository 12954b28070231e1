#include "forms/browser/browser_engine.h"

#ifdef _WIN32
#include "forms/browser/webbrowser_engine_win.h"
#else
// In the programs that link the WebKitGTK engine (the desktop edition); elsewhere a
// Linux view has no engine and behaves as a view whose control cannot be reached.
std::unique_ptr<IBrowserEngine> CreateWebKitEngine() __attribute__((weak));
#endif

#include <utility>

namespace {

std::unique_ptr<IBrowserEngine> CreatePlatformEngine() {
#ifdef _WIN32
    return std::make_unique<CWebBrowserEngine>();
#else
    return CreateWebKitEngine != nullptr ? CreateWebKitEngine() : nullptr;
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
