/*
 * IniDocument edits an INI file in its own bytes. Positions are byte offsets into bytes_, and only
 * the names and values that are compared or returned get decoded, so untouched text keeps its
 * exact bytes, line ends and encoding. LineAt reads one line at an offset and sorts it into a
 * section header, an entry or another kind of line, with trimmed name and value ranges. Every
 * search walks the document by calling LineAt from start_ until it returns false at limit_. Edits
 * pass through Checked, then Change, then SetInSection, AddSection or Replace, and each of these
 * keeps limit_ in step with bytes_.
 */
#include "profile/ini_document.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace port {
namespace {

// Only these characters count as blanks; line ends never do.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\x1a';
}

std::wstring Trim(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(static_cast<char32_t>(text[begin]))) ++begin;
    while (end > begin && IsBlank(static_cast<char32_t>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Case is ignored character by character, and texts of different lengths never match.
bool SameText(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

// One pair of double or single quotes around the value.
std::wstring Unquoted(const std::wstring& value) {
    const bool quotes = !value.empty() && (value.front() == L'"' || value.front() == L'\'');
    // 'a' in single or double quotes gives a, but mismatched quotes or a lone quote character stay
    // as they are.
    if (value.size() >= 2 && quotes && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

// Each initializer uses one set before it, which holds only if the members are declared in this
// order. limit_ drops a trailing partial unit: 9 bytes in two-byte units with a 2-byte mark give 2
// + 7 / 2 * 2 = 8.
IniDocument::IniDocument(std::string bytes)
    : bytes_(std::move(bytes)),
      encoding_(DetectIniEncoding(bytes_)),
      unit_(IniUnitSize(encoding_)),
      start_(IniMarkSize(encoding_)),
      limit_(start_ + (bytes_.size() - start_) / unit_ * unit_) {}

// Two-byte units are little-endian, low byte first.
char32_t IniDocument::UnitAt(size_t offset) const {
    const auto low = static_cast<unsigned char>(bytes_[offset]);
    if (unit_ == 1) return low;
    return low | static_cast<char32_t>(static_cast<unsigned char>(bytes_[offset + 1])) << 8;
}

// A line ends at CR, LF or CR LF, taken as one break: in "a", CR, LF, "b", the line at 0 has end 1
// and next 3. A last line without a break has next equal to end.
bool IniDocument::LineAt(size_t at, Line& line) const {
    if (at >= limit_) return false;
    line = Line();
    line.begin = at;
    size_t end = at;
    if (unit_ == 1) {
        const char* data = bytes_.data();
        while (end < limit_ && data[end] != '\n' && data[end] != '\r') ++end;
    } else {
        while (end < limit_ && UnitAt(end) != U'\n' && UnitAt(end) != U'\r') end += unit_;
    }
    line.end = end;
    line.next = end;
    if (end < limit_) {
        line.next = end + unit_;
        if (UnitAt(end) == U'\r' && line.next < limit_ && UnitAt(line.next) == U'\n') {
            line.next += unit_;
        }
    }

    size_t text = at;
    while (text < end && IsBlank(UnitAt(text))) text += unit_;
    // A header's name runs from after '[' to ']', or to the line end when ']' is missing.
    if (text < end && UnitAt(text) == U'[') {
        line.kind = Kind::kSection;
        line.nameBegin = text + unit_;
        size_t close = line.nameBegin;
        while (close < end && UnitAt(close) != U']') close += unit_;
        line.nameEnd = close;
    } else {
        size_t equals = text;
        while (equals < end && UnitAt(equals) != U'=') equals += unit_;
        // A line without '=' returns before any kind is set, so searches pass over it as neither a
        // section nor an entry.
        if (equals == end) return true;
        line.kind = Kind::kEntry;
        line.nameBegin = text;
        line.nameEnd = equals;
        // The first '=' splits the line, so "a=b=c" has the name a and the value b=c.
        line.valueBegin = equals + unit_;
        line.valueEnd = end;
        while (line.valueBegin < line.valueEnd && IsBlank(UnitAt(line.valueBegin))) {
            line.valueBegin += unit_;
        }
        while (line.valueEnd > line.valueBegin && IsBlank(UnitAt(line.valueEnd - unit_))) {
            line.valueEnd -= unit_;
        }
    }
    while (line.nameBegin < line.nameEnd && IsBlank(UnitAt(line.nameBegin))) {
        line.nameBegin += unit_;
    }
    while (line.nameEnd > line.nameBegin && IsBlank(UnitAt(line.nameEnd - unit_))) {
        line.nameEnd -= unit_;
    }
    return true;
}

std::wstring IniDocument::Decode(size_t begin, size_t end) const {
    return DecodeIniText(encoding_, bytes_.data() + begin, end - begin);
}

bool IniDocument::SameName(size_t begin, size_t end, const std::wstring& name) const {
    return SameText(Decode(begin, end), name);
}

// Uses the first line break in the document, so a file written with LF gets LF in new lines; CR LF
// is used when the document has no break.
std::wstring IniDocument::LineEnd() const {
    Line line;
    for (size_t at = start_; LineAt(at, line); at = line.next) {
        if (line.next != line.end) return Decode(line.end, line.next);
    }
    return L"\r\n";
}

std::optional<IniDocument::Section> IniDocument::FindSection(const std::wstring& name) const {
    const std::wstring wanted = Trim(name);
    Line line;
    size_t at = start_;
    for (; LineAt(at, line); at = line.next) {
        // The first matching header wins; later sections with the same name are never read or
        // edited.
        if (line.kind == Kind::kSection && SameName(line.nameBegin, line.nameEnd, wanted)) break;
    }
    // The loop ends without a break only when at has reached limit_.
    if (at >= limit_) return std::nullopt;
    Section section;
    section.header = line;
    // lastEntry starts as the header, so a section without entries gets new keys right below its
    // header.
    section.lastEntry = line;
    for (at = line.next; LineAt(at, line) && line.kind != Kind::kSection; at = line.next) {
        if (line.kind == Kind::kEntry) section.lastEntry = line;
    }
    // end is the offset of the next header, or limit_ for the last section.
    section.end = at < limit_ ? at : limit_;
    return section;
}

std::optional<IniDocument::Line> IniDocument::FindKey(const Section& section,
                                                      const std::wstring& key) const {
    const std::wstring wanted = Trim(key);
    Line line;
    // Only the first matching key counts, and it is also the one Change deletes or sets.
    for (size_t at = section.header.next; at < section.end && LineAt(at, line); at = line.next) {
        if (line.kind == Kind::kEntry && SameName(line.nameBegin, line.nameEnd, wanted)) {
            return line;
        }
    }
    return std::nullopt;
}

std::optional<std::wstring> IniDocument::Value(const std::wstring& section,
                                               const std::wstring& key) const {
    const auto found = FindSection(section);
    if (!found) return std::nullopt;
    const auto entry = FindKey(*found, key);
    if (!entry) return std::nullopt;
    return Unquoted(Decode(entry->valueBegin, entry->valueEnd));
}

std::vector<std::wstring> IniDocument::SectionNames() const {
    std::vector<std::wstring> names;
    Line line;
    for (size_t at = start_; LineAt(at, line); at = line.next) {
        // A repeated header is listed each time it appears.
        if (line.kind == Kind::kSection) names.push_back(Decode(line.nameBegin, line.nameEnd));
    }
    return names;
}

std::vector<std::wstring> IniDocument::KeyNames(const std::wstring& section) const {
    std::vector<std::wstring> names;
    const auto found = FindSection(section);
    if (!found) return names;
    Line line;
    for (size_t at = found->header.next; at < found->end && LineAt(at, line); at = line.next) {
        if (line.kind == Kind::kEntry) names.push_back(Decode(line.nameBegin, line.nameEnd));
    }
    return names;
}

size_t IniDocument::EndLine(const Line& line) {
    // A line that already has a break needs nothing; otherwise the document's break is appended
    // and the offset after it is returned.
    if (line.next != line.end) return line.next;
    const std::wstring lineEnd = LineEnd();
    Replace(line.end, line.end, lineEnd);
    return line.end + EncodeIniText(encoding_, lineEnd).size();
}

void IniDocument::Replace(size_t begin, size_t end, const std::wstring& text) {
    const std::string bytes = EncodeIniText(encoding_, text);
    bytes_.replace(begin, end - begin, bytes);
    // Bytes past limit_, such as a trailing partial unit, stay past it: replacing 4 bytes with 6
    // moves limit_ up by 2.
    limit_ = limit_ - (end - begin) + bytes.size();
}

bool IniDocument::Change(const std::wstring& section, const std::wstring* key,
                         const std::wstring* value) {
    const auto found = FindSection(section);
    if (key == nullptr || value == nullptr) {
        if (!found) return false;
        if (key == nullptr) {
            // A null key removes the header and every line up to the next header, comments
            // included.
            Replace(found->header.begin, found->end, L"");
            return true;
        }
        const auto entry = FindKey(*found, *key);
        if (!entry) return false;
        // A null value removes the key's line together with its break.
        Replace(entry->begin, entry->next, L"");
        return true;
    }
    return found ? SetInSection(*found, *key, *value) : AddSection(section, *key, *value);
}

IniDocument::Edit IniDocument::Checked(const std::wstring& section, const std::wstring* key,
                                       const std::wstring* value) {
    if (encoding_ == IniEncoding::kUtf16WithMark || encoding_ == IniEncoding::kUtf8WithMark) {
        return Change(section, key, value) ? Edit::kChanged : Edit::kUnchanged;
    }
    // A copy is kept so that the edit can be undone.
    std::string before = bytes_;
    const size_t limit = limit_;
    if (!Change(section, key, value)) return Edit::kUnchanged;
    const bool ascii = std::all_of(bytes_.begin(), bytes_.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The edit is refused and undone when non-ASCII bytes make the text detect as an encoding
    // other than the one it was read in.
    if (ascii || DetectIniEncoding(bytes_) == encoding_) return Edit::kChanged;
    bytes_.swap(before);
    limit_ = limit;
    return Edit::kRefused;
}

IniDocument::Edit IniDocument::SetValue(const std::wstring& section, const std::wstring& key,
                                        const std::wstring& value) {
    return Checked(section, &key, &value);
}

IniDocument::Edit IniDocument::DeleteKey(const std::wstring& section, const std::wstring& key) {
    return Checked(section, &key, nullptr);
}

IniDocument::Edit IniDocument::DeleteSection(const std::wstring& section) {
    return Checked(section, nullptr, nullptr);
}

bool IniDocument::AddSection(const std::wstring& section, const std::wstring& key,
                             const std::wstring& value) {
    // A new section goes at the end, after a blank line when there is text above.
    const std::wstring lineEnd = LineEnd();
    // The key is trimmed, but the section name and the value are written as given.
    std::wstring text = L"[" + section + L"]" + lineEnd + Trim(key) + L"=" + value + lineEnd;
    Line last;
    bool any = false;
    Line line;
    for (size_t at = start_; LineAt(at, line); at = line.next) {
        last = line;
        any = true;
    }
    // An empty document takes the new section at limit_, right after any mark.
    size_t at = limit_;
    if (any) {
        at = EndLine(last);
        size_t visible = last.begin;
        while (visible < last.end && IsBlank(UnitAt(visible))) visible += unit_;
        // A separating blank line is added only when the last line has visible text, and EndLine
        // has already given that line a break if it lacked one. So "a=1" with no break becomes
        // "a=1", a break, an empty line, and then the new section.
        if (visible != last.end) text = lineEnd + text;
    }
    Replace(at, at, text);
    return true;
}

bool IniDocument::SetInSection(const Section& found, const std::wstring& key,
                               const std::wstring& value) {
    const auto entry = FindKey(found, key);
    if (entry) {
        // The name keeps its original bytes, but the blanks before it and around '=' are dropped:
        // "  Key = 1" set to 2 becomes "Key=2".
        const std::string line =
            bytes_.substr(entry->nameBegin, entry->nameEnd - entry->nameBegin) +
            EncodeIniText(encoding_, L"=" + value);
        // Setting the text the line already has changes nothing, and Checked then reports
        // kUnchanged.
        if (bytes_.compare(entry->begin, entry->end - entry->begin, line) == 0) return false;
        bytes_.replace(entry->begin, entry->end - entry->begin, line);
        limit_ = limit_ - (entry->end - entry->begin) + line.size();
        return true;
    }
    // After the section's last entry, so blank lines and comments below stay below.
    const size_t at = EndLine(found.lastEntry);
    Replace(at, at, Trim(key) + L"=" + value + LineEnd());
    return true;
}

}  // namespace port
