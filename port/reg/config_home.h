// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config. Looked up
// at every call, so a test (or a second user) that points XDG_CONFIG_HOME
// elsewhere gets a folder of its own.
#pragma once

#include <string>

namespace port {

// Empty when neither XDG_CONFIG_HOME nor HOME is an absolute path.
std::string ConfigHome();

}  // namespace port
