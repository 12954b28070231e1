/*
 * Decodes drive serial numbers from raw reply bytes into bounded wide text. Each decoder picks its
 * bytes in its own order and passes them to a TextSink. The sink keeps the output terminated after
 * every byte and silently drops bytes once the output is full.
 */
#include "net/identity/identify_text.h"

#include <cstring>
#include <initializer_list>

namespace {

// Fills a bounded output; what does not fit is dropped.
class TextSink {
public:
    TextSink(wchar_t* out, std::size_t chars) : m_out(out), m_chars(chars) {
        // Terminating at once means input with no kept bytes gives an empty string. A zero
        // capacity writes nothing at all.
        if (m_chars > 0) m_out[0] = L'\0';
    }
    void PutByte(unsigned char byte) {
        // One slot is kept for the terminator: with 64 characters of room, at most 63 bytes are
        // written.
        if (m_used + 1 >= m_chars) return;
        // The byte is sign-extended before widening: 0x80 becomes -128, then 0xFF80.
        m_out[m_used++] = static_cast<wchar_t>(
            static_cast<unsigned short>(static_cast<short>(static_cast<signed char>(byte))));
        m_out[m_used] = L'\0';
    }

private:
    wchar_t* m_out;
    std::size_t m_chars;
    std::size_t m_used = 0;
};

constexpr unsigned char kBlank = 0x20;

unsigned HexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    // Characters that are not hex digits count as 0, so the pair "G1" gives byte 0x01.
    return 0;
}

}  // namespace

void AtaSerialText(const unsigned char* identify, std::size_t size, wchar_t* out,
                   std::size_t outChars) {
    TextSink sink(out, outChars);
    // Words 10 to 19 are bytes 20 to 39. A word is read only when both of its bytes lie within
    // `size`; for example, size 30 reads words 10 to 14.
    for (std::size_t word = 10; word <= 19 && 2 * word + 1 < size; ++word) {
        // The odd offset holds the word's high byte, so it comes first.
        for (const unsigned char byte : {identify[2 * word + 1], identify[2 * word]}) {
            if (byte != kBlank) sink.PutByte(byte);
        }
    }
}

void HexPairText(const char* text, std::size_t size, wchar_t* out, std::size_t outChars) {
    TextSink sink(out, outChars);
    const std::size_t length = strnlen(text, size);
    const auto digit = [&](std::size_t i) { return i < length ? HexValue(text[i]) : 0u; };
    // Each four-character group gives two bytes, the second pair first: "3157" gives second 0x57
    // 'W', then first 0x31 '1'. For a six-character text, the last group's second pair lies past
    // the end and gives 0, which is dropped.
    for (std::size_t group = 0; group < length; group += 4) {
        const unsigned second = digit(group + 2) << 4 | digit(group + 3);
        const unsigned first = digit(group) << 4 | digit(group + 1);
        for (const unsigned byte : {second, first}) {
            if (byte != 0 && byte != kBlank) sink.PutByte(static_cast<unsigned char>(byte));
        }
    }
}

void EveryFourthText(const char* text, std::size_t size, wchar_t* out, std::size_t outChars) {
    TextSink sink(out, outChars);
    const std::size_t length = strnlen(text, size);
    // Takes characters 0, 4, 8 and so on, up to the text's length.
    for (std::size_t i = 0; i < length; i += 4) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != kBlank) sink.PutByte(byte);
    }
}
