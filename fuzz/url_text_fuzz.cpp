// Address texts from the network and the portal's pages go through these
// functions: whatever the bytes, they must not read outside their input,
// decoding must undo encoding, splitting must give back the text it split, and
// escaping must leave nothing that breaks an address or a header line.
#include "base/ansi_text.h"
#include "base/text_parse.h"
#include "base/url_text.h"
#include "fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

using fuzz::Require;

std::wstring Join(const std::vector<std::wstring>& pieces, const std::wstring& separator) {
    std::wstring text;
    for (size_t i = 0; i < pieces.size(); ++i) text += (i == 0 ? L"" : separator) + pieces[i];
    return text;
}

void CheckSplit(const std::wstring& separator, const std::wstring& text) {
    std::vector<std::wstring> pieces;
    SplitString(separator, text, pieces);
    const std::wstring joined = Join(pieces, separator);
    // Only an empty last piece is dropped.
    Require(joined == text || (!separator.empty() && joined + separator == text),
            "split then join gives the text back");
    if (separator.empty()) return;
    for (const auto& piece : pieces) {
        Require(piece.find(separator) == std::wstring::npos, "no piece holds the separator");
    }
}

void CheckEscape(const std::wstring& text) {
    const std::wstring escaped = EscapeAddressText(text);
    for (const wchar_t c : escaped) {
        Require(c != L'\r' && c != L'\n' && c != L' ' && c != L'#' && c != L'"',
                "escaped text has no line break, blank, '#' or quote");
        Require(static_cast<unsigned long>(c) < 0x80, "escaped text is ASCII");
    }
    Require(EscapeAddressText(escaped) == escaped, "escaping is idempotent");
}

}  // namespace

// The input is "name \0 text": a parameter name or separator, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto parts = fuzz::Parts(data, size, 2);
    const std::string& head = parts[0];
    const std::string& tail = parts[1];

    const std::string decoded = UrlDecode(bytes);
    Require(decoded.size() <= bytes.size(), "decoding never grows the text");
    Require(decoded.find('\0') == std::string::npos, "decoded text ends at a zero byte");
    const std::string encoded = UrlEncode(head);
    Require(UrlDecode(encoded) == head, "decode undoes encode");
    Require(encoded.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "abcdefghijklmnopqrstuvwxyz~!*()'%") == std::string::npos,
            "encoding leaves only kept characters and escapes");

    const std::wstring name = fuzz::Widen(head);
    const std::wstring url = fuzz::Widen(tail);
    const std::wstring value = GetUrlParam(name, url);
    Require(value.size() <= url.size() && value.find(L'&') == std::wstring::npos,
            "a parameter's value is part of the address and ends before '&'");
    CheckSplit(name, url);
    CheckEscape(url);

    // The same texts as ANSI code-page bytes, as addresses reach the client.
    std::wstring wide;
    AnsiToWide(head.c_str(), wide);
    std::wstring wideTail;
    AnsiToWide(tail.c_str(), wideTail);
    std::string narrow;
    WideToAnsi(wide.c_str(), narrow);
    CheckSplit(wide, wideTail);
    CheckEscape(wideTail);
    GetUrlParam(wide, wideTail);
    return 0;
}
