// Files a page offers that the view cannot show (archives, documents): the
// engine's download API saves them into the user's download folder and the
// desktop announces each when it is done. Only files the engine approved (the
// page itself offered them after the player's click) of the allowed kinds, up
// to a size, are saved.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

// The user's XDG download folder, else ~/Downloads; empty without a home.
std::string DownloadFolder();

// The largest file a page may save.
constexpr guint64 kMaxDownloadBytes = 256u << 20;

// The path to save an offered file under in `folder`: the cleaned name (see
// CleanDownloadName), with " (1)", " (2)", ... before the extension while the
// name is taken. Empty when the kind is not allowed (`serverType` as sent).
std::string DownloadTarget(const std::string& folder, const std::string& offered,
                           const std::string& serverType = std::string());

// The engine's word that the file at `uri` is one the player asked for; it holds
// for the next download of that address. A download without it is cancelled.
void ApproveDownload(const std::string& uri);

// Saves a download the engine started, and announces it when it is done or failed.
void FollowDownload(WebKitDownload* download);
