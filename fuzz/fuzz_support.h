// What every fuzz target needs: a failed property stops the run with the input
// saved, and the input's bytes as the texts the client handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

// Unlike assert, never compiled out: a broken property is a finding.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// Each byte as one character, so that every character the functions look for
// can occur, and the same text as ASCII-range bytes.
inline std::wstring Widen(const std::string& bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (const unsigned char c : bytes) text += static_cast<wchar_t>(c);
    return text;
}

// The input cut at each zero byte into at most `count` parts; missing parts are empty.
inline std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts(count);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < count) {
            ++part;
            continue;
        }
        parts[part] += static_cast<char>(data[i]);
    }
    return parts;
}

}  // namespace fuzz
