// Ends the connection a request came on with a TCP reset instead of a close.
#pragma once

#include <httplib.h>

namespace portal {

// The server library does not hand out its sockets, so the socket is found by
// its two addresses; it is then swapped for /dev/null under the same number, so
// the library's later writes and its close touch nothing. Returns false when the
// socket was not found.
bool ResetConnection(const httplib::Request& request);

}  // namespace portal
