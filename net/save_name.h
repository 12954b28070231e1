// Where a download is saved when its task names a folder.
#pragma once

#include <string>

// The file name a URL gives: without its query and fragment (from the first "?"
// or "#"), what follows the last "/". Empty when that is no safe name inside a
// folder: empty, ending in a dot or a blank, containing "..", a path separator, a
// drive colon, a character Windows does not allow in names or a control
// character, or a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, also with an
// extension).
std::wstring FileNameFromUrl(const std::wstring& url);

// The save path of one attempt: `savePath` itself for a plain file; with
// `appendUrlName` the folder plus the URL's file name; with `uniquePrefix` the
// folder plus `guid`, "_" and the URL's file name. Empty when the URL gives no safe
// name.
std::wstring ComposeSavePath(const std::wstring& savePath, const std::wstring& url,
                             bool appendUrlName, bool uniquePrefix, const std::wstring& guid);
