// Files for the pool's tests, through the same platform calls the client makes,
// so the paths are Windows paths on both lanes.
#pragma once

#include <string>

// A new empty folder under the temp folder; its path ends in "\".
std::wstring NewTempFolder();
bool FileExists(const std::wstring& path);
// The whole file; false when it cannot be opened.
bool ReadWholeFile(const std::wstring& path, std::string* content);
bool WriteWholeFile(const std::wstring& path, const std::string& content);
// True when `body` is the portal's generated pattern from its first byte.
bool IsPortalPattern(const std::string& body);
