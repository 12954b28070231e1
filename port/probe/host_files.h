// Where the platform layer reads what Linux knows of the machine. Absolute paths
// such as "/sys/class/net" are taken under $TH_HOST_ROOT when it is set (tests point
// it at a prepared tree, so that nothing depends on the machine they run on), else
// under "/".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace port {

std::string HostPath(const std::string& path);

// The file's first line without its line end and without blanks around it;
// nullopt when it cannot be read. ReadFirstLine takes a path that is already
// under the root (such as one ResolveHostPath gave).
std::optional<std::string> ReadHostLine(const std::string& path);
std::optional<std::string> ReadFirstLine(const std::string& fullPath);
// At most `limit` bytes of the file; nullopt when it cannot be read.
std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit);
// Entry names of the folder (without "." and ".."), sorted; empty when unreadable.
std::vector<std::string> ListHostFolder(const std::string& path);
// The path under the root with every link resolved; empty when it does not exist.
std::string ResolveHostPath(const std::string& path);

}  // namespace port
