#include "net/update/update_key.h"

#include "base/hex_text.h"
#include "net/update/update_public_key.h"

#include <string>

namespace {

std::vector<UpdateKey> ReadKeys() {
    std::vector<UpdateKey> keys;
    const std::wstring all = kUpdatePublicKeysHex;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(L';', start);
        if (end == std::wstring::npos) end = all.size();
        UpdateKey key;
        // The build checked the form; a key that still does not read is left out.
        if (HexToBytes(all.substr(start, end - start), key.data(), key.size())) keys.push_back(key);
        start = end + 1;
    }
    return keys;
}

}  // namespace

const std::vector<UpdateKey>& UpdatePublicKeys() {
    static const std::vector<UpdateKey> keys = ReadKeys();
    return keys;
}
