// MD5 from the platform's cryptography, and the hashes of texts the statistics send.
#include "base/hex_text.h"
#include "net/identity/md5_digest.h"
#include "net/identity/text_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
// returning void. A failed digest still yields the hex of the zeroed buffer.
std::wstring Md5Hex(const std::string& bytes) {
    unsigned char digest[16] = {};
    EXPECT_TRUE(Md5Digest(bytes.data(), bytes.size(), digest));
    return BytesToHex(digest);
}

// The test suite of RFC 1321.
TEST(Md5Digest, KnownValues) {
    struct Case {
        std::string input;
        std::wstring digest;
    } cases[] = {
        {"", L"d41d8cd98f00b204e9800998ecf8427e"},
        {"a", L"0cc175b9c0f1b6a831c399e269772661"},
        {"abc", L"900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", L"f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", L"c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         L"d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         L"57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("\0\xff", 2), L"d07d34efac6328007ad67c7e0a985e00"},
    };
    // The last input is built with an explicit length of 2; a plain literal would stop at the
    // embedded zero byte and hash only the empty prefix.
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.input), c.digest) << c.input;
}

// The empty wide text gives the same digest as empty bytes, so the terminator is not hashed. The
// third text has the shape of the hardware text: processor part, disk serial and MAC address.
TEST(HashText, HashesTheTextWithoutTerminator) {
    struct Case {
        const wchar_t* text;
        std::wstring hash;
    } cases[] = {
        {L"", L"d41d8cd98f00b204e9800998ecf8427e"},
        {L"525400123456", L"d41cdcfce8d779780ce0f98f9c618612"},
        {L"000306C3-00100800-7FFAFBBF-BFEBFBFFWD-WCC4N1234567525400123456",
         L"9c65f0fb3bf9489d363576d0c5257335"},
    };
    for (const Case& c : cases) EXPECT_EQ(HashText(c.text), c.hash) << c.text;
}

}  // namespace
