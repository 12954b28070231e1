// Writes a parsed resource script as a C++ source file that defines the
// program's embedded resource table.
#pragma once

#include "rc_script.h"

#include <string>

// `folder` is where the script's file names are relative to. Throws
// std::runtime_error for an unreadable or malformed file.
std::string WriteResourceTable(const RcScript& script, const std::string& folder);
