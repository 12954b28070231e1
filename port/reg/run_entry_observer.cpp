#include "reg/run_entry_observer.h"

#include "reg/autostart_mirror.h"

#include <port/registry.h>

#include <atomic>
#include <cwctype>

namespace port {
namespace {

// Linux starts what the autostart folder lists: the Run key is mirrored there
// unless someone else asks to hear of its changes.
std::atomic<RunEntryObserver> g_observer{MirrorRunEntry};

bool IsRunKey(const std::wstring& path) {
    const std::wstring run = L"software\\microsoft\\windows\\currentversion\\run";
    if (path.size() != run.size()) return false;
    for (size_t i = 0; i < run.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(path[i])) != run[i]) return false;
    }
    return true;
}

}  // namespace

void SetRunEntryObserver(RunEntryObserver observer) {
    g_observer.store(observer);
}

void ReportValueChange(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const RegistryValue* value) {
    const RunEntryObserver observer = g_observer.load();
    if (observer != nullptr && root == HKEY_CURRENT_USER && IsRunKey(keyPath))
        observer(name, value);
}

bool RunValueWithdrawn(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const RegistryValue& value) {
    return g_observer.load() == MirrorRunEntry && root == HKEY_CURRENT_USER && IsRunKey(keyPath) &&
           AutostartEntryWithdrawn(name, value);
}

}  // namespace port
