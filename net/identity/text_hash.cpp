/*
 * Converts the wide text to ANSI bytes and returns their MD5 as hexadecimal text, or an empty
 * string when the digest fails.
 */
#include "net/identity/text_hash.h"

#include "base/ansi_text.h"
#include "base/hex_text.h"
#include "net/identity/md5_digest.h"

std::wstring HashText(const wchar_t* text) {
    std::string ansi;
    WideToAnsi(text, ansi);
    unsigned char digest[16] = {};
    if (!Md5Digest(ansi.data(), ansi.size(), digest)) return std::wstring();
    return BytesToHex(digest);
}
