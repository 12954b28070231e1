// Address texts from the network and the portal's pages go through these
// functions: whatever the bytes, they must not read outside their input, and
// decoding must undo encoding.
#include "base/ansi_text.h"
#include "base/text_parse.h"
#include "base/url_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each byte as one character, so that every wide character the functions
// search for can occur.
std::wstring Widen(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (const unsigned char c : bytes) text += static_cast<wchar_t>(c);
    return text;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// The input is "name \0 text": a parameter name or separator, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\0');
    const std::string head = bytes.substr(0, cut);
    const std::string tail = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);

    const std::string decoded = UrlDecode(bytes);
    Require(decoded.size() <= bytes.size());
    Require(decoded.find('\0') == std::string::npos);
    Require(UrlDecode(UrlEncode(head)) == head);

    const std::wstring name = Widen(head);
    const std::wstring url = Widen(tail);
    const std::wstring value = GetUrlParam(name, url);
    Require(value.size() <= url.size() && value.find(L'&') == std::wstring::npos);

    std::vector<std::wstring> pieces;
    SplitString(name, url, pieces);
    size_t total = 0;
    for (const auto& piece : pieces) total += piece.size();
    Require(total <= url.size());

    // The same texts as ANSI code-page bytes, as addresses reach the client.
    std::wstring wide;
    AnsiToWide(head.c_str(), wide);
    std::string narrow;
    WideToAnsi(wide.c_str(), narrow);
    pieces.clear();
    SplitString(wide, Widen(tail), pieces);
    GetUrlParam(wide, Widen(tail));
    return 0;
}
