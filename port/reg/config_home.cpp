/*
 * Returns $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config when HOME is absolute;
 * relative values count as unset.
 */
#include "reg/config_home.h"

#include <cstdlib>

namespace port {

std::string ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

}  // namespace port
