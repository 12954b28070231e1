// The one completion handler of every request the application object queues: it
// dispatches on the request's tag. It also holds the self-update's steps: the
// evaluation of the version file on a worker, and on the user-interface thread,
// which owns every window, the offer and the hand-over to the installer.
#pragma once

#include "net/request_tags.h"

#include <string>

class CGlobalModule;
struct DownloadTask;

// Runs on a worker thread for every finished request. An install or uninstall
// report ends its run, whatever its result, by closing the login window; a
// downloaded version file is evaluated; the installer's end is posted to the
// user-interface thread.
void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task);

// Worker thread: the installer's download has come to `percent`; a new
// percentage is posted to the user-interface thread.
void OnInstallerProgress(CGlobalModule* module, int percent);

// Worker thread: reads the version file at `path` once and removes it. When it is
// a verified, unexpired manifest of a version above this client and above the
// last one installed (for the package's edition: the last one named), was
// never rolled back here, and this client is in its range, keeps the manifest and
// posts its offer to the login window; otherwise does nothing.
void CheckVersionFile(CGlobalModule* module, const std::wstring& path);

// User-interface thread. The package's edition names the kept version in a
// notice. The installer's edition, unless a game is open, tells the user of it;
// unless a game was entered while the prompt was open, hides the login screen,
// queues the signed installer's download, bounded to its signed size, and shows
// its progress.
void OfferUpdate(CGlobalModule* module);

// User-interface thread: a notice that does not block, naming `version` and the
// package to update, remembered in the settings so that it is shown once.
void ShowPackageNotice(CGlobalModule* module, const std::wstring& version);

// User-interface thread: the player cancelled the download; it is stopped and
// the login screen comes back.
void CancelUpdate(CGlobalModule* module);

// User-interface thread: the installer's download ended. Unless it was cancelled,
// an incomplete one brings the login screen back; a complete one is started
// unless a game opened meanwhile, which keeps running and the download is dropped.
void OnInstallerDownloaded(CGlobalModule* module, bool complete);

// User-interface thread: starts a checked private copy of the installer at
// `path` when it is the one the manifest signed and closes the client; the
// installer records the version once its files are in place. The download itself is removed; any
// failure records nothing and brings the login screen back with the reason.
void StartUpgrader(CGlobalModule* module, const std::wstring& path);
