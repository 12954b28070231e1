#include "base/client_version.h"

// The build passes the number (CMakeLists.txt), so a release changes one line.
const int CLIENT_VERSION = TH_CLIENT_VERSION;
