// The three INI helpers through which every part of the client reads and writes
// settings. An empty file argument means the settings file "Havlen.ini"; when there
// is no data folder, reads give their defaults and writes are dropped. Values are
// read at the moment they are asked for: nothing is cached.
#pragma once

#include <string>

// A file of any size is read (in one pass per value). A path that names a FIFO, a
// device or a folder reads as no file, is never written through, and is reported
// once on stderr.

// The value, or the default when the key is missing; at most 259 characters.
std::wstring IniReadString(std::wstring section, std::wstring key, std::wstring defaultValue,
                           std::wstring file = std::wstring());

// Writes the value, without its CR and LF characters; failures are not reported. A new file starts
// as UTF-16 so that Chinese values survive on every Windows code page.
void IniWriteString(std::wstring section, std::wstring key, std::wstring value,
                    std::wstring file = std::wstring());

// The value read as an integer by the system's rules, or the default when missing.
int IniReadInt(std::wstring section, std::wstring key, int defaultValue,
               std::wstring file = std::wstring());
