// The socket a request came on, for answers the server library cannot give:
// written to directly, closed, or ended with a TCP reset instead of a close.
#pragma once

#include <httplib.h>

namespace portal {

// The server library does not hand out its sockets, so the socket is found by
// its two addresses; -1 when it was not found.
int ConnectionSocket(const httplib::Request& request);

// Swaps the socket `fd` for /dev/null under the same number, so the library's
// later writes and its close touch nothing; the connection ends when the last
// reference to it is closed.
bool ReleaseSocket(int fd);

// Ends the connection with a reset (ConnectionSocket, then ReleaseSocket); false
// when the socket was not found.
bool ResetConnection(const httplib::Request& request);

}  // namespace portal
