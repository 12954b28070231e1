// Pages decide which addresses the client opens in its views, hands to an
// outside browser or refuses. Whatever a page writes, an address opened outside
// is a web address that reaches the browser as one argument, a script address is
// never opened, and the judgement of an address does not depend on the case of
// its letters or on blanks a browser ignores.
#include "base/address_rules.h"
#include "base/outside_address.h"
#include "forms/portal_address.h"
#include "fuzz/fuzz_support.h"
#include "sys/text_convert.h"

#include <cstdio>
#include <string>

namespace {

using fuzz::Require;

// Only ASCII letters change, so the length and every other character stay as they are.
std::wstring AsciiUpper(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

// Lowers only the text's ASCII letters, so `prefix` must be lower case.
bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    size_t i = 0;
    for (; prefix[i] != L'\0'; ++i) {
        if (i >= text.size()) return false;
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

void CheckOutside(const std::wstring& url) {
    const std::wstring outside = OutsideAddress(url);
    // An empty result means the address is not opened outside, and there is nothing to check.
    if (outside.empty()) return;
    Require(StartsWithNoCase(outside, L"http://") || StartsWithNoCase(outside, L"https://"),
            "an address opened outside is http or https");
    // No space, quote, control character or DEL, so the address stays a single argument on the
    // browser's command line.
    for (const wchar_t c : outside) {
        Require(c != L' ' && c != L'"' && c >= 0x20 && c != 0x7F,
                "an address opened outside is one argument");
    }
    // Encoding an address that was already encoded must leave it unchanged.
    Require(OutsideAddress(outside) == outside, "encoding for outside is idempotent");
    Require(!IsScriptOrBlankAddress(outside), "no script is opened outside");
}

void CheckJudgement(const std::wstring& url) {
    const std::wstring host = AddressHost(url);
    const std::wstring scheme = AddressScheme(url);
    const bool script = IsScriptOrBlankAddress(url);
    const bool local = IsLocalHost(host);
    // What a browser ignores does not change the judgement.
    for (const std::wstring& same :
         {AsciiUpper(url), L" \t" + url + L"\r\n ", std::wstring(L"\x01") + url}) {
        // The variants are the address upper-cased, the address wrapped in spaces, tab, CR and LF,
        // and the address led by the control character 0x01.
        Require(AddressHost(same) == host, "the host does not depend on case or blanks");
        Require(AddressScheme(same) == scheme, "the scheme does not depend on case or blanks");
        Require(IsScriptOrBlankAddress(same) == script, "scripts are found in any case");
    }
    Require(IsLocalHost(AsciiUpper(host)) == local, "local hosts in any case");
    // Skipped for an empty host and for a host that already ends in a dot or in the ']' of a
    // bracketed address.
    Require(IsLocalHost(host + L".") == local || host.empty() || host.back() == L'.' ||
                host.back() == L']',
            "a final dot names the same host");
    if (script) Require(host.empty() || scheme != L"http", "a script has no web host");
    for (const wchar_t c : scheme) Require(c < L'A' || c > L'Z', "schemes are lower case");
}

// An IPv4 address in the spellings a browser reads, judged by its first byte.
void CheckIpv4(const uint8_t (&b)[4]) {
    // Expected local only for 127.x.x.x and for 0.0.0.0.
    const bool local = b[0] == 127 || (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0);
    const unsigned long whole =
        static_cast<unsigned long>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    wchar_t text[64];
    std::swprintf(text, 64, L"%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    Require(IsLocalHost(text) == local, "dotted IPv4");
    std::swprintf(text, 64, L"%lu", whole);
    Require(IsLocalHost(text) == local, "IPv4 as one number");
    std::swprintf(text, 64, L"0x%lx", whole);
    Require(IsLocalHost(text) == local, "IPv4 as one hexadecimal number");
    std::swprintf(text, 64, L"0%o.%u.%u", b[0], b[1], b[2] << 8 | b[3]);
    Require(IsLocalHost(text) == local, "IPv4 in three parts, octal first");
    std::swprintf(text, 64, L"[::ffff:%u.%u.%u.%u]", b[0], b[1], b[2], b[3]);
    Require(IsLocalHost(text) == (b[0] == 127 || whole == 0), "IPv4 mapped into IPv6");
    // User name, password, port and path around the host must not change how the extracted host is
    // judged.
    std::swprintf(text, 64, L"http://u:p@%u.%u.%u.%u:80/x", b[0], b[1], b[2], b[3]);
    Require(IsLocalHost(AddressHost(text)) == local, "the host of an address");
}

void CheckPortal(const std::wstring& url, const std::wstring& host) {
    const std::wstring forward = SocialLoginForward(url, host);
    Require(forward.empty() || IsWebAddress(forward), "a forward is a web address");
    const LoginNavigation navigation = ReadLoginNavigation(url, host);
    // A server id never holds '&', so it cannot carry a further parameter.
    Require(navigation.serverId.find(L'&') == std::wstring::npos, "a server id is one parameter");
    if (IsSocialLoginPopUp(url, host)) {
        Require(!host.empty() && url.find(host) != std::wstring::npos, "a pop-up of that host");
    }
    // An empty path makes this true for any address at the host, which must start with a web
    // scheme.
    if (IsAddressAt(url, host, L"")) {
        Require(StartsWithNoCase(url, L"http://") || StartsWithNoCase(url, L"https://"),
                "a host test matches web addresses only");
    }
}

}  // namespace

// The input is "address \0 host": UTF-8 texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Splits the input at a zero byte into the address and the host.
    const auto parts = fuzz::Parts(data, size, 2);
    const std::wstring url = port::WideFromUtf8(parts[0]);
    const std::wstring host = port::WideFromUtf8(parts[1]);
    CheckOutside(url);
    // Each check also runs on fuzz::Widen's reading of the same bytes.
    CheckOutside(fuzz::Widen(parts[0]));
    CheckJudgement(url);
    CheckJudgement(fuzz::Widen(parts[0]));
    CheckPortal(url, host);
    // The first four bytes of the raw input double as an IPv4 address.
    if (size >= 4) {
        const uint8_t address[4] = {data[0], data[1], data[2], data[3]};
        CheckIpv4(address);
    }
    return 0;
}
