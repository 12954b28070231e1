// An INI file as Windows reads it: "[section]" lines open sections, "key=value"
// lines hold values; names match without regard to case and the first match
// wins; blanks around names and values do not count; one pair of quotes around a
// value is not part of it. Every other line (comments, blanks) is kept as it is,
// and so is every line an edit does not touch.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace port {

class IniDocument {
public:
    explicit IniDocument(const std::wstring& text);
    std::wstring Text() const;

    std::optional<std::wstring> Value(const std::wstring& section, const std::wstring& key) const;
    std::vector<std::wstring> SectionNames() const;
    std::vector<std::wstring> KeyNames(const std::wstring& section) const;

    // Each returns whether the document changed.
    bool SetValue(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    bool DeleteKey(const std::wstring& section, const std::wstring& key);
    bool DeleteSection(const std::wstring& section);

private:
    enum class Kind { kOther, kSection, kEntry };
    struct Line {
        std::wstring raw;
        Kind kind = Kind::kOther;
        std::wstring name;
        std::wstring value;
    };
    static Line Parse(const std::wstring& raw);
    // Index of the first header of that section, or npos.
    size_t FindSection(const std::wstring& section) const;
    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, const std::wstring& key) const;

    std::vector<Line> lines_;
};

}  // namespace port
