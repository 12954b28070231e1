#include "profile/ini_document.h"

#include <cwctype>

namespace port {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f' || c == L'\x1a';
}

std::wstring Trim(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    }
    return true;
}

// One pair of double or single quotes around the value.
std::wstring Unquoted(const std::wstring& value) {
    const bool quotes = !value.empty() && (value.front() == L'"' || value.front() == L'\'');
    if (value.size() >= 2 && quotes && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniDocument::Line IniDocument::Parse(const std::wstring& raw) {
    Line line;
    line.raw = raw;
    const std::wstring text = Trim(raw);
    if (!text.empty() && text[0] == L'[') {
        const size_t close = text.find(L']');
        line.kind = Kind::kSection;
        line.name =
            Trim(text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
        return line;
    }
    const size_t equals = text.find(L'=');
    if (equals != std::wstring::npos) {
        line.kind = Kind::kEntry;
        line.name = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
    }
    return line;
}

IniDocument::IniDocument(const std::wstring& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
        lines_.push_back(Parse(raw));
        start = end + 1;
    }
}

std::wstring IniDocument::Text() const {
    std::wstring text;
    for (const Line& line : lines_) text += line.raw + L"\r\n";
    return text;
}

size_t IniDocument::FindSection(const std::wstring& section) const {
    const std::wstring name = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::kSection && SameName(lines_[i].name, name)) return i;
    }
    return std::wstring::npos;
}

size_t IniDocument::SectionEnd(size_t header) const {
    size_t end = header + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::kSection) ++end;
    return end;
}

size_t IniDocument::FindKey(size_t header, const std::wstring& key) const {
    const std::wstring name = Trim(key);
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::kEntry && SameName(lines_[i].name, name)) return i;
    }
    return std::wstring::npos;
}

std::optional<std::wstring> IniDocument::Value(const std::wstring& section,
                                               const std::wstring& key) const {
    const size_t header = FindSection(section);
    if (header == std::wstring::npos) return std::nullopt;
    const size_t entry = FindKey(header, key);
    if (entry == std::wstring::npos) return std::nullopt;
    return Unquoted(lines_[entry].value);
}

std::vector<std::wstring> IniDocument::SectionNames() const {
    std::vector<std::wstring> names;
    for (const Line& line : lines_) {
        if (line.kind == Kind::kSection) names.push_back(line.name);
    }
    return names;
}

std::vector<std::wstring> IniDocument::KeyNames(const std::wstring& section) const {
    std::vector<std::wstring> names;
    const size_t header = FindSection(section);
    if (header == std::wstring::npos) return names;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::kEntry) names.push_back(lines_[i].name);
    }
    return names;
}

bool IniDocument::SetValue(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
    size_t header = FindSection(section);
    if (header == std::wstring::npos) {
        // A new section goes at the end, after a blank line when there is text above.
        if (!lines_.empty() && !Trim(lines_.back().raw).empty()) lines_.push_back(Parse(L""));
        lines_.push_back(Parse(L"[" + section + L"]"));
        header = lines_.size() - 1;
    }
    const size_t entry = FindKey(header, key);
    if (entry != std::wstring::npos) {
        Line& line = lines_[entry];
        const std::wstring raw = line.name + L"=" + value;
        if (raw == line.raw) return false;
        line = Parse(raw);
        return true;
    }
    // After the section's last entry, so blank lines and comments below stay below.
    size_t position = header + 1;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::kEntry) position = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  Parse(Trim(key) + L"=" + value));
    return true;
}

bool IniDocument::DeleteKey(const std::wstring& section, const std::wstring& key) {
    const size_t header = FindSection(section);
    if (header == std::wstring::npos) return false;
    const size_t entry = FindKey(header, key);
    if (entry == std::wstring::npos) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(entry));
    return true;
}

bool IniDocument::DeleteSection(const std::wstring& section) {
    const size_t header = FindSection(section);
    if (header == std::wstring::npos) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    return true;
}

}  // namespace port
