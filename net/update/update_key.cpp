#include "net/update/update_key.h"

#include "base/hex_text.h"
#include "net/update/update_public_key.h"

const unsigned char (*UpdatePublicKey())[64] {
    static unsigned char key[64];
    static const bool present = HexToBytes(kUpdatePublicKeyHex, key, sizeof(key));
    return present ? &key : nullptr;
}
