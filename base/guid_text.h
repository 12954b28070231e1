// GUID text for the installation identity and for unique download file names.
#pragma once

#include <string>

// A new GUID as 36 upper-case hexadecimal characters in groups of 8-4-4-4-12, without
// braces. If no GUID can be created, the text of the last one made in this process
// (empty if none was). Safe to call from any thread.
std::wstring CreateGuidString();
