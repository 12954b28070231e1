// Hands over to the installer with its silent-upgrade switches.
#pragma once

#include <string>

// An elevated client starts the installer itself, hidden, with the command line
// " /S /ZUUPGRADE"; any other asks the system to start it elevated ("runas") with
// the parameters "/S /ZUUPGRADE", and the user may refuse. True when it started.
bool LaunchInstaller(const std::wstring& path, bool elevated);
