// Settings and version files are INI files that users and other programs edit,
// in UTF-8, UTF-16 with or without a byte-order mark, or code page 936. Whatever
// the bytes, reading and writing them back loses no text, the document reads its
// own output the same way, and a value written reads back.
#include "fuzz/fuzz_support.h"
#include "profile/ini_document.h"
#include "profile/ini_encoding.h"
#include "sys/text_convert.h"

#include <string>

namespace {

using fuzz::Require;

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

void CheckEdit(port::IniDocument document, const std::wstring& section, const std::wstring& key,
               const std::wstring& value) {
    if (!IsWritableName(section, L"]\n") || !IsWritableName(key, L"=\n") || key[0] == L'[' ||
        value.find(L'\n') != std::wstring::npos) {
        return;
    }
    document.SetValue(section, key, value);
    const auto read = document.Value(section, key);
    Require(read.has_value(), "a value written is there");
    if (KeepsEnds(value)) Require(*read == value, "a plain value written reads back as it is");
    Require(!document.SetValue(section, key, value),
            "writing the same value again changes nothing");
    const port::IniDocument reread(document.Text());
    Require(reread.Value(section, key) == read, "a value written reads back from the text");
    Require(reread.Text() == document.Text(), "the written text reads as itself");
}

}  // namespace

// The input is "section \0 key \0 value \0 file bytes"; the file may hold zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Parts(data, size, 4);
    const std::string& file = parts[3];

    const port::IniText decoded = port::DecodeIni(file);
    const port::IniDocument document(decoded.text);
    const std::wstring text = document.Text();
    Require(port::IniDocument(text).Text() == text, "the document reads its own text as itself");
    for (const auto& section : document.SectionNames()) {
        for (const auto& key : document.KeyNames(section)) {
            Require(document.Value(section, key).has_value(), "every key listed has a value");
        }
    }

    // Written back in its encoding (a code-page file as UTF-8), the text stays.
    const std::string encoded = port::EncodeIni(decoded);
    const port::IniText again = port::DecodeIni(encoded);
    Require(again.text == decoded.text, "encode then decode gives the text back");
    Require(again.encoding == decoded.encoding, "the encoding is kept");
    Require(port::EncodeIni(again) == encoded, "encoding is stable");

    CheckEdit(document, port::WideFromUtf8(parts[0]), port::WideFromUtf8(parts[1]),
              port::WideFromUtf8(parts[2]));
    return 0;
}
