// The hosts every address of the client is built on. Each has a compiled default
// on the Velmora portal and can be overridden in the settings section "Hosts"
// ("Portal", "Login", "GameServer", "WeChat", "Download", "Stat", "UnionStat"),
// as a host name or host:port, so that the client can run against any deployment
// (the demo portal on loopback above all). "https://host[:port]" puts everything
// addressed to that host on TLS; plain names (or "http://") stay on http.
#pragma once

#include <string>

enum class Host {
    Portal,      // portal web pages: login page, customer service, forum, top-up
    Login,       // the portal's login service
    GameServer,  // the game's own servers
    WeChat,      // the WeChat QR login page
    Download,    // version file and installer
    Stat,        // "/ps.gif" reports
    UnionStat,   // outside-browser reports
};

// The configured host without its scheme, or the compiled default when the key is
// missing, empty or holds anything but an optional "https://" or "http://" and a host name with
// an optional port (letters, digits, ".", "-", "_", ":" and the brackets of an
// IPv6 address): a value cannot smuggle a path, a query or a blank into an address.
std::wstring GetHost(Host host);

// "http://" or, for an "https://" entry, "https://" + host + path (the path starts
// with "/").
std::wstring HostUrl(Host host, const std::wstring& path);

// Whether `url` goes to one of the portal's own hosts, whatever its port and
// scheme: only they may see the player's machine hash.
bool IsOnPortalHosts(const std::wstring& url);
