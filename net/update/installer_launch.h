// Hands over to the installer with its silent-upgrade switches.
#pragma once

#include <string>

// An elevated client starts the installer itself, hidden, with the command line
// " /S /ZUUPGRADE"; any other has the system open it as the player with the
// parameters "/S /ZUUPGRADE". The install is per user: elevating it would run it as
// an administrator's account and install into that account's profile. True when it
// started.
bool LaunchInstaller(const std::wstring& path, bool elevated);
