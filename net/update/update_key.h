// The public key whose signature an installer must carry before the self-update
// starts it. It is embedded when the client is built: by default the demo
// portal's key, made in the build folder; a deployment passes its own.
#pragma once

// The key (X then Y of a P-256 point), or null when the client was built without
// one: then an installer is checked only against the version file's "sha256".
const unsigned char (*UpdatePublicKey())[64];
