// One registry hive in memory, and its text form in the hive file:
//
//   [Software\Microsoft\Windows\CurrentVersion\Run]
//   "Morvale"=sz:"\"Z:\\opt\\tovrahavlen\" /autorun\0"
//   "Count"=dword:00000005
//   @=hex(3):01,02
//
// Key and value names match without regard to case and keep the case they were
// created with. Data are kept byte for byte, so a string stored without its
// terminator comes back without one.
#pragma once

#include <port/wintypes.h>

#include <map>
#include <string>
#include <vector>

namespace port {

struct RegistryValue {
    DWORD type = 0;
    std::string data;
};

class Hive {
public:
    static Hive Parse(const std::string& text);
    std::string Serialize() const;

    // Windows' own limits on a key's path: names of at most 255 characters, at most
    // 512 levels deep, and no name empty.
    static constexpr size_t kMaxKeyName = 255;
    static constexpr size_t kMaxKeyLevels = 512;
    static bool IsStorablePath(const std::wstring& path);

    // Paths are key names joined by "\", relative to the hive's root (""), which always exists.
    bool HasKey(const std::wstring& path) const;
    // Creates the missing keys on the way; returns whether the key itself was new.
    bool CreateKey(const std::wstring& path);
    bool HasSubkeys(const std::wstring& path) const;
    void DeleteKey(const std::wstring& path);

    // The key must exist.
    const RegistryValue* FindValue(const std::wstring& path, const std::wstring& name) const;
    void SetValue(const std::wstring& path, const std::wstring& name, RegistryValue value);
    bool DeleteValue(const std::wstring& path, const std::wstring& name);

private:
    struct Key {
        std::wstring name;  // the whole path, as first spelled
        // Folded name → (name as spelled, value).
        std::map<std::wstring, std::pair<std::wstring, RegistryValue>> values;
    };
    static std::wstring Folded(const std::wstring& text);

    std::map<std::wstring, Key> keys_;  // by folded path; "" is the root
};

}  // namespace port
