/*
 * Reads system files under the host root. Every reader except ReadFirstLine sends its path through
 * HostPath, and failures become nullopt or an empty result instead of errors.
 */
#include "probe/host_files.h"

#include <dirent.h>
#include <limits.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace port {

std::string HostPath(const std::string& path) {
    const char* root = std::getenv("TH_HOST_ROOT");
    if (root == nullptr || *root == '\0') return path;
    std::string rooted(root);
    while (!rooted.empty() && rooted.back() == '/') rooted.pop_back();
    return rooted + path;
}

std::optional<std::string> ReadHostLine(const std::string& path) {
    return ReadFirstLine(HostPath(path));
}

std::optional<std::string> ReadFirstLine(const std::string& fullPath) {
    std::ifstream in(fullPath);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    const auto first = line.find_first_not_of(" \t\r");
    // A line of blanks gives an empty string, which is distinct from the nullopt of a file that
    // could not be read.
    if (first == std::string::npos) return std::string();
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::optional<std::string> ReadHostFile(const std::string& path, std::size_t limit) {
    std::ifstream in(HostPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(limit, '\0');
    in.read(&data[0], static_cast<std::streamsize>(limit));
    // The string shrinks to the bytes actually read: a 100-byte file with a limit of 256 gives
    // 100.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

std::vector<std::string> ListHostFolder(const std::string& path) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(HostPath(path).c_str()), closedir);
    if (!folder) return names;
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Sorting makes the order, and so the numbering of disks and interfaces, independent of
    // readdir's order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ResolveHostPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(HostPath(path).c_str(), resolved) == nullptr) return std::string();
    return resolved;
}

}  // namespace port
