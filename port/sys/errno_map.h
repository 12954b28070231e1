// The Windows error code for a failed POSIX call.
#pragma once

#include <port/wintypes.h>

#include <string>

namespace port {

DWORD ErrorFromErrno(int error);

// As above, but a missing file is told apart from a missing folder on its way, as
// Windows does (ERROR_FILE_NOT_FOUND against ERROR_PATH_NOT_FOUND).
DWORD ErrorFromErrno(int error, const std::string& path);

// Sets the last error from errno and returns FALSE, for the BOOL calls.
BOOL FailWithErrno();

}  // namespace port
