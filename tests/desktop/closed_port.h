// A loopback port where a connection is refused at once: a portal that is down.
#pragma once

// A port the system just handed out and took back, so nothing listens on it; an
// ordinary one, which browser engines do not refuse to try as they do ports of
// well-known services below 1024.
int ClosedPort();
