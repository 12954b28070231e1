// The route groups of the demo portal; each registers its handlers, logged.
#pragma once

#include "demo_portal/options.h"
#include "demo_portal/request_log.h"

#include <httplib.h>

namespace portal {

// The version file and the installer under "/Velmora/mrvl/official/".
void AddDownloadHost(httplib::Server& server, RequestLog& log, const Options& options);

// "/ps.gif", "/web/ajax70" and "/web/ajax71"; dripped with `--drip-reports`.
void AddStatisticsHosts(httplib::Server& server, RequestLog& log, const Options& options);

// "/big/<size>": a generated body of that many bytes ("100M", "64K", "12345").
void AddBulkRoute(httplib::Server& server, RequestLog& log);

// "/fault/endless-newlines" and "/fault/huge-length": bodies no version file may be.
void AddUpdateFaultRoutes(httplib::Server& server, RequestLog& log);

// The login cycle's pages: login and server list, social logins, the game page and
// the portal pages opened outside.
void AddLoginPages(httplib::Server& server, RequestLog& log);

// "/files/<name>": files a browser saves rather than shows (archives, guides).
void AddPlayerFiles(httplib::Server& server, RequestLog& log);

// "/hostile/...": pages that try to harm the player (see hostile_pages.cpp); with
// `hostileLogin` the login address serves their top page.
void AddHostilePages(httplib::Server& server, RequestLog& log, const Options& options);

// "/fault/...": the broken answers the HTTP worker must survive.
void AddFaultRoutes(httplib::Server& server, RequestLog& log);

// "/fault/raw/<name>" and "/fault/silent": answers written byte for byte onto
// the connection, and a port that never answers.
void AddRawAnswers(httplib::Server& server, RequestLog& log);

// The byte at `offset` of every generated body, so a client can check what it got.
inline char PatternByte(size_t offset) {
    return static_cast<char>(offset % 251);
}

}  // namespace portal
