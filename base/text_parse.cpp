#include "base/text_parse.h"

#include <sstream>

void SplitString(const std::wstring& separator, const std::wstring& text,
                 std::vector<std::wstring>& pieces) {
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::wstring::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
}

int StrToInt(const std::wstring& text) {
    std::wistringstream stream(text);
    int value = 0;
    if (!(stream >> value)) return 0;
    return value;
}
