#include "forms/browser/download_kinds.h"

#include <gio/gio.h>

namespace {

struct Kind {
    const char* extension;  // lower case
    const char* type;       // what the MIME database must make of such a name
};

constexpr Kind kAllowedKinds[] = {
    {".zip", "application/zip"},
    {".7z", "application/x-7z-compressed"},
    {".rar", "application/vnd.rar"},
    {".tar", "application/x-tar"},
    {".tar.gz", "application/x-compressed-tar"},
    {".tgz", "application/x-compressed-tar"},
    {".tar.xz", "application/x-xz-compressed-tar"},
    {".gz", "application/gzip"},
    {".pdf", "application/pdf"},
};

// Types servers send for bytes they do not describe: the name decides alone.
bool IsUndescribed(const std::string& type) {
    return type.empty() || type == "application/octet-stream" || type == "binary/octet-stream" ||
           type == "application/force-download" || type == "application/x-download";
}

bool IsAllowedType(const std::string& type) {
    gchar* content = g_content_type_from_mime_type(type.c_str());
    if (content == nullptr) return false;
    bool allowed = !g_content_type_can_be_executable(content);
    if (allowed) {
        allowed = false;
        for (const Kind& kind : kAllowedKinds) allowed |= g_content_type_is_a(content, kind.type);
    }
    g_free(content);
    return allowed;
}

bool EndsWithLower(const std::string& name, const char* extension) {
    const std::string end(extension);
    if (name.size() <= end.size()) return false;
    gchar* tail = g_ascii_strdown(name.c_str() + name.size() - end.size(), -1);
    const bool same = end == tail;
    g_free(tail);
    return same;
}

}  // namespace

bool IsAllowedDownload(const std::string& name, const std::string& serverType) {
    bool named = false;
    for (const Kind& kind : kAllowedKinds) named |= EndsWithLower(name, kind.extension);
    if (!named) return false;
    // What the desktop would take the saved file for, by its whole name.
    gchar* guessed = g_content_type_guess(name.c_str(), nullptr, 0, nullptr);
    gchar* guessedType = guessed != nullptr ? g_content_type_get_mime_type(guessed) : nullptr;
    const bool byName = guessedType != nullptr && IsAllowedType(guessedType);
    g_free(guessedType);
    g_free(guessed);
    if (!byName) return false;
    const std::string type = serverType.substr(0, serverType.find(';'));
    return IsUndescribed(type) || IsAllowedType(type);
}

std::string CleanDownloadName(const std::string& offered) {
    // Only the last part of the name counts, whichever separator the server used.
    gchar* valid = g_utf8_make_valid(offered.c_str(), static_cast<gssize>(offered.size()));
    const std::string whole(valid);
    g_free(valid);
    const std::string last = whole.substr(whole.find_last_of("/\\") + 1);
    std::string clean;
    for (const char* p = last.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        // Format characters (U+202E and its kin) would show the name other than it is.
        if (g_unichar_type(c) == G_UNICODE_FORMAT) continue;
        if (g_unichar_iscntrl(c)) {
            clean += '_';
            continue;
        }
        clean.append(p, g_utf8_next_char(p) - p);
    }
    while (!clean.empty() && (clean.front() == '.' || clean.front() == ' ')) clean.erase(0, 1);
    while (!clean.empty() && (clean.back() == '.' || clean.back() == ' ')) clean.pop_back();
    return clean.empty() ? std::string("download") : clean;
}
