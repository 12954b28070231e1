// Where the application core's tests keep their files, and the settings file they
// start from.
#pragma once

#include <string>

// A fresh folder under the temp folder (ending in "\"), created on call.
std::wstring MakeTestFolder(const std::wstring& name);

// Deletes the settings file so that a test starts from no settings at all.
void RemoveSettingsFile();

// Points every host of the deployment at a closed port on loopback, so that requests
// the client queues end at once and never leave the machine.
void UseUnreachableHosts();

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// Writes `bytes` to a new file at `path`.
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
