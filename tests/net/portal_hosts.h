// Settings that point every host of the client at the demo portal the test
// fixture started.
#pragma once

#include <string>

// Writes section "Hosts" of the settings file: every host is the portal.
void PointHostsAtPortal();

// "127.0.0.1:<port>" of the portal.
std::wstring PortalHost();
