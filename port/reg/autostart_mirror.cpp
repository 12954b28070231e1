#include "reg/autostart_mirror.h"

#include <port/registry.h>

#include "reg/config_home.h"
#include "sys/atomic_file.h"
#include "sys/command_line_split.h"
#include "sys/folder_chain.h"
#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <cstdio>
#include <cstring>

namespace port {
namespace {

// A Run value's text: the wide characters up to the first terminator.
std::wstring CommandText(const RegistryValue& value) {
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

// One argument of an Exec line: quoted when it holds a character the desktop's
// launcher would read as syntax, with the four that stay special inside quotes
// escaped by a backslash.
std::string ExecArgument(const std::string& argument) {
    const char* const reserved = " \t\n\"'\\><~|&;$*?#()`";
    if (!argument.empty() && argument.find_first_of(reserved) == std::string::npos) return argument;
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The Exec value as the entry file stores it: "%" stands for field codes, and the
// file's own string escapes apply on top of the quoting (a backslash is doubled
// once more, a line break written as \n).
std::string ExecValue(const std::string& line) {
    std::string value;
    for (const char c : line) {
        if (c == '%') {
            value += "%%";
        } else if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else if (c != '\r') {
            value += c;
        }
    }
    return value;
}

// An entry's Name and file name come from the value name; neither may break a
// line or, for the file, leave the folder.
std::string SafeName(const std::wstring& name, bool forFile) {
    std::string safe;
    for (const char c : Utf8FromWide(name)) {
        const bool bad = c == '\n' || c == '\r' || (forFile && (c == '/' || c == '\0'));
        safe += bad ? '_' : c;
    }
    if (forFile && (safe.empty() || safe == "." || safe == "..")) safe = "_" + safe;
    return safe;
}

}  // namespace

std::string AutostartEntry(const std::wstring& name, const std::wstring& command) {
    const std::vector<std::wstring> arguments = SplitCommandLine(command);
    if (arguments.empty()) return std::string();
    const std::string program = UnixPathFromWindows(arguments.front());
    if (program.empty() || program.front() != '/') return std::string();
    std::string line = ExecArgument(program);
    for (std::size_t i = 1; i < arguments.size(); ++i)
        line += " " + ExecArgument(Utf8FromWide(arguments[i]));
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           SafeName(name, false) +
           "\n"
           "Exec=" +
           ExecValue(line) +
           "\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartFile(const std::wstring& name) {
    const std::string config = ConfigHome();
    if (config.empty()) return config;
    return config + "/autostart/" + SafeName(name, true) + ".desktop";
}

void MirrorRunEntry(const std::wstring& name, const RegistryValue* value) {
    const std::string file = AutostartFile(name);
    if (file.empty()) return;
    const bool isCommand = value != nullptr && value->type == REG_SZ;
    const std::string entry = isCommand ? AutostartEntry(name, CommandText(*value)) : "";
    // A deleted value, or one that names nothing Linux can start, has no entry.
    if (entry.empty()) {
        std::remove(file.c_str());
        return;
    }
    if (!MakeFolderChain(file.substr(0, file.rfind('/')), 0700)) return;
    UpdateFile(file, 0644, [&entry](std::string& bytes) {
        bytes = entry;
        return true;
    });
}

}  // namespace port
