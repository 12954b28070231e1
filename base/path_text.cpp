/*
 * Text helpers that edit a copy taken by value and return it.
 */
#include "base/path_text.h"

std::wstring RemoveAll(std::wstring text, const std::wstring& pattern) {
    if (pattern.empty()) return text;
    // The search resumes at the erase position, where the following text now starts.
    for (auto pos = text.find(pattern); pos != std::wstring::npos; pos = text.find(pattern, pos)) {
        text.erase(pos, pattern.size());
    }
    return text;
}

std::wstring AddBackslash(std::wstring path) {
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}
