// Where the client keeps its files: the per-user data folder
// (...\AppData\Roaming\Velmora游戏\mrvl\), the settings file in it and the
// self-update's "Upgrade" subfolder.
//
// When the shell cannot name an application-data folder, every path here is empty:
// settings then read as their defaults, writes are dropped, nothing is downloaded
// and nothing is started from the data folder. A relative name is never used, so the
// client cannot write into whatever folder it was started from.
#pragma once

#include <string>

// The data folder, ending in "\". Computed once and kept; the first computation
// creates it. Empty (and asked again next time) when there is no application-data
// folder.
std::wstring GetDataFolder();

// Data folder + "Havlen.ini"; the file itself is not created here.
std::wstring GetSettingsPath();

// Data folder + "Upgrade\", created again on every call.
std::wstring GetUpgradeFolder();

// Upgrade folder + "LastUpgrade.ini".
std::wstring GetLastUpgradeIniPath();

// Upgrade folder + "TovraHavlenUpgrade.exe".
std::wstring GetUpgraderPath();
