// The version file as it comes from the network: reading it never fails in a way
// that lets a field carry a line break into the signed text, a file over the
// bound is refused unread, and every field that passes its form check converts
// back to the same text.
#include "net/update/manifest_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ManifestFields fields;
    const ManifestTextFault fault = ReadVersionFile(bytes, &fields);
    Require((size > kVersionFileMaxBytes) == (fault == ManifestTextFault::TooLarge));
    for (const std::string* value :
         {&fields.currentVersion, &fields.upgradeRange, &fields.size, &fields.sha256,
          &fields.expires, &fields.url, &fields.signature}) {
        Require(value->find_first_of("\r\n") == std::string::npos);
    }
    const std::string canonical = CanonicalManifestText(fields);
    size_t lines = 0;
    for (const char c : canonical) lines += c == '\n';
    Require(lines == 7);

    ManifestValues values;
    if (fault == ManifestTextFault::None &&
        CheckManifestForm(fields, &values) == ManifestTextFault::None) {
        Require(!values.version.empty() && values.version.size() <= 8);
        Require(FormatUtcTime(values.expiresUnix) == fields.expires);
        // What passed the form check is published and read back unchanged.
        ManifestFields again;
        Require(ReadVersionFile(FormatVersionFile(fields), &again) == ManifestTextFault::None);
        Require(CanonicalManifestText(again) == canonical);
    }
    return 0;
}
