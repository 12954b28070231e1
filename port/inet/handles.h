// The table behind WinINet handles. A handle is a number that is never reused
// within a process, so a stale handle can never reach another caller's object.
// Objects are shared: a call that is running keeps its object alive while
// another thread closes the handle, and learns of the close through `closed`.
#pragma once

#include <port/inet.h>

#include <atomic>
#include <memory>
#include <string>

namespace port::inet {

enum class Kind { Session, Connection, Request };

// Time-outs in milliseconds, copied from parent to child when the child is made.
struct Timeouts {
    DWORD connectMs = 60000;
    DWORD sendMs = 30000;
    DWORD receiveMs = 30000;
};

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Wakes a call blocked on this object after `closed` was set.
    virtual void Cancel() {}

    const Kind kind;
    std::atomic<bool> closed{false};
    Timeouts timeouts;
};

struct Session : Object {
    Session() : Object(Kind::Session) {}
    std::string agent;
    DWORD accessType = 0;
    std::string proxy;
};

struct Connection : Object {
    Connection() : Object(Kind::Connection) {}
    std::shared_ptr<Session> session;
    std::string host;
    INTERNET_PORT port = 0;
    std::string user;
    std::string password;
};

// Registers `object` under a new handle, below `parent` (none for a root).
HINTERNET Register(std::shared_ptr<Object> object, HINTERNET parent);

// The live object behind `handle` when it has the wanted kind; otherwise none,
// with the last error set.
std::shared_ptr<Object> Find(HINTERNET handle, Kind kind);

template <class T>
std::shared_ptr<T> FindAs(HINTERNET handle, Kind kind) {
    return std::static_pointer_cast<T>(Find(handle, kind));
}

// Closes `handle` and every handle below it, cancelling blocked calls on them.
bool Close(HINTERNET handle);

}  // namespace port::inet
