// What a resource script says, in the subset this project writes: files named
// by a type (PNG, BITMAP, ICON, RCDATA), menus and a string table, with ids as
// numbers or as names that `#define` gave a number, in the script or in a header
// it `#include`s (the header the code shares).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FileResource {
    int id;
    std::string type;  // upper case: "PNG", "BITMAP", "ICON", "RCDATA"
    std::string path;  // as written, relative to the script's folder
};

struct MenuItem {
    int depth;  // 0 for the items of the menu bar
    bool popup;
    bool separator;
    int command;
    std::u32string text;
};

struct MenuResource {
    int id;
    std::vector<MenuItem> items;  // depth-first, a popup before its items
};

struct StringResource {
    int id;
    std::u32string text;
};

struct RcScript {
    std::vector<FileResource> files;
    std::vector<MenuResource> menus;
    std::vector<StringResource> strings;
};

// The text of the file an `#include "name"` names; throws when it cannot be read.
using IncludeReader = std::function<std::string(const std::string& name)>;

// Throws std::runtime_error naming the line of the first thing it does not understand.
RcScript ParseRcScript(const std::string& text, const IncludeReader& readInclude);
