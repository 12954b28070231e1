/*
 * Maps POSIX errno values to Windows error codes. The overload that takes a path checks the parent
 * folder, so it can tell a missing file from a missing path.
 */
#include "sys/errno_map.h"

#include <port/errors.h>

#include <sys/stat.h>

#include <cerrno>

namespace port {

DWORD ErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        default:
            // Any errno not listed above becomes ERROR_ACCESS_DENIED.
            return ERROR_ACCESS_DENIED;
    }
}

DWORD ErrorFromErrno(int error, const std::string& path) {
    // Only ENOENT needs the path to decide.
    if (error != ENOENT) return ErrorFromErrno(error);
    const size_t slash = path.find_last_of('/');
    // A bare name with no slash has no folder part to be missing, so the file itself is missing.
    if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
    struct stat folder {};
    // For "/a/b/c" the parent is "/a/b", and for "/x" it is "/". A parent that is absent or not a
    // folder means the path is missing.
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    const bool parentIsFolder = stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
    return parentIsFolder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

BOOL FailWithErrno() {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
}

}  // namespace port
