// Whether a downloaded installer is the one the version file announced. The
// version file may name the installer's SHA-256 ("sha256") and carry an ECDSA
// P-256 signature of that digest ("signature"), both as hexadecimal text.
#pragma once

#include <string>

struct InstallerSeal {
    std::wstring sha256;     // 64 hexadecimal digits, or empty
    std::wstring signature;  // 128 hexadecimal digits (r then s), or empty
};

// True when the file at `path` may be started: it can be read, it matches
// "sha256" when that is given, and, when there is a `publicKey`, "signature" is
// given and verifies over the file's digest. Without a key and without "sha256"
// every readable file passes.
bool InstallerSealHolds(const std::wstring& path, const InstallerSeal& seal,
                        const unsigned char (*publicKey)[64]);
