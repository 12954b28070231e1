// The private-profile calls over IniDocument: reads parse the file as it is now,
// writes replace it atomically under the writers' lock.
#include <port/errors.h>
#include <port/profile.h>

#include "profile/ini_document.h"
#include "sys/atomic_file.h"
#include "sys/path_map.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

namespace {

// A missing or unreadable file, or one that is not a regular file, reads as an
// empty one; `error` says which.
port::IniDocument Load(LPCWSTR fileName, DWORD& error) {
    std::string bytes;
    const std::string path =
        fileName != nullptr ? port::UnixPathFromWindows(fileName) : std::string();
    error = path.empty() ? ERROR_FILE_NOT_FOUND : port::ReadRegularFile(path, bytes);
    if (error != ERROR_SUCCESS) bytes.clear();
    return port::IniDocument(std::move(bytes));
}

// A value: truncated to the buffer and terminated; the count excludes the terminator.
DWORD CopyValue(const std::wstring& value, LPWSTR out, DWORD size) {
    if (size == 0) return 0;
    const size_t copied = value.size() < size ? value.size() : size - 1;
    std::wmemcpy(out, value.data(), copied);
    out[copied] = L'\0';
    return static_cast<DWORD>(copied);
}

// A list of names, each terminated, with one more terminator at the end. When it
// does not fit, the last name that fits is cut and the count is the size minus two.
DWORD CopyList(const std::vector<std::wstring>& names, LPWSTR out, DWORD size) {
    if (size == 0) return 0;
    std::wstring list;
    for (const std::wstring& name : names) list += name + L'\0';
    if (list.size() + 1 <= size) {
        std::wmemcpy(out, list.data(), list.size());
        out[list.size()] = L'\0';
        return static_cast<DWORD>(list.size());
    }
    if (size == 1) {
        out[0] = L'\0';
        return 0;
    }
    std::wmemcpy(out, list.data(), size - 2);
    out[size - 2] = L'\0';
    out[size - 1] = L'\0';
    return size - 2;
}

// Blanks, a sign, then digits: decimal, or hexadecimal, octal or binary after a
// lower-case "0x", "0o" or "0b". Whatever follows the digits does not count; the
// value wraps around at 32 bits.
UINT ParseProfileInt(const wchar_t* p) {
    while (std::iswspace(*p)) ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    UINT base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'o' || p[1] == L'b')) {
        base = p[1] == L'x' ? 16 : p[1] == L'o' ? 8 : 2;
        p += 2;
    }
    UINT value = 0;
    for (;; ++p) {
        const wchar_t c = static_cast<wchar_t>(std::towlower(*p));
        const UINT digit = c >= L'0' && c <= L'9'   ? static_cast<UINT>(c - L'0')
                           : c >= L'a' && c <= L'f' ? static_cast<UINT>(c - L'a' + 10)
                                                    : base;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

std::wstring DefaultText(LPCWSTR defaultText) {
    // Windows drops trailing blanks of the default.
    std::wstring text = defaultText != nullptr ? defaultText : L"";
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultText,
                               LPWSTR returnedString, DWORD size, LPCWSTR fileName) {
    if (returnedString == nullptr) return 0;
    DWORD error = ERROR_SUCCESS;
    const port::IniDocument document = Load(fileName, error);
    // What the reader could not read: missing, or not a file at all.
    SetLastError(error == ERROR_BAD_FILE_TYPE ? error
                 : error == ERROR_SUCCESS     ? ERROR_SUCCESS
                                              : ERROR_FILE_NOT_FOUND);
    if (appName == nullptr) return CopyList(document.SectionNames(), returnedString, size);
    if (keyName == nullptr) return CopyList(document.KeyNames(appName), returnedString, size);
    const auto value = document.Value(appName, keyName);
    return CopyValue(value ? *value : DefaultText(defaultText), returnedString, size);
}

UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName) {
    WCHAR text[64];
    if (GetPrivateProfileStringW(appName, keyName, L"", text, 64, fileName) == 0) {
        return static_cast<UINT>(defaultValue);
    }
    return ParseProfileInt(text);
}

BOOL WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR text, LPCWSTR fileName) {
    const std::string path =
        fileName != nullptr ? port::UnixPathFromWindows(fileName) : std::string();
    if (appName == nullptr || path.empty()) {
        SetLastError(path.empty() && fileName != nullptr ? ERROR_PATH_NOT_FOUND
                                                         : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool refused = false;
    const DWORD error = port::UpdateFile(path, 0666, [&](std::string& bytes) {
        port::IniDocument document(std::move(bytes));
        using Edit = port::IniDocument::Edit;
        const Edit edit = keyName == nullptr ? document.DeleteSection(appName)
                          : text == nullptr  ? document.DeleteKey(appName, keyName)
                                             : document.SetValue(appName, keyName, text);
        refused = edit == Edit::kRefused;
        if (edit == Edit::kChanged) bytes = document.Bytes();
        return edit == Edit::kChanged;
    });
    if (error == ERROR_SUCCESS && refused) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return FALSE;
    }
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}
