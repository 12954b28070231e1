/*
 * Reads, checks and writes the update manifest, an INI-like text whose "[version]" section carries
 * seven keys. ReadVersionFile splits the bytes into string fields. CheckManifestForm parses the
 * six signed fields and the signature into ManifestValues, and CanonicalManifestText builds from
 * the six signed fields the text the signature covers. FormatVersionFile writes all seven back as
 * a section. The kKeys table ties each key name to its ManifestFields member, and its order fixes
 * the canonical text.
 */
#include "net/update/manifest_text.h"

#include <cstdio>

namespace {

// This line starts every canonical text, so changing it changes the signed bytes.
constexpr char kFormatLine[] = "tovrahavlen update manifest 1\n";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed. Line breaks are already split off by the reader.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold, so "SHA256" matches "sha256".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    const char l = Lower(c);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// The length must be exact: 32 bytes need 64 digits, and 63 or 65 digits fail.
bool HexBytes(std::string_view text, unsigned char* bytes, std::size_t size) {
    if (text.size() != 2 * size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

bool PrintableAscii(std::string_view text) {
    for (const char c : text) {
        // Bytes from 0x80 up fail whether char is signed (they are negative) or not (above 0x7E).
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool ParseSize(std::string_view text, std::uint64_t* size) {
    constexpr std::uint64_t kLargest = std::uint64_t{1} << 53;
    // 1 to 16 digits with no leading zero, so the value stays below 10^16 and cannot overflow. It
    // must also be at most 2^53, which is 9007199254740992.
    if (text.empty() || text.size() > 16 || (text.size() > 1 && text[0] == '0')) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > kLargest) return false;
    *size = value;
    return true;
}

// The colon and brackets let a host carry a port or a bracketed address.
bool HostChar(char c) {
    return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z') || c == '.' || c == '-' || c == '_' ||
           c == ':' || c == '[' || c == ']';
}

bool IsInstallerAddress(std::string_view url) {
    if (url.empty() || !PrintableAscii(url) || url.find(' ') != std::string_view::npos)
        return false;
    if (url[0] == '/') return url.size() > 1 && url[1] != '/';
    std::string_view rest;
    if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else if (url.substr(0, 8) == "https://") {
        rest = url.substr(8);
    } else {
        return false;
    }
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (host.empty()) return false;
    for (const char c : host) {
        if (!HostChar(c)) return false;
    }
    return true;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are shifted to start in March, so the leap day ends a year, and 400-year eras of
    // 146097 days are counted. For the first day of 1970: y = 1969, era = 4, yoe = 369, doy = 306
    // and doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Bounds are not checked here. ParseUtcTime checks the length of 20 before calling it.
bool Digits(std::string_view text, std::size_t at, std::size_t count, unsigned* value) {
    *value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) return false;
        *value = *value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

// A pointer to a member lets one loop read or write any field by its index in kKeys.
struct Key {
    const char* name;
    std::string ManifestFields::*field;
};

// The first six entries are the signed keys in canonical order. The signature comes last and is
// not part of the signed text.
constexpr Key kKeys[] = {
    {"currentversion", &ManifestFields::currentVersion},
    {"upgraderange", &ManifestFields::upgradeRange},
    {"size", &ManifestFields::size},
    {"sha256", &ManifestFields::sha256},
    {"expires", &ManifestFields::expires},
    {"url", &ManifestFields::url},
    {"signature", &ManifestFields::signature},
};
// The signed ones, in the order of the canonical text.
constexpr std::size_t kSignedKeys = 6;

}  // namespace

ManifestTextFault ReadVersionFile(std::string_view bytes, ManifestFields* fields) {
    *fields = ManifestFields{};
    // The size limit is checked before any parsing.
    if (bytes.size() > kVersionFileMaxBytes) return ManifestTextFault::TooLarge;
    // A UTF-8 byte order mark is dropped.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    bool inSection = false;
    bool sawSection = false;
    bool seen[sizeof(kKeys) / sizeof(kKeys[0])] = {};
    while (!bytes.empty()) {
        // Lines end at CR or LF. A CRLF pair leaves an empty line, which is skipped.
        std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trim(bytes.substr(0, end));
        // The last line has no terminator to drop.
        bytes.remove_prefix(end == bytes.size() ? end : end + 1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            // Only a "[version]" header (any case, blanks inside the brackets trimmed) turns the
            // section on. Any other header, or one without "]", turns it off. Keys in a second
            // "[version]" section still count as repeats.
            inSection = close != std::string_view::npos &&
                        SameName(Trim(line.substr(1, close - 1)), "version");
            sawSection = sawSection || inSection;
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines outside the section, or without "=", are ignored, and so are unknown key names.
        if (!inSection || equals == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // One pair of surrounding quotes is removed: a value of just two quotes becomes empty.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        for (std::size_t k = 0; k < sizeof(kKeys) / sizeof(kKeys[0]); ++k) {
            if (!SameName(name, kKeys[k].name)) continue;
            // A repeated key rejects the file instead of one value replacing the other.
            if (seen[k]) return ManifestTextFault::RepeatedKey;
            seen[k] = true;
            fields->*kKeys[k].field = std::string(value);
        }
    }
    if (!sawSection) return ManifestTextFault::NoSection;
    for (const Key& key : kKeys) {
        // An empty "upgraderange" means every client; every other field must say something.
        if (key.field != &ManifestFields::upgradeRange && (fields->*key.field).empty())
            return ManifestTextFault::MissingField;
    }
    return ManifestTextFault::None;
}

// Checks that the six signed fields are printable ASCII and present, then parses every field in
// order. The signature is checked only by HexBytes. On BadField, the values parsed before the
// failing field are already written.
ManifestTextFault CheckManifestForm(const ManifestFields& fields, ManifestValues* values) {
    for (std::size_t k = 0; k < kSignedKeys; ++k) {
        const std::string& value = fields.*kKeys[k].field;
        if (!PrintableAscii(value)) return ManifestTextFault::BadField;
        if (value.empty() && kKeys[k].field != &ManifestFields::upgradeRange)
            return ManifestTextFault::MissingField;
    }
    if (fields.signature.empty()) return ManifestTextFault::MissingField;
    const bool ok = ParseVersionText(fields.currentVersion, &values->version) &&
                    ParseSize(fields.size, &values->size) &&
                    HexBytes(fields.sha256, values->sha256, sizeof(values->sha256)) &&
                    ParseUtcTime(fields.expires, &values->expiresUnix) &&
                    IsInstallerAddress(fields.url) &&
                    HexBytes(fields.signature, values->signature, sizeof(values->signature));
    return ok ? ManifestTextFault::None : ManifestTextFault::BadField;
}

// The result is the format line, then "name=value\n" for the six signed keys: LF endings, no
// quotes, no signature.
std::string CanonicalManifestText(const ManifestFields& fields) {
    std::string text = kFormatLine;
    for (std::size_t k = 0; k < kSignedKeys; ++k) {
        text += kKeys[k].name;
        text += '=';
        text += fields.*kKeys[k].field;
        text += '\n';
    }
    return text;
}

// Values are written as they are, without quotes. ReadVersionFile gives back the same fields
// unless a value has leading or trailing blanks, a line break, or surrounding quotes.
std::string FormatVersionFile(const ManifestFields& fields) {
    std::string text = "[version]\r\n";
    for (const Key& key : kKeys) {
        text += key.name;
        text += '=';
        text += fields.*key.field;
        text += "\r\n";
    }
    return text;
}

// Accepts 1 to 8 dot-separated parts of 1 to 9 digits, so each part fits in 32 bits. "1..2" and
// "1." fail on an empty part.
bool ParseVersionText(std::string_view text, std::vector<std::uint32_t>* components) {
    components->clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 9 || components->size() == 8) return false;
        std::uint32_t value = 0;
        for (const char c : part) {
            if (!IsDigit(c)) return false;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        components->push_back(value);
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// Missing parts count as 0, so "1.2" equals "1.2.0". The result is -1, 0 or 1.
int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0;
        const std::uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool ParseUtcTime(std::string_view text, std::int64_t* unixSeconds) {
    // 2027-01-31T12:00:00Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return false;
    }
    unsigned year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month) || !Digits(text, 8, 2, &day) ||
        !Digits(text, 11, 2, &hour) || !Digits(text, 14, 2, &minute) ||
        !Digits(text, 17, 2, &second)) {
        return false;
    }
    static const unsigned kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February 29 is accepted only in leap years. A second of 60 fails, and years before 1970
    // fail, so the result is never negative.
    if (year < 1970 || month < 1 || month > 12 || day < 1 ||
        day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 ||
        second > 59) {
        return false;
    }
    *unixSeconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

std::string FormatUtcTime(std::int64_t unixSeconds) {
    // The inverse of DaysFromCivil.
    const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
    const std::int64_t secondsOfDay = unixSeconds - days * 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // These steps undo DaysFromCivil: the era, the year of the era, and the day of a year that
    // starts in March.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, and those months belong
    // to the next year.
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2);
    const unsigned second = static_cast<unsigned>(secondsOfDay);
    char text[64];
    // For any text ParseUtcTime accepts, this prints the same text back.
    std::snprintf(text, sizeof(text), "%04lld-%02u-%02uT%02u:%02u:%02uZ",
                  static_cast<long long>(year), month % 100, day % 100, second / 3600 % 100,
                  second % 3600 / 60, second % 60);
    return text;
}
