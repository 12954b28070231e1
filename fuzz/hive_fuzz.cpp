// The registry hive file is ours, but it lies in the user's folder where any
// program may edit it. Whatever it holds, it reads without harm, what it reads
// is written back to a file that reads the same, and every key and value a
// program stores comes back exactly.
#include "fuzz/fuzz_support.h"
#include "reg/hive.h"
#include "sys/text_convert.h"

#include <string>

namespace {

using fuzz::Require;

// Windows keeps key names free of "\" (the separator) and never empty; the
// lengths it allows are checked with the hive's own rule.
std::wstring KeyPath(const std::wstring& text) {
    std::wstring path;
    std::wstring name;
    for (const wchar_t c : text + L'\\') {
        if (c != L'\\') {
            name += c;
            continue;
        }
        if (name.empty()) continue;
        path += (path.empty() ? L"" : L"\\") + name;
        name.clear();
    }
    return path;
}

}  // namespace

// The input is "key path \0 value name \0 type byte and data \0 hive file".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Parts(data, size, 4);
    port::Hive hive = port::Hive::Parse(parts[3]);
    const std::string written = hive.Serialize();
    Require(port::Hive::Parse(written).Serialize() == written, "a written hive reads the same");

    const std::wstring path = KeyPath(port::WideFromUtf8(parts[0]));
    const std::wstring name = port::WideFromUtf8(parts[1]);
    if (parts[2].empty() || !port::Hive::IsStorablePath(path)) return 0;
    port::RegistryValue value;
    value.type = static_cast<unsigned char>(parts[2][0]) % 12;
    value.data = parts[2].substr(1);
    hive.CreateKey(path);
    hive.SetValue(path, name, value);
    const port::Hive again = port::Hive::Parse(hive.Serialize());
    Require(again.HasKey(path), "a stored key comes back");
    const port::RegistryValue* back = again.FindValue(path, name);
    Require(back != nullptr, "a stored value comes back");
    Require(back->type == value.type && back->data == value.data, "with its type and bytes");
    return 0;
}
