// The client's version: the project's VERSION (CMakeLists.txt), dotted, and as a
// number without its dots, so 3.0.0.0 is 3000. The number is sent in the login
// query and the reports; the self-update compares the dotted form component by
// component.
#pragma once

extern const int CLIENT_VERSION;
extern const char CLIENT_VERSION_TEXT[];
