/*
 * Classifies a start by a plain substring search for its switches in the command line, and
 * performs the show-desktop action through the shell's automation object. A small COM holder
 * releases that object before COM is uninitialised.
 */
#include "app/launch_mode.h"

#include "base/platform.h"

namespace {

bool HasSwitch(const std::wstring& commandLine, const wchar_t* text) {
    return commandLine.find(text) != std::wstring::npos;
}

// Releases a COM interface at the end of its scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // Releases only an interface it actually received; copying is deleted, so the release happens
    // exactly once.
    ~ComPtr() {
        if (m_p) m_p->Release();
    }
    Interface* operator->() const { return m_p; }
    // Hands out the pointer's address for CoCreateInstance to fill; any value already held is
    // overwritten without release.
    void** receive() { return reinterpret_cast<void**>(&m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};

}  // namespace

std::wstring ProcessCommandLine() {
    const wchar_t* line = GetCommandLineW();
    // A null line gives an empty string, which matches no switch and so yields Normal mode.
    return line ? std::wstring(line) : std::wstring();
}

LaunchMode GetLaunchMode(const std::wstring& commandLine) {
    // Order settles overlaps: a line with both "/setupsucc" and "/uninstallsucc" is an install
    // start.
    if (IsSetupSuccMode(commandLine)) return LaunchMode::Install;
    if (IsUninstallSuccMode(commandLine)) return LaunchMode::Uninstall;
    if (IsShowDesktopMode(commandLine)) return LaunchMode::ShowDesktop;
    return LaunchMode::Normal;
}

bool IsCountedRun(const std::wstring& commandLine) {
    // Uninstall and autorun starts still count; only the install and show-desktop switches exclude
    // a start.
    return !IsSetupSuccMode(commandLine) && !IsShowDesktopMode(commandLine);
}

bool IsSetupSuccMode(const std::wstring& commandLine) {
    return HasSwitch(commandLine, L"/setupsucc");
}

bool IsUninstallSuccMode(const std::wstring& commandLine) {
    return HasSwitch(commandLine, L"/uninstallsucc");
}

bool IsShowDesktopMode(const std::wstring& commandLine) {
    return HasSwitch(commandLine, L"/ShowDeskTop");
}

bool IsAutorunMode(const std::wstring& commandLine) {
    return HasSwitch(commandLine, L"/autorun");
}

void ToggleDesktop() {
    // COM may already be initialised on this thread (RunClient does so), in which case the call
    // still succeeds and the CoUninitialize below balances it.
    const HRESULT initialised = CoInitialize(nullptr);
    {
        // Scoped so that the interface is released before COM is uninitialised below.
        ComPtr<IShellDispatch4> shell;
        CoCreateInstance(CLSID_Shell, nullptr,
                         CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER |
                             CLSCTX_REMOTE_SERVER,
                         IID_IShellDispatch4, shell.receive());
        // A failed creation leaves the holder empty, and the action is skipped.
        if (shell) shell->ToggleDesktop();
    }
    if (SUCCEEDED(initialised)) CoUninitialize();
}
