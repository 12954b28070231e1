/*
 * Gives the current process a token handle that answers one question, whether the effective user
 * is root, reported as TokenElevation. OpenProcessToken registers a fresh Token in the handle
 * table on each call. GetTokenInformation looks that handle up, accepts only the TokenElevation
 * class and fills the caller's buffer. The elevation flag is read once, when the token is made.
 */
#include <port/errors.h>
#include <port/process.h>
#include <port/sysinfo.h>

#include "sys/handle_table.h"

#include <unistd.h>

#include <memory>

namespace {

class Token : public port::KernelObject {
public:
    // Root is what an elevated administrator is on Windows.
    bool elevated = geteuid() == 0;
};

}  // namespace

BOOL OpenProcessToken(HANDLE process, DWORD, HANDLE* token) {
    if (process != GetCurrentProcess() || token == nullptr) {
        // A null out-pointer takes precedence over a foreign process handle, so when both are
        // wrong the error is ERROR_INVALID_PARAMETER.
        SetLastError(token == nullptr ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *token = port::AddHandle(std::make_shared<Token>());
    return TRUE;
}

BOOL GetTokenInformation(HANDLE handle, TOKEN_INFORMATION_CLASS informationClass,
                         LPVOID information, DWORD length, LPDWORD returnLength) {
    const auto token = port::LookupHandleAs<Token>(handle);
    if (!token) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (informationClass != TokenElevation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The needed size is reported before the buffer is checked, so a caller can pass a null
    // buffer, read the size, then call again.
    if (returnLength != nullptr) *returnLength = sizeof(TOKEN_ELEVATION);
    if (information == nullptr || length < sizeof(TOKEN_ELEVATION)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    static_cast<TOKEN_ELEVATION*>(information)->TokenIsElevated = token->elevated ? 1 : 0;
    return TRUE;
}
