// The client's version number: the project's VERSION (CMakeLists.txt) without its
// dots, so 3.0.0.0 is 3000. It is sent in the login query and the reports and
// compared by the self-update.
#pragma once

extern const int CLIENT_VERSION;
