// The ways the client is started, told apart by switches anywhere in the process's
// command line (program path included, case-sensitive, no other parsing: a switch
// glued to other text still counts), and the show-desktop action.
#pragma once

#include <string>

// The whole command line of this process.
std::wstring ProcessCommandLine();

enum class LaunchMode { Normal, Install, Uninstall, ShowDesktop };

// The mode of a start: the first of "/setupsucc", "/uninstallsucc" and "/ShowDeskTop"
// that is present, in that order; Normal without any.
LaunchMode GetLaunchMode(const std::wstring& commandLine);

// Whether a start with this command line counts as a run: a line naming the
// installer's switch or the show-desktop action is no run of the game, whichever
// mode it then takes (so "/ShowDeskTop /uninstallsucc" is not counted either).
bool IsCountedRun(const std::wstring& commandLine);

// Started by the installer after installation: install report, then exit.
bool IsSetupSuccMode(const std::wstring& commandLine);
// Started by the uninstaller: uninstall report, then exit.
bool IsUninstallSuccMode(const std::wstring& commandLine);
// The show-desktop action: toggle the desktop, then exit.
bool IsShowDesktopMode(const std::wstring& commandLine);
// Started with Windows (only reported by the statistics).
bool IsAutorunMode(const std::wstring& commandLine);

// Minimises every window to show the desktop, or restores them when the desktop is
// already shown. Nothing happens when the shell's automation object is missing.
void ToggleDesktop();
