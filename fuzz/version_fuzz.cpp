// The version file comes from the update server (or whoever answers in its
// place): an INI file whose "version" section names the current version, the
// clients that may update, and the installer's digest and signature. Whatever it
// holds, the decision must follow the rules: never an offer of a version this
// client already has or last handed over, never one outside the range.
#include "base/client_version.h"
#include "base/hex_text.h"
#include "fuzz/fuzz_support.h"
#include "net/update/manifest_text.h"
#include "net/update/version_rules.h"
#include "profile/ini_document.h"
#include "sys/text_convert.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::Require;

// What the profile functions hand the client: at most 259 characters.
std::wstring Read(const port::IniDocument& file, const wchar_t* key) {
    const auto value = file.Value(L"version", key);
    return value ? value->substr(0, 259) : std::wstring();
}

void CheckRange(const std::wstring& first, const std::wstring& second) {
    const bool inFirst = IsClientInRange(first);
    const bool inSecond = IsClientInRange(second);
    if (!first.empty() && !second.empty()) {
        Require(IsClientInRange(first + L"," + second) == (inFirst || inSecond),
                "a list holds the client when one of its items does");
    }
    const std::wstring self = std::to_wstring(CLIENT_VERSION);
    Require(IsClientInRange(self + L"," + first), "the client's own number is in range");
    Require(IsClientInRange(L"0-" + self), "a range up to the client holds it");
}

std::vector<std::uint32_t> Components(const std::string& text) {
    std::vector<std::uint32_t> components;
    if (!ParseVersionText(text, &components)) components.clear();
    return components;
}

void CheckOffer(const std::wstring& current, const std::wstring& last, const std::wstring& range) {
    const std::vector<std::uint32_t> remote = Components(port::Utf8FromWide(current));
    if (remote.empty()) return;
    const std::vector<std::uint32_t> self = Components(CLIENT_VERSION_TEXT);
    const std::vector<std::uint32_t> handed = Components(port::Utf8FromWide(last));
    Require((CompareVersions(remote, self) > 0) == (CompareVersions(self, remote) < 0),
            "versions compare the same both ways");
    if (ShouldOfferVersion(remote, last, range)) {
        Require(CompareVersions(remote, self) > 0, "only a newer version is offered");
        Require(handed.empty() || CompareVersions(remote, handed) > 0,
                "only a version above the last one verified is offered");
        Require(IsClientInRange(range), "only a client in range is offered it");
    }
    Require(!ShouldOfferVersion(remote, current, range),
            "a version handed over is not offered again");
}

}  // namespace

// The input is "range \0 range \0 version file bytes".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Parts(data, size, 3);
    const port::IniDocument file(parts[2]);
    const std::wstring current = Read(file, L"currentversion");
    const std::wstring range = Read(file, L"upgraderange");
    const std::wstring last = Read(file, L"lastUpgradeVer");

    CheckOffer(current, last, range);
    CheckOffer(current, L"", range);
    CheckRange(range, port::WideFromUtf8(parts[0]));
    CheckRange(port::WideFromUtf8(parts[0]), port::WideFromUtf8(parts[1]));

    unsigned char digest[32];
    unsigned char signature[64];
    const std::wstring sha256 = Read(file, L"sha256");
    const std::wstring signatureText = Read(file, L"signature");
    Require(!HexToBytes(sha256, digest, sizeof digest) || sha256.size() == 64,
            "a digest is 64 digits");
    Require(!HexToBytes(signatureText, signature, sizeof signature) || signatureText.size() == 128,
            "a signature is 128 digits");
    return 0;
}
