// The one completion handler of every request the application object queues: it
// dispatches on the request's tag. It also holds the self-update's two steps: the
// evaluation of the version file and the hand-over to the installer.
#pragma once

#include "net/request_tags.h"

#include <string>

class CGlobalModule;
struct DownloadTask;

// Runs on a worker thread for every finished request. An install or uninstall
// report ends its run, whatever its result, by closing the login window; a
// downloaded version file is evaluated and a downloaded installer started.
void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task);

// Reads the version file at `path` once and removes it. When it is a verified,
// unexpired manifest of a version above this client and above the last one
// handed over, this client is in its range and no game is open, tells the user,
// hides the login screen and queues the signed installer's download, bounded to
// its signed size; otherwise does nothing.
void CheckVersionFile(CGlobalModule* module, const std::wstring& path);

// Starts a checked private copy of the installer at `path` when it is the one the
// manifest signed, records the verified version handed over and closes the
// client. The download itself is removed; any failure records nothing and shows
// the login screen again.
void StartUpgrader(CGlobalModule* module, const std::wstring& path);
