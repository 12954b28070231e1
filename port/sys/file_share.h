// Windows share modes between open handles of one file, held in this process and
// across processes alike. Each handle keeps a descriptor of the file with shared
// byte-range locks (open-file-description locks, so two handles of one process
// meet as two processes would) on marker bytes far past any real data: one per
// kind of access it has and one per kind of access it refuses to share. A new
// handle conflicts when someone else holds a marker it collides with. An exclusive
// flock() on the same descriptor makes the test and the taking of markers atomic.
#pragma once

#include <port/wintypes.h>

#include <string>

namespace port {

class ShareReservation {
public:
    ShareReservation() = default;
    ~ShareReservation();
    ShareReservation(const ShareReservation&) = delete;
    ShareReservation& operator=(const ShareReservation&) = delete;

    // False, with ERROR_SHARING_VIOLATION as the last error, when a handle already
    // open refuses what `access` asks, or holds what `share` refuses. A file we may
    // not read cannot carry markers and is opened without the check.
    bool Acquire(const std::string& path, DWORD access, DWORD share);

private:
    int fd_ = -1;
};

}  // namespace port
