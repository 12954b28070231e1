// CreateFileW and the calls on its handles.
#include <port/errors.h>
#include <port/files.h>

#include "probe/device_open.h"
#include "sys/errno_map.h"
#include "sys/file_share.h"
#include "sys/handle_table.h"
#include "sys/path_map.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace port {
namespace {

class File : public KernelObject {
public:
    explicit File(int fd) : fd_(fd) {}
    ~File() override { close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }
    ShareReservation& share() { return share_; }

private:
    int fd_;
    ShareReservation share_;
};

int OpenFlags(DWORD access, DWORD disposition) {
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
    if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) flags |= O_CREAT;
    return flags;
}

// A name ending in ".exe", ".com", ".bat" or ".cmd", in any case.
bool HasProgramName(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.') return false;
    std::string extension;
    for (size_t i = path.size() - 3; i < path.size(); ++i) {
        const char c = path[i];
        extension += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension == "exe" || extension == "com" || extension == "bat" || extension == "cmd";
}

// A folder anyone may write in, where only owners may remove names (/tmp): a
// link there may have been planted by another user under a name this user
// writes, so none is followed there.
bool InSharedFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info {};
    return stat(parent.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0 &&
           (info.st_mode & S_IWOTH) != 0;
}

std::shared_ptr<File> FileOf(HANDLE handle) {
    auto file = LookupHandleAs<File>(handle);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

}  // namespace
}  // namespace port

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
    if (fileName == nullptr || creationDisposition < CREATE_NEW ||
        creationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (port::IsDeviceName(fileName)) {
        return port::OpenDevice(fileName, desiredAccess, creationDisposition);
    }
    const std::string path = port::UnixPathFromWindows(fileName);
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const bool shared = port::InSharedFolder(path);
    struct stat before {};
    const bool existed = (shared ? lstat(path.c_str(), &before) : stat(path.c_str(), &before)) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Truncation waits until the share check has passed. Windows starts any file
    // with a program's name: a new one here gets the right to be run as well.
    const mode_t mode = port::HasProgramName(path) ? 0777 : 0666;
    const bool noLinks = shared || (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    const int fd = open(
        path.c_str(),
        port::OpenFlags(desiredAccess, creationDisposition) | (noLinks ? O_NOFOLLOW : 0), mode);
    if (fd < 0) {
        const int error = errno;
        SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : port::ErrorFromErrno(error, path));
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_shared<port::File>(fd);
    if (!file->share().Acquire(path, desiredAccess, shareMode)) return INVALID_HANDLE_VALUE;
    const bool truncate =
        creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
    // A handle without write access still truncates, as Windows does for CREATE_ALWAYS.
    // Only a plain file has a length to cut: a device or a pipe is opened as it is.
    if (truncate && existed && S_ISREG(before.st_mode) && ftruncate(fd, 0) != 0 &&
        ::truncate(path.c_str(), 0) != 0) {
        port::FailWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(
        existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)
            ? ERROR_ALREADY_EXISTS
            : ERROR_SUCCESS);
    return port::AddHandle(std::move(file));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD bytesRead, LPVOID) {
    const auto file = port::FileOf(handle);
    if (!file) return FALSE;
    DWORD done = 0;
    while (done < toRead) {
        const ssize_t n = read(file->fd(), static_cast<char*>(buffer) + done, toRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A handle opened without read access.
            SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : port::ErrorFromErrno(errno));
            return FALSE;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (bytesRead != nullptr) *bytesRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD bytesWritten, LPVOID) {
    const auto file = port::FileOf(handle);
    if (!file) return FALSE;
    DWORD done = 0;
    while (done < toWrite) {
        const ssize_t n =
            write(file->fd(), static_cast<const char*>(buffer) + done, toWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : port::ErrorFromErrno(errno));
            if (bytesWritten != nullptr) *bytesWritten = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (bytesWritten != nullptr) *bytesWritten = done;
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD fileSizeHigh) {
    const auto file = port::FileOf(handle);
    struct stat status {};
    if (!file || fstat(file->fd(), &status) != 0) {
        if (file) port::FailWithErrno();
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<ULONGLONG>(status.st_size);
    if (fileSizeHigh != nullptr) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}
