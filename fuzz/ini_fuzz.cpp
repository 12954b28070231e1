// Settings and version files are INI files that users and other programs edit:
// UTF-8 with or without a byte-order mark, UTF-16 with one, or code page 936,
// lines ending in CR LF, LF or CR, and bytes that are not text at all. For any
// bytes: decoding then encoding gives the same bytes; reading, writing one value
// and reading again gives the same sections, keys and values but the one
// written; and no byte of any other line changes.
#include "fuzz/fuzz_support.h"
#include "profile/ini_document.h"
#include "profile/ini_encoding.h"
#include "sys/text_convert.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using fuzz::Require;
using port::IniDocument;

// What a reader keeps as it is: nothing it trims (blanks, controls) or unquotes
// at either end.
bool KeepsEnds(const std::wstring& text) {
    if (text.empty()) return true;
    for (const wchar_t end : {text.front(), text.back()}) {
        if (end <= L' ' || end == L'"' || end == L'\'') return false;
    }
    return true;
}

// Names a caller can write: what the file format can hold at all.
bool IsWritableName(const std::wstring& name, const wchar_t* forbidden) {
    return !name.empty() && KeepsEnds(name) && name.find_first_of(forbidden) == std::wstring::npos;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(static_cast<wint_t>(x)) ==
                      std::towupper(static_cast<wint_t>(y));
           });
}

struct Entry {
    std::wstring section;
    std::wstring key;
    std::optional<std::wstring> value;
};

std::vector<Entry> ReadAll(const IniDocument& document) {
    std::vector<Entry> entries;
    for (const auto& section : document.SectionNames()) {
        for (const auto& key : document.KeyNames(section)) {
            const auto value = document.Value(section, key);
            Require(value.has_value(), "every key listed has a value");
            entries.push_back({section, key, value});
        }
    }
    return entries;
}

// Whether the bytes in [begin, end) touch a line end: a CR or LF unit that
// overlaps the range.
bool TouchesLineEnd(const std::string& bytes, size_t begin, size_t end,
                    port::IniEncoding encoding) {
    const size_t unit = port::IniUnitSize(encoding);
    const size_t mark = port::IniMarkSize(encoding);
    if (begin < mark) begin = mark;
    size_t at = begin - (begin - mark) % unit;
    for (; at < end && at + unit <= bytes.size(); at += unit) {
        const bool high = unit == 2 && bytes[at + 1] != 0;
        if (!high && (bytes[at] == '\n' || bytes[at] == '\r')) return true;
    }
    return false;
}

// Text the file's encoding holds as it is (code page 936 lacks most of Unicode).
bool Holds(port::IniEncoding encoding, const std::wstring& text) {
    const std::string bytes = port::EncodeIniText(encoding, text);
    return port::DecodeIniText(encoding, bytes.data(), bytes.size()) == text;
}

// Writing one value changes that value and no other, and only the bytes of
// its own line (or, for a new key, adds lines between two others).
void CheckEdit(const IniDocument& document, const std::wstring& section, const std::wstring& key,
               const std::wstring& value) {
    if (!IsWritableName(section, L"]\r\n") || !IsWritableName(key, L"=\r\n") || key[0] == L'[' ||
        value.find_first_of(L"\r\n") != std::wstring::npos ||
        !Holds(document.Encoding(), section + key)) {
        return;
    }
    IniDocument edited = document;
    const auto edit = edited.SetValue(section, key, value);
    const std::string& before = document.Bytes();
    const std::string& after = edited.Bytes();
    if (edit != IniDocument::Edit::kChanged) {
        Require(after == before, "a write that changes nothing leaves every byte");
        if (edit == IniDocument::Edit::kRefused) return;
    }

    const IniDocument reread(after);
    const auto read = reread.Value(section, key);
    Require(read.has_value(), "a value written is there");
    // A value the file's encoding cannot hold is written with "?" in its place.
    if (Holds(document.Encoding(), value)) {
        if (KeepsEnds(value)) Require(*read == value, "a plain value written reads back as it is");
        IniDocument again = reread;
        Require(again.SetValue(section, key, value) == IniDocument::Edit::kUnchanged,
                "writing the same value again changes nothing");
    }

    const std::vector<Entry> old = ReadAll(document);
    for (const Entry& entry : old) {
        if (SameName(entry.section, section) && SameName(entry.key, key)) continue;
        Require(reread.Value(entry.section, entry.key) == entry.value,
                "a write leaves every other value as it read");
    }
    std::vector<std::wstring> sections = document.SectionNames();
    const bool added = std::none_of(sections.begin(), sections.end(),
                                    [&](const std::wstring& s) { return SameName(s, section); });
    if (added) sections.push_back(section);
    Require(reread.SectionNames() == sections, "a write adds at most its own section");

    size_t prefix = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    Require(!TouchesLineEnd(before, prefix, before.size() - suffix, document.Encoding()),
            "a write changes the bytes of no other line");
}

}  // namespace

// The input is "section \0 key \0 value \0 file bytes"; the file may hold zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Parts(data, size, 4);
    const std::string& file = parts[3];

    const IniDocument document(file);
    Require(document.Bytes() == file, "reading keeps every byte");
    const port::IniEncoding encoding = document.Encoding();
    const size_t mark = port::IniMarkSize(encoding);
    const size_t unit = port::IniUnitSize(encoding);
    const size_t body = file.size() < mark ? 0 : (file.size() - mark) / unit * unit;
    const std::string units = file.size() < mark ? std::string() : file.substr(mark, body);
    const std::wstring text = port::DecodeIniText(encoding, units.data(), units.size());
    Require(port::EncodeIniText(encoding, text) == units,
            "decoding then encoding gives the same bytes");
    Require(IniDocument(file).Encoding() == encoding, "the encoding is told the same each time");
    ReadAll(document);

    // Each name and value both as UTF-8 and as bytes, so that every character can occur.
    CheckEdit(document, port::WideFromUtf8(parts[0]), port::WideFromUtf8(parts[1]),
              port::WideFromUtf8(parts[2]));
    CheckEdit(document, fuzz::Widen(parts[0]), fuzz::Widen(parts[1]), fuzz::Widen(parts[2]));
    return 0;
}
