// Creating a folder together with the missing folders above it.
#pragma once

#include <sys/types.h>

#include <string>

namespace port {

// True when the absolute Unix `path` is a folder afterwards.
bool MakeFolderChain(const std::string& path, mode_t mode);

}  // namespace port
