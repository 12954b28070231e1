// Signs a version file for portal operators: the installer's size and SHA-256,
// the version, the range, an expiry and the installer's address go into one
// manifest, signed with the operator's private P-256 key in the very canonical
// text the client checks. Also prints the public half of a key in the form a
// release build of the client takes.
#include "net/update/manifest_text.h"
#include "demo_portal/manifest_signature.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Printed after any argument error. Only --public stands alone; every other option takes the next
// argument as its value.
constexpr char kUsage[] =
    "usage: th_sign_manifest --key KEY.pem --installer FILE --version 3.0.0.2\n"
    "                        --url ADDRESS [--range TEXT] [--valid-days 30 | --expires UTC]\n"
    "                        [--out app.ini]\n"
    "       th_sign_manifest --key KEY.pem --public\n"
    "ADDRESS: http(s)://host[:port]/path, or /path on the version file's host.\n"
    "UTC: 2027-01-31T12:00:00Z. Without --out the version file goes to stdout.\n";

// Reports a message on stderr and yields exit code 1, so every error path in main can be a single
// return.
int Fail(const std::string& message) {
    std::cerr << "th_sign_manifest: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string keyPath, installerPath, outPath, validDays = "30", expires;
    ManifestFields fields;
    bool printPublic = false;
    // Options may come in any order. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--public") {
            printPublic = true;
            continue;
        }
        // Runs before the option name is checked, so a trailing unknown option such as "--foo" is
        // reported as a missing value, not as an unknown option.
        if (i + 1 >= argc) return Fail(std::string("missing value of ") + name + "\n" + kUsage);
        const std::string value = argv[++i];
        if (name == "--key") {
            keyPath = value;
        } else if (name == "--installer") {
            installerPath = value;
        } else if (name == "--version") {
            fields.currentVersion = value;
        } else if (name == "--range") {
            fields.upgradeRange = value;
        } else if (name == "--url") {
            fields.url = value;
        } else if (name == "--valid-days") {
            validDays = value;
        } else if (name == "--expires") {
            expires = value;
        } else if (name == "--out") {
            outPath = value;
        } else {
            return Fail("unknown option " + name + "\n" + kUsage);
        }
    }
    if (keyPath.empty()) return Fail(std::string("no key\n") + kUsage);
    // The key is loaded in both modes. With --public, the installer, version and address are never
    // required.
    const auto key = portal::SigningKey::Load(keyPath);
    if (!key) return Fail("cannot read the private key " + keyPath);
    if (printPublic) {
        const std::string hex = key->PublicHex();
        if (hex.empty()) return Fail("not a P-256 key: " + keyPath);
        // The fingerprint is the SHA-256 of the hex text itself, not of the raw key bytes.
        std::cout << hex << "\nfingerprint " << portal::Sha256Hex(hex) << "\n";
        return 0;
    }
    if (installerPath.empty()) return Fail(std::string("no installer\n") + kUsage);
    std::ifstream in(installerPath, std::ios::binary);
    if (!in) return Fail("cannot read the installer " + installerPath);
    std::ostringstream bytes;
    // Reads the whole installer into memory, since both its size and its hash need every byte.
    bytes << in.rdbuf();
    const std::string installer = bytes.str();
    // The size is written in decimal bytes.
    fields.size = std::to_string(installer.size());
    fields.sha256 = portal::Sha256Hex(installer);
    // An explicit --expires wins, and --valid-days is then neither parsed nor checked.
    if (expires.empty()) {
        char* end = nullptr;
        const long days = std::strtol(validDays.c_str(), &end, 10);
        // A leftover character such as "30d" is rejected because end does not reach the
        // terminator. An empty value parses as 0 and fails the range.
        if (*end != '\0' || days < 1 || days > 3650) return Fail("--valid-days: 1 to 3650");
        // For example, 30 days adds 2,592,000 seconds to the current UTC time.
        expires = FormatUtcTime(static_cast<std::int64_t>(std::time(nullptr)) + days * 86400);
    }
    fields.expires = expires;
    // The form is checked before signing: a client would refuse a malformed one.
    fields.signature.assign(128, '0');
    ManifestValues values;
    if (CheckManifestForm(fields, &values) != ManifestTextFault::None) {
        return Fail(
            "a field has the wrong form (version: dotted numbers; address: http(s)://"
            "host/path or /path; range: printable ASCII; expiry: " +
            std::string("YYYY-MM-DDTHH:MM:SSZ)"));
    }
    // Signs the canonical text built from the fields as they now stand, so every other field must
    // already be final here.
    fields.signature = key->SignDigestOf(CanonicalManifestText(fields));
    if (fields.signature.empty()) return Fail("signing failed");
    const std::string text = FormatVersionFile(fields);
    // Without --out, the version file goes to stdout exactly as it would be written to a file.
    if (outPath.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream out(outPath, std::ios::binary);
    // This also catches a file that failed to open, because writing to a failed stream sets its
    // error state.
    if (!(out << text)) return Fail("cannot write " + outPath);
    return 0;
}
