// MultiByteToWideChar and WideCharToMultiByte with the Windows rules for lengths,
// buffers, flags and invalid input.
#include <port/codepage.h>
#include <port/errors.h>

#include "sys/code_page.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr UINT kOemCodePage = 1;
constexpr UINT kAnsiCodePage = 936;

// The iconv name of a code page, or null when it is not one we have.
const char* CharsetOf(UINT codePage) {
    if (codePage == CP_ACP || codePage == kOemCodePage || codePage == kAnsiCodePage) {
        return port::kAnsiCharset;
    }
    return codePage == CP_UTF8 ? "UTF-8" : nullptr;
}

int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Copies the result out as Windows does: the size alone for an empty buffer,
// a failure when it does not fit.
template <typename Char>
int Deliver(const std::basic_string<Char>& result, Char* out, int outLength) {
    const auto size = static_cast<int>(result.size());
    if (outLength == 0) return size;
    if (size > outLength) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(out, result.data(), result.size() * sizeof(Char));
    return size;
}

}  // namespace

UINT GetACP() {
    return kAnsiCodePage;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out,
                        int outLength) {
    const char* charset = CharsetOf(codePage);
    if (charset == nullptr || text == nullptr || length == 0 || length < -1 || outLength < 0 ||
        (out == nullptr && outLength != 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0x0F;
    if ((flags & ~allowed) != 0) return Fail(ERROR_INVALID_FLAGS);
    // -1: the text up to and including its terminator.
    const size_t bytes = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    std::wstring result;
    if (!port::DecodeText(charset, text, bytes, result) && (flags & MB_ERR_INVALID_CHARS) != 0) {
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    return Deliver(result, out, outLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out,
                        int outLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    const char* charset = CharsetOf(codePage);
    if (charset == nullptr || text == nullptr || length == 0 || length < -1 || outLength < 0 ||
        (out == nullptr && outLength != 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const bool utf8 = codePage == CP_UTF8;
    // UTF-8 can encode everything: it takes no default character.
    if (utf8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const DWORD allowed = utf8 ? WC_ERR_INVALID_CHARS : 0x0670;
    if ((flags & ~allowed) != 0) return Fail(ERROR_INVALID_FLAGS);
    const size_t count = length == -1 ? std::wcslen(text) + 1 : static_cast<size_t>(length);
    std::string fallback = utf8 ? "\xEF\xBF\xBD" : "?";
    if (defaultChar != nullptr) fallback.assign(defaultChar, strnlen(defaultChar, 2));
    std::string result;
    const bool clean = port::EncodeText(charset, text, count, fallback, result);
    if (!clean && (flags & WC_ERR_INVALID_CHARS) != 0) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    if (usedDefaultChar != nullptr) *usedDefaultChar = clean ? FALSE : TRUE;
    return Deliver(result, out, outLength);
}
