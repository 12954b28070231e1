#include "probe/adapter_guid.h"

#include <cstddef>

namespace port {
namespace {

// Positions of the 32 digits between the braces and dashes of a GUID text.
constexpr const char kPattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";

}  // namespace

std::string AdapterGuidFromInterface(const std::string& interfaceName) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(kPattern);
    std::size_t digit = 0;
    for (char& c : text) {
        if (c != 'X') continue;
        const std::size_t index = digit / 2;
        const auto byte =
            index < interfaceName.size() ? static_cast<unsigned char>(interfaceName[index]) : 0;
        c = kDigits[digit % 2 == 0 ? byte >> 4 : byte & 0x0F];
        ++digit;
    }
    return text;
}

}  // namespace port
