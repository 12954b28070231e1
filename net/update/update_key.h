// The public keys a version file must be signed with before the self-update acts
// on it. They are embedded when the client is built: a release build names its
// production keys, a test or demo build the demo portal's key made in the build
// folder. More than one key lets a new key come in before the old one retires.
#pragma once

#include "net/update/update_manifest.h"

#include <vector>

// The pinned keys; empty only in a test build made with checking switched off.
const std::vector<UpdateKey>& UpdatePublicKeys();
