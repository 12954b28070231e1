/*
 * Finds the socket a request came on by scanning the process's open descriptors and matching each
 * one's local and peer ports against the request's. ResetConnection sets a zero linger on that
 * socket before ReleaseSocket puts /dev/null under its number.
 */
#include "demo_portal/connection_reset.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace portal {
namespace {

int PortOf(const sockaddr_storage& address) {
    // The port is turned to host byte order; -1 for any family other than IPv4 or IPv6.
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

bool IsConnectionOf(int fd, const httplib::Request& request) {
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof(local), peerSize = sizeof(peer);
    // Only the two ports are compared, not the addresses; descriptors that are not sockets fail
    // getsockname and are passed over.
    return getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
           getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
           PortOf(local) == request.local_port && PortOf(peer) == request.remote_port;
}

}  // namespace

int ConnectionSocket(const httplib::Request& request) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return -1;
    int found = -1;
    while (dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        // Skips "." and "..", where atoi gives 0, and the descriptor the scan itself holds open.
        if (entry->d_name[0] != '.' && fd != dirfd(fds) && IsConnectionOf(fd, request)) {
            found = fd;
            break;
        }
    }
    closedir(fds);
    return found;
}

bool ReleaseSocket(int fd) {
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return false;
    // dup2 closes the socket's reference under fd and puts /dev/null in its place; the spare
    // /dev/null descriptor is then closed.
    dup2(null, fd);
    close(null);
    return true;
}

bool ResetConnection(const httplib::Request& request) {
    const int found = ConnectionSocket(request);
    if (found < 0) return false;
    // A zero linger time turns the close of the last reference into a reset.
    const linger abort{1, 0};
    setsockopt(found, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    return ReleaseSocket(found);
}

}  // namespace portal
