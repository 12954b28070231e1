// Files a page offers that the view cannot show (archives, documents): the
// engine's download API saves them into the user's download folder and the
// desktop announces each when it is done. Windows programs are never saved.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

// The user's XDG download folder, else ~/Downloads; empty without a home.
std::string DownloadFolder();

// Whether a file of that name is never saved: a Windows program (".exe").
bool IsRefusedDownload(const std::string& name);

// The path to save an offered file under in `folder`: only the last part of
// the offered name, never hidden, with " (1)", " (2)", ... before the extension
// while the name is taken. Empty when the name is refused.
std::string DownloadTarget(const std::string& folder, const std::string& offered);

// Saves a download the engine started, and announces it when it is done or failed.
void FollowDownload(WebKitDownload* download);
