/*
 * The engine factory lives in a function-local static. While it is empty, views get the platform
 * engine: the system WebBrowser control on Windows, and none elsewhere.
 */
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
    return nullptr;
#endif
}

BrowserEngineFactory& CurrentFactory() {
    static BrowserEngineFactory factory;
    return factory;
}

}  // namespace

BrowserEngineFactory SetBrowserEngineFactory(BrowserEngineFactory factory) {
    // The caller gets the previous factory back and can pass it in again later to restore it.
    return std::exchange(CurrentFactory(), std::move(factory));
}

std::unique_ptr<IBrowserEngine> CreateBrowserEngine() {
    const BrowserEngineFactory& factory = CurrentFactory();
    return factory ? factory() : CreatePlatformEngine();
}
