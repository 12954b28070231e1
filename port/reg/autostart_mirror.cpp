#include "reg/autostart_mirror.h"

#include <port/registry.h>

#include "reg/config_home.h"
#include "sys/atomic_file.h"
#include "sys/command_line_split.h"
#include "sys/folder_chain.h"
#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <cctype>
#include <cstdio>
#include <fstream>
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

// A string value as the entry file stores it: backslashes doubled, a line
// break written as \n.
std::string StringValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else if (c != '\r') {
            value += c;
        }
    }
    return value;
}

// The Exec value: "%" stands for field codes, and the file's own string escapes
// apply on top of the quoting (a backslash is doubled once more).
std::string ExecValue(const std::string& line) {
    std::string codes;
    for (const char c : line) codes += c == '%' ? std::string("%%") : std::string(1, c);
    return StringValue(codes);
}

// The icon the desktop shows beside the entry: the theme icon named after the
// program, as its package installs it ("/usr/games/tovrahavlen" -> tovrahavlen).
std::string IconName(const std::string& program) {
    std::string name = program.substr(program.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return StringValue(name);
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
           // The session skips the entry once the program is gone.
           "TryExec=" +
           StringValue(program) +
           "\n"
           "Icon=" +
           IconName(program) +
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

namespace port {

bool AutostartEntryWithdrawn(const std::wstring& name, const RegistryValue& value) {
    if (value.type != REG_SZ || AutostartEntry(name, CommandText(value)).empty()) return false;
    const std::string file = AutostartFile(name);
    if (file.empty()) return false;
    std::ifstream in(file);
    if (!in) return true;
    // Only the keys of the entry's own group count; blanks around "=" are allowed.
    bool inEntry = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inEntry || equals == std::string::npos) continue;
        const auto trimmed = [](std::string text) {
            const size_t first = text.find_first_not_of(" \t");
            const size_t last = text.find_last_not_of(" \t");
            return first == std::string::npos ? std::string()
                                              : text.substr(first, last - first + 1);
        };
        const std::string key = trimmed(line.substr(0, equals));
        const std::string setting = trimmed(line.substr(equals + 1));
        if (key == "Hidden" && setting == "true") return true;
        if (key == "X-GNOME-Autostart-enabled" && setting == "false") return true;
    }
    return false;
}

}  // namespace port
