/*
 * Reads regular files whole and updates files by replacement. UpdateFile opens the file (creating
 * it if needed), takes an exclusive lock, checks that the name still refers to the locked file,
 * clears temporaries left by killed writers, reads the bytes and lets the caller edit them;
 * Replace then writes a sibling temporary, sets its mode, syncs it and renames it over the name.
 * Every descriptor sits in a Descriptor, so each early return closes the file and drops its lock.
 */
#include "sys/atomic_file.h"

#include <port/errors.h>

#include "sys/errno_map.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace port {
namespace {

// Owns one descriptor and closes it on destruction; a negative value from a failed open is never
// closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens without waiting for a FIFO's writer or taking a terminal.
int OpenWithoutWaiting(const std::string& path, int flags, mode_t mode = 0) {
    return open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
}

bool ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    struct stat file {};
    // The reserve is only a hint from the current size; the loop reads to end of file, whatever
    // that turns out to be.
    if (fstat(fd, &file) == 0 && file.st_size > 0) bytes.reserve(static_cast<size_t>(file.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // An interrupted read is retried; only a real error or the end of file stops the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, so the loop cannot spin for ever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The temporary sibling a write fills before it takes the file's name.
constexpr char kTemporaryInfix[] = ".writing-";
constexpr size_t kTemporaryRandom = 6;  // mkostemp's "XXXXXX"

// Temporaries of writes killed before their rename. Only a writer holding the
// lock on the current file calls this, and every writer holds that lock from
// before it creates its temporary until after the rename: any temporary seen
// now belongs to a writer that is gone.
void RemoveStaleTemporaries(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryInfix;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        // Only names made of the file's name, the infix and exactly six more characters match, so
        // for "a.ini" it removes "a.ini.writing-Ab12Cd" but not "a.ini.writing-old".
        if (name.size() == prefix.size() + kTemporaryRandom &&
            name.compare(0, prefix.size(), prefix) == 0) {
            unlinkat(dirfd(listing), name.c_str(), 0);
        }
    }
    closedir(listing);
}

// Writes a sibling temporary file and renames it over `path`.
DWORD Replace(const std::string& path, mode_t mode, const std::string& bytes) {
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = std::string(kTemporaryInfix) + "XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    // mkostemp replaces the six X's in place, so afterwards the buffer holds the temporary's real
    // name for the rename and the unlink.
    const Descriptor temp(mkostemp(name.data(), O_CLOEXEC));
    if (temp.get() < 0) return ErrorFromErrno(errno);
    // The mode is set and the data synced before the rename, so the name never points at partial
    // bytes or wrong permissions; the first failing step ends the chain and leaves its errno.
    const bool written = WriteAll(temp.get(), bytes) && fchmod(temp.get(), mode) == 0 &&
                         fsync(temp.get()) == 0 && rename(name.data(), path.c_str()) == 0;
    if (written) return ERROR_SUCCESS;
    // errno is saved first because unlink may overwrite it.
    const int error = errno;
    unlink(name.data());
    return ErrorFromErrno(error);
}

}  // namespace

DWORD ReadRegularFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const Descriptor file(OpenWithoutWaiting(path, O_RDONLY));
    if (file.get() < 0) return ErrorFromErrno(errno, path);
    struct stat held {};
    if (fstat(file.get(), &held) != 0) return ErrorFromErrno(errno);
    if (!S_ISREG(held.st_mode)) return ERROR_BAD_FILE_TYPE;
    return ReadAll(file.get(), bytes) ? ERROR_SUCCESS : ErrorFromErrno(errno);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return ReadRegularFile(path, bytes) == ERROR_SUCCESS;
}

DWORD UpdateFile(const std::string& path, mode_t newFileMode,
                 const std::function<bool(std::string& bytes)>& edit) {
    for (;;) {
        // O_CREAT makes a missing file exist and empty, so edit sees no bytes for a new file; the
        // mode applies only when the file is created.
        const Descriptor locked(OpenWithoutWaiting(path, O_RDONLY | O_CREAT, newFileMode));
        if (locked.get() < 0) {
            return errno == EISDIR ? ERROR_BAD_FILE_TYPE : ErrorFromErrno(errno, path);
        }
        struct stat held {};
        struct stat named {};
        if (fstat(locked.get(), &held) != 0) return ErrorFromErrno(errno);
        if (!S_ISREG(held.st_mode)) return ERROR_BAD_FILE_TYPE;
        // Blocks until no other writer, in this or any process, holds the lock; a signal only
        // restarts the wait.
        while (flock(locked.get(), LOCK_EX) != 0) {
            if (errno != EINTR) return ErrorFromErrno(errno);
        }
        if (fstat(locked.get(), &held) != 0) return ErrorFromErrno(errno);
        if (stat(path.c_str(), &named) != 0 || named.st_ino != held.st_ino ||
            named.st_dev != held.st_dev) {
            continue;  // replaced while we waited: lock the new file
        }
        if ((held.st_mode & 0222) == 0) return ERROR_ACCESS_DENIED;
        RemoveStaleTemporaries(path);
        std::string bytes;
        if (!ReadAll(locked.get(), bytes)) return ErrorFromErrno(errno);
        // When edit declines, nothing is written and the call still succeeds.
        if (!edit(bytes)) return ERROR_SUCCESS;
        return Replace(path, held.st_mode & 07777, bytes);
    }
}

}  // namespace port
