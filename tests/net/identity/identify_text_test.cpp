// Serial texts decoded from the raw bytes of identification replies, including
// replies that are short, unterminated or hostile.
#include "net/identity/identify_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// IDENTIFY data whose serial words (10 to 19) hold `serial` as ATA text: in each
// word the first character is the high byte.
std::vector<unsigned char> IdentifyWithSerial(const std::string& serial) {
    std::vector<unsigned char> block(512, 0);
    std::string text = serial;
    text.resize(20, ' ');
    for (std::size_t i = 0; i < 10; ++i) {
        block[2 * (10 + i)] = static_cast<unsigned char>(text[2 * i + 1]);
        block[2 * (10 + i) + 1] = static_cast<unsigned char>(text[2 * i]);
    }
    return block;
}

std::wstring Ata(const std::vector<unsigned char>& block, std::size_t size, std::size_t outChars) {
    std::vector<wchar_t> out(outChars + 1, L'#');
    AtaSerialText(block.data(), size, out.data(), outChars);
    return out.data();
}

TEST(AtaSerialText, DropsBlanksAndSwapsEachWord) {
    struct Case {
        std::string serial;
        std::wstring expected;
    } cases[] = {
        {"     WD-WCC4N1234567", L"WD-WCC4N1234567"},  // right-justified, as drives write it
        {"S2 R6 NX0H 5", L"S2R6NX0H5"},                // blanks inside
        {"ABCDEFGHIJKLMNOPQRST", L"ABCDEFGHIJKLMNOPQRST"},
        {"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ata(IdentifyWithSerial(c.serial), 512, 64), c.expected) << c.serial;
    }
}

TEST(AtaSerialText, HighBytesBecomeSignExtendedCharacters) {
    std::vector<unsigned char> block = IdentifyWithSerial("A");
    block[2 * 10] = 0x80;  // second character of word 10
    block[2 * 11 + 1] = 0xFF;
    EXPECT_EQ(Ata(block, 512, 64), std::wstring(L"A") + wchar_t(0xFF80) + wchar_t(0xFFFF));
}

TEST(AtaSerialText, StopsAtTheEndOfTheDataAndOfTheSlot) {
    const std::vector<unsigned char> block = IdentifyWithSerial("ABCDEFGHIJKLMNOPQRST");
    struct Case {
        std::size_t size;
        std::size_t outChars;
        std::wstring expected;
    } cases[] = {
        {0, 64, L""},
        {20, 64, L""},  // ends before word 10
        {22, 64, L"AB"},
        {23, 64, L"AB"},  // half a word is not read
        {30, 64, L"ABCDEFGHIJ"},
        {512, 5, L"ABCD"},
        {512, 1, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ata(block, c.size, c.outChars), c.expected) << c.size << " " << c.outChars;
    }
}

std::wstring Hex(const std::string& text, std::size_t size, std::size_t outChars = 64) {
    std::vector<wchar_t> out(outChars + 1, L'#');
    HexPairText(text.data(), size, out.data(), outChars);
    return out.data();
}

TEST(HexPairText, DecodesGroupsSecondPairFirst) {
    struct Case {
        std::string text;
        std::wstring expected;
    } cases[] = {
        {"3157", L"W1"},
        {"", L""},
        {"57443d57", L"DWW="},
        {"2020315720203220", L"W12"},  // blanks dropped
        {"00310057", L"1W"},           // zero bytes dropped
        {"4A4b6C6d", L"KJml"},         // either case of digits
        {"zz31", L"1"},                // a character that is no digit counts as 0
        {"315", L"P1"},                // an incomplete group: missing digits count as 0
        {"31", L"1"},
        {std::string("3157\0"
                     "4142",
                     9),
         L"W1"},  // ends at the zero byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(c.text, c.text.size()), c.expected) << c.text;
    }
}

TEST(HexPairText, HighBytesAndBounds) {
    EXPECT_EQ(Hex("ff41", 4), std::wstring(L"A") + wchar_t(0xFFFF));
    // Unterminated text: only the bytes given are read.
    EXPECT_EQ(Hex("31573157", 4), L"W1");
    EXPECT_EQ(Hex("31573157", 0), L"");
    // The slot keeps 63 characters of a long text.
    const std::string longText(400, '4');  // 0x44 'D' over and over
    EXPECT_EQ(Hex(longText, longText.size()), std::wstring(63, L'D'));
    EXPECT_EQ(Hex("3157", 4, 2), L"W");
}

std::wstring Fourth(const std::string& text, std::size_t size) {
    std::vector<wchar_t> out(65, L'#');
    EveryFourthText(text.data(), size, out.data(), 64);
    return out.data();
}

TEST(EveryFourthText, TakesEveryFourthCharacterWithoutBlanks) {
    struct Case {
        std::string text;
        std::size_t size;
        std::wstring expected;
    } cases[] = {
        {"A...B...C...", 12, L"ABC"},
        {"A... ...C", 9, L"AC"},
        {"A...B...C...", 5, L"AB"},  // the reply ends inside the text
        {std::string("A...\0...C", 9), 9, L"A"},
        {"", 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fourth(c.text, c.size), c.expected) << c.text;
    }
}

}  // namespace
