#include "base/client_version.h"

// The build passes the version (CMakeLists.txt), so a release changes one line.
const int CLIENT_VERSION = TH_CLIENT_VERSION;
const char CLIENT_VERSION_TEXT[] = TH_CLIENT_VERSION_TEXT;
