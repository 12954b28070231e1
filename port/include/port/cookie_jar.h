// The user's one cookie store. Where a page engine runs in the process, its own
// cookie store is the store: the WinINet subset reads its cookies from there and
// puts the cookies its answers set there, session cookies included. Without
// one (a run that shows no page) the WinINet subset reads the engine's
// persistent file and keeps what its answers set in the process.
#pragma once

#include <string>
#include <vector>

namespace port {

struct WebCookie {
    std::string domain;  // lower case; a leading "." means "and every sub-domain"
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
    long long expires = 0;  // seconds since 1970; 0 for a session cookie
    std::string name;
    std::string value;
    std::string sameSite = "None";  // "None", "Lax" or "Strict"
};

// A page engine's cookie store, called from any thread. Each call may wait for
// the engine, never without limit: false when it did not answer in time.
class CookieJar {
public:
    virtual ~CookieJar() = default;
    // Every cookie the store holds, expired ones perhaps among them.
    virtual bool All(std::vector<WebCookie>* cookies) = 0;
    // Adds `cookie`, replacing the one of the same domain, path and name; an
    // expired one removes that one.
    virtual bool Add(const WebCookie& cookie) = 0;
};

// From the moment the engine's store exists, for the rest of the process (the
// jar is never destroyed). Returns the cookies this process's requests were
// given before, for the engine to take over.
std::vector<WebCookie> UseCookieJar(CookieJar* jar);

}  // namespace port
