/*
 * Tests and reads portal addresses with plain text comparisons; the host-bound tests all go
 * through IsAddressAt, and SocialLoginForward adds IsWebAddress as a last check.
 */
#include "forms/portal_address.h"

#include "base/ansi_text.h"
#include "base/ascii_text.h"
#include "base/url_text.h"

namespace {

bool StartsWith(const std::wstring& text, size_t at, const std::wstring& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

bool Contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// Length of a leading "http://" or "https://" in any case; 0 when there is none.
size_t WebSchemeLength(const std::wstring& url) {
    for (const wchar_t* scheme : {L"http://", L"https://"}) {
        const std::wstring prefix(scheme);
        if (StartsWithAsciiNoCase(url, prefix)) return prefix.size();
    }
    return 0;
}

}  // namespace

bool IsAddressAt(const std::wstring& url, const std::wstring& host, const std::wstring& path) {
    // An empty host would let any address with the path right after its scheme match.
    if (host.empty()) return false;
    for (const wchar_t* scheme : {L"http://", L"https://"}) {
        const std::wstring prefix(scheme);
        if (StartsWith(url, 0, prefix) && StartsWith(url, prefix.size(), host) &&
            StartsWith(url, prefix.size() + host.size(), path)) {
            return true;
        }
    }
    return false;
}

bool IsWebAddress(const std::wstring& url) {
    const size_t scheme = WebSchemeLength(url);
    return scheme > 0 && url.size() > scheme && url[scheme] != L'/';
}

LoginNavigation ReadLoginNavigation(const std::wstring& url, const std::wstring& weChatHost) {
    static const std::wstring kUserName = L"wd_username=";
    LoginNavigation result;
    const size_t user = url.find(kUserName);
    if (user != std::wstring::npos) {
        result.tellsUserName = true;
        // The first occurrence counts and the rest of the address is kept: "…wd_username=ann&x=1"
        // gives "ann&x=1".
        result.userName = url.substr(user + kUserName.size());
    }
    result.entersGame = Contains(url, L"wd_entergame=1");
    // The server id is read only for an address that enters the game.
    if (result.entersGame) result.serverId = GetUrlParam(L"wd_server", url);
    result.opensWeChat = IsAddressAt(url, weChatHost, L"/connect/qrconnect");
    return result;
}

bool IsSocialLoginPopUp(const std::wstring& url, const std::wstring& loginHost) {
    return IsAddressAt(url, loginHost, L"/qq?") || IsAddressAt(url, loginHost, L"/weibo?");
}

std::wstring SocialLoginForward(const std::wstring& url, const std::wstring& gameServerHost) {
    if (!IsAddressAt(url, gameServerHost, L"/server/wan/?")) return std::wstring();
    std::string encoded;
    // The parameter goes to the ANSI code page before decoding, so the decoded bytes are read back
    // as ANSI.
    WideToAnsi(GetUrlParam(L"forward", url).c_str(), encoded);
    std::wstring forward;
    AnsiToWide(UrlDecode(encoded).c_str(), forward);
    return IsWebAddress(forward) ? forward : std::wstring();
}

bool AsksReturnToLogin(const std::wstring& url) {
    return Contains(url, L"wd_returnlogin=1");
}
