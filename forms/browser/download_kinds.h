// Which files a page may leave in the player's download folder: archives and
// PDF documents, judged by the name's extension and by what the desktop's MIME
// database makes of the name, and never anything a platform would run or launch.
#pragma once

#include <string>

// Whether a file saved under `name` (already cleaned) and sent with the server's
// `serverType` (may be empty) is a kind the player may be given.
bool IsAllowedDownload(const std::string& name, const std::string& serverType);

// The offered name as it may be saved: only its last part, valid UTF-8, without
// control or Unicode format characters (the marks that turn text around), never
// hidden; "download" when nothing is left.
std::string CleanDownloadName(const std::string& offered);
