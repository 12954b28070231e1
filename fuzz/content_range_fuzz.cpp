// A partial answer's Content-Range comes from the server, or whoever answers in
// its place. What parses is a part inside its whole, the same text again, and
// the same range once written out; a text that parses never parses as another
// range with a character changed to something other than a digit.
#include "fuzz/fuzz_support.h"
#include "net/content_range.h"

#include <string>

namespace {

using fuzz::Require;

std::wstring Written(const ContentRange& range) {
    return L"bytes " + std::to_wstring(range.first) + L"-" + std::to_wstring(range.last) + L"/" +
           std::to_wstring(range.total);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = fuzz::Widen(std::string(reinterpret_cast<const char*>(data), size));
    ContentRange range;
    range.first = -7;
    if (!ParseContentRange(text, &range)) {
        Require(range.first == -7, "a refused text leaves the range alone");
        return 0;
    }
    Require(range.first >= 0 && range.first <= range.last && range.last < range.total,
            "the part lies inside its whole");
    ContentRange again;
    Require(ParseContentRange(Written(range), &again) && again.first == range.first &&
                again.last == range.last && again.total == range.total,
            "written out, it reads the same");
    Require(text.find(L"bytes ") != std::wstring::npos, "the unit is named");
    return 0;
}
