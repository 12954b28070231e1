/*
 * Each marker is one byte, at kFirstMarker plus its enum index. Acquire first tests every marker
 * that the requested access and share touch. Only if nothing conflicts does it take its own
 * markers, and it does all of this between taking and releasing an exclusive flock.
 */
#include "sys/file_share.h"

#include <port/errors.h>
#include <port/files.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace port {
namespace {

enum Marker { kRead, kWrite, kDelete, kDenyRead, kDenyWrite, kDenyDelete };
// The six marker bytes sit at the top of the off_t range, past any real length, so they never
// cover file data.
constexpr off_t kFirstMarker = INT64_MAX - 64;

struct Kind {
    DWORD access;
    DWORD share;
    Marker has;
    Marker denies;
};
constexpr Kind kKinds[] = {
    {GENERIC_READ, FILE_SHARE_READ, kRead, kDenyRead},
    {GENERIC_WRITE, FILE_SHARE_WRITE, kWrite, kDenyWrite},
    {DELETE, FILE_SHARE_DELETE, kDelete, kDenyDelete},
};

struct flock MarkerLock(Marker marker, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kFirstMarker + marker;
    lock.l_len = 1;
    return lock;
}

bool HeldByOthers(int fd, Marker marker) {
    // A probe for a write lock reports any lock held by another open file description. This
    // descriptor's own markers are not reported, so a handle never conflicts with itself.
    struct flock probe = MarkerLock(marker, F_WRLCK);
    return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

bool Hold(int fd, Marker marker) {
    // Markers are shared read locks, so any number of handles can hold the same one.
    struct flock lock = MarkerLock(marker, F_RDLCK);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void Gate(int fd, int operation) {
    // The call is retried when a signal interrupts it.
    while (flock(fd, operation) != 0 && errno == EINTR) {
    }
}

}  // namespace

ShareReservation::~ShareReservation() {
    if (fd_ >= 0) close(fd_);
}

bool ShareReservation::Acquire(const std::string& path, DWORD access, DWORD share) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // If the file cannot be opened for reading, it carries no markers and the open goes ahead
    // unchecked.
    if (fd_ < 0) return true;
    Gate(fd_, LOCK_EX);
    bool conflict = false;
    for (const Kind& kind : kKinds) {
        // For example, asking for GENERIC_WRITE conflicts with a handle holding kDenyWrite, which
        // was opened without FILE_SHARE_WRITE. Refusing FILE_SHARE_READ conflicts with any handle
        // holding kRead.
        if ((access & kind.access) != 0 && HeldByOthers(fd_, kind.denies)) conflict = true;
        if ((share & kind.share) == 0 && HeldByOthers(fd_, kind.has)) conflict = true;
    }
    bool held = !conflict;
    for (const Kind& kind : kKinds) {
        // Markers are taken only when there is no conflict, and a failed Hold stops the taking of
        // further markers.
        if (held && (access & kind.access) != 0) held = Hold(fd_, kind.has);
        if (held && (share & kind.share) == 0) held = Hold(fd_, kind.denies);
    }
    Gate(fd_, LOCK_UN);
    if (!conflict) return true;
    // Closing the descriptor drops every OFD lock it held.
    close(fd_);
    fd_ = -1;
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
}

}  // namespace port
