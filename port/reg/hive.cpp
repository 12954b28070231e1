#include "reg/hive.h"

#include "sys/text_convert.h"

#include <cstdio>
#include <cwctype>

namespace port {
namespace {

std::string Quoted(const std::wstring& text) {
    std::string out = "\"";
    for (const wchar_t c : text) {
        switch (c) {
            case L'\\':
                out += "\\\\";
                break;
            case L'"':
                out += "\\\"";
                break;
            case L'\0':
                out += "\\0";
                break;
            case L'\n':
                out += "\\n";
                break;
            case L'\r':
                out += "\\r";
                break;
            default:
                out += Utf8FromWide(std::wstring(1, c));
        }
    }
    return out + "\"";
}

// Reads a quoted text starting at `at` (the opening quote); moves `at` past its end.
bool Unquote(const std::wstring& line, size_t& at, std::wstring& text) {
    if (at >= line.size() || line[at] != L'"') return false;
    text.clear();
    for (++at; at < line.size(); ++at) {
        wchar_t c = line[at];
        if (c == L'"') {
            ++at;
            return true;
        }
        if (c == L'\\' && at + 1 < line.size()) {
            c = line[++at];
            c = c == L'0' ? L'\0' : c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
        }
        text += c;
    }
    return false;
}

bool IsUnicodeText(const std::wstring& text) {
    for (const wchar_t c : text) {
        const auto code = static_cast<unsigned long>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

std::string DataText(const RegistryValue& value) {
    char number[16];
    if (value.type == 4 && value.data.size() == 4) {
        DWORD dword = 0;
        for (int i = 3; i >= 0; --i)
            dword = (dword << 8) | static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
        std::snprintf(number, sizeof number, "%08x", dword);
        return std::string("dword:") + number;
    }
    if (value.type == 1 && value.data.size() % sizeof(wchar_t) == 0) {
        std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
        value.data.copy(reinterpret_cast<char*>(text.data()), value.data.size());
        // Bytes that are no text (as a program may store) stay bytes.
        if (IsUnicodeText(text)) return "sz:" + Quoted(text);
    }
    std::snprintf(number, sizeof number, "hex(%x):", value.type);
    std::string out = number;
    for (size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(number, sizeof number, i == 0 ? "%02x" : ",%02x",
                      static_cast<unsigned char>(value.data[i]));
        out += number;
    }
    return out;
}

bool ParseData(const std::wstring& text, RegistryValue& value) {
    if (text.rfind(L"dword:", 0) == 0) {
        const DWORD dword = static_cast<DWORD>(std::wcstoul(text.c_str() + 6, nullptr, 16));
        value.type = 4;
        value.data.assign(reinterpret_cast<const char*>(&dword), 4);
        return true;
    }
    if (text.rfind(L"sz:", 0) == 0) {
        std::wstring chars;
        size_t at = 3;
        if (!Unquote(text, at, chars)) return false;
        value.type = 1;
        value.data.assign(reinterpret_cast<const char*>(chars.data()),
                          chars.size() * sizeof(wchar_t));
        return true;
    }
    if (text.rfind(L"hex(", 0) != 0) return false;
    wchar_t* end = nullptr;
    value.type = static_cast<DWORD>(std::wcstoul(text.c_str() + 4, &end, 16));
    if (end == nullptr || end[0] != L')' || end[1] != L':') return false;
    value.data.clear();
    for (const wchar_t* p = end + 2; *p != L'\0';) {
        value.data += static_cast<char>(std::wcstoul(p, &end, 16));
        if (end == p) return false;
        p = *end == L',' ? end + 1 : end;
    }
    return true;
}

// A key path as it stands between the brackets of its line: as it is, unless a
// line break in a name would cut the line; such a path, and one that starts with
// a quote, is written quoted.
std::string KeyLine(const std::wstring& path) {
    if (path.find(L'\n') == std::wstring::npos && (path.empty() || path[0] != L'"')) {
        return Utf8FromWide(path);
    }
    return Quoted(path);
}

std::wstring KeyFromLine(const std::wstring& text) {
    std::wstring path;
    size_t at = 0;
    if (Unquote(text, at, path) && at == text.size()) return path;
    return text;
}

}  // namespace

bool Hive::IsStorablePath(const std::wstring& path) {
    if (path.empty()) return true;  // the root
    size_t levels = 0;
    for (size_t start = 0;; ++levels) {
        const size_t slash = path.find(L'\\', start);
        const size_t end = slash == std::wstring::npos ? path.size() : slash;
        if (end == start || end - start > kMaxKeyName || levels == kMaxKeyLevels) return false;
        if (slash == std::wstring::npos) return true;
        start = slash + 1;
    }
}

std::wstring Hive::Folded(const std::wstring& text) {
    std::wstring folded = text;
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(c));
    return folded;
}

Hive Hive::Parse(const std::string& bytes) {
    Hive hive;
    std::wstring key;
    bool inKey = false;
    const std::wstring text = WideFromUtf8(bytes);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == L'[' && line.back() == L']') {
            key = KeyFromLine(line.substr(1, line.size() - 2));
            // Anything else is damage; skipping it also keeps a line of a thousand
            // separators from making a thousand keys of a thousand characters each.
            inKey = IsStorablePath(key);
            if (inKey) hive.CreateKey(key);
            continue;
        }
        // A line that does not parse is skipped: a damaged hive keeps what it can.
        std::wstring name;
        size_t at = 0;
        if (!inKey || line.empty()) continue;
        if (line[0] == L'@') {
            at = 1;
        } else if (!Unquote(line, at, name)) {
            continue;
        }
        RegistryValue value;
        if (at < line.size() && line[at] == L'=' && ParseData(line.substr(at + 1), value)) {
            hive.SetValue(key, name, value);
        }
    }
    return hive;
}

std::string Hive::Serialize() const {
    std::string text;
    for (const auto& entry : keys_) {
        if (entry.first.empty() && entry.second.values.empty()) continue;
        text += "[" + KeyLine(entry.second.name) + "]\n";
        for (const auto& value : entry.second.values) {
            const std::wstring& name = value.second.first;
            text += (name.empty() ? std::string("@") : Quoted(name)) + "=" +
                    DataText(value.second.second) + "\n";
        }
        text += "\n";
    }
    return text;
}

bool Hive::HasKey(const std::wstring& path) const {
    return path.empty() || keys_.count(Folded(path)) != 0;
}

bool Hive::CreateKey(const std::wstring& path) {
    // A key's parents always exist (a key with subkeys is never deleted), so the
    // walk up from the key stops at the first one there: a file of deep keys, each
    // on its own line, reads in time proportional to its length.
    bool created = false;
    for (size_t end = path.size();;) {
        const std::wstring key = path.substr(0, end);
        if (!keys_.emplace(Folded(key), Key{key, {}}).second) break;
        created = created || end == path.size();
        const size_t slash = end == 0 ? std::wstring::npos : path.rfind(L'\\', end - 1);
        if (slash == std::wstring::npos) break;
        end = slash;
    }
    return created;
}

bool Hive::HasSubkeys(const std::wstring& path) const {
    if (path.empty()) return keys_.size() > keys_.count(L"");
    // Every subkey sorts at or after "path\", before anything not starting with it.
    const std::wstring prefix = Folded(path) + L"\\";
    const auto next = keys_.lower_bound(prefix);
    return next != keys_.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

void Hive::DeleteKey(const std::wstring& path) {
    keys_.erase(Folded(path));
}

const RegistryValue* Hive::FindValue(const std::wstring& path, const std::wstring& name) const {
    const auto key = keys_.find(Folded(path));
    if (key == keys_.end()) return nullptr;
    const auto value = key->second.values.find(Folded(name));
    return value == key->second.values.end() ? nullptr : &value->second.second;
}

void Hive::SetValue(const std::wstring& path, const std::wstring& name, RegistryValue value) {
    // Made with its parents when it is not there yet, as a registry call would.
    CreateKey(path);
    auto& slot = keys_.find(Folded(path))->second.values[Folded(name)];
    if (slot.first.empty()) slot.first = name;
    slot.second = std::move(value);
}

bool Hive::DeleteValue(const std::wstring& path, const std::wstring& name) {
    const auto key = keys_.find(Folded(path));
    return key != keys_.end() && key->second.values.erase(Folded(name)) != 0;
}

}  // namespace port
