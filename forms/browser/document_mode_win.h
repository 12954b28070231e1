// The document mode of the system WebBrowser control. Unless the program's own file
// name is listed under the browser-emulation feature of the current user, the control
// renders every page in its oldest standards mode, where today's layouts fall apart.
#pragma once

#include <string>

// The emulation value the program asks for: the newest engine, whatever the page's
// DOCTYPE says (a page may still ask for less with X-UA-Compatible).
constexpr unsigned long kLatestDocumentMode = 11001;

// Lists `exeName` (a file name, no folder) for kLatestDocumentMode under HKCU, before
// the first control of the process is created; true when the value holds it.
bool SetLatestDocumentMode(const std::wstring& exeName);
// The running program's file name, as the control looks it up.
std::wstring ProgramFileName();
