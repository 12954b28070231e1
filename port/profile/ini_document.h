// An INI file as Windows reads it: "[section]" lines open sections, "key=value"
// lines hold values; names match without regard to case and the first match
// wins; blanks around names and values do not count; one pair of quotes around a
// value is not part of it. CR LF, LF and a lone CR each end a line.
//
// The document is the file's bytes: an edit replaces, inserts or removes the
// bytes of the lines it touches and no others, so comments, blanks, line ends
// and bytes that are not text stay exactly as they were. New lines take the
// file's own line end. Every operation is one pass over the bytes.
//
// A file without a byte-order mark is told UTF-8 or ANSI by its bytes. An edit
// that would make the rest of the file read as the other one (the edited line
// held all that told them apart) is refused: the file stays as it was.
#pragma once

#include "profile/ini_encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace port {

class IniDocument {
public:
    // Empty bytes are a new file: UTF-8, lines ending in CR LF.
    explicit IniDocument(std::string bytes);
    const std::string& Bytes() const { return bytes_; }
    IniEncoding Encoding() const { return encoding_; }

    std::optional<std::wstring> Value(const std::wstring& section, const std::wstring& key) const;
    std::vector<std::wstring> SectionNames() const;
    std::vector<std::wstring> KeyNames(const std::wstring& section) const;

    enum class Edit { kUnchanged, kChanged, kRefused };
    Edit SetValue(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    Edit DeleteKey(const std::wstring& section, const std::wstring& key);
    Edit DeleteSection(const std::wstring& section);

private:
    enum class Kind { kOther, kSection, kEntry };
    // Offsets into the bytes: the line's text is [begin, end), its line end
    // [end, next); the name and the value without their blanks.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        size_t next = 0;
        Kind kind = Kind::kOther;
        size_t nameBegin = 0;
        size_t nameEnd = 0;
        size_t valueBegin = 0;
        size_t valueEnd = 0;
    };
    // Where a section's lines are: its header, the end of its last entry line
    // (or of the header), and where the next section starts.
    struct Section {
        Line header;
        Line lastEntry;
        size_t end = 0;
    };

    char32_t UnitAt(size_t offset) const;
    // The line that starts at `at`; false at the end of the text.
    bool LineAt(size_t at, Line& line) const;
    std::wstring Decode(size_t begin, size_t end) const;
    bool SameName(size_t begin, size_t end, const std::wstring& name) const;
    std::optional<Section> FindSection(const std::wstring& name) const;
    std::optional<Line> FindKey(const Section& section, const std::wstring& key) const;
    // The first line end in the file, CR LF when it has none.
    std::wstring LineEnd() const;
    // Gives the line a line end when it has none (the last line); returns the
    // offset after it.
    size_t EndLine(const Line& line);
    void Replace(size_t begin, size_t end, const std::wstring& text);
    bool AddSection(const std::wstring& section, const std::wstring& key,
                    const std::wstring& value);
    bool SetInSection(const Section& section, const std::wstring& key, const std::wstring& value);
    // A null key deletes the section, a null value the key.
    bool Change(const std::wstring& section, const std::wstring* key, const std::wstring* value);
    Edit Checked(const std::wstring& section, const std::wstring* key, const std::wstring* value);

    std::string bytes_;
    IniEncoding encoding_;
    size_t unit_;
    size_t start_;  // after the byte-order mark
    size_t limit_;  // after the last whole unit
};

}  // namespace port
