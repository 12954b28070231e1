// The download host: the version file that the self-update reads and the
// installer it fetches. Files in the data folder win over the generated ones.
#include "portal/routes.h"

#include <fstream>
#include <sstream>

namespace portal {
namespace {

constexpr char kFolder[] = "/Velmora/mrvl/official/";

// Reads the whole file as bytes and returns false only when the file cannot be opened.
bool ReadFile(const std::string& path, std::string* content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *content = all.str();
    return true;
}

}  // namespace

void AddDownloadHost(httplib::Server& server, RequestLog& log, const Options& options) {
    // Names holding a slash or any character outside this set do not match the route.
    const std::string pattern = std::string(kFolder) + "([A-Za-z0-9._-]+)";
    server.Get(pattern,
               Logged(log, [options](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[1];
                   std::string content;
                   // An empty dataDir skips the disk, and a failed read falls through to the
                   // generated answers.
                   const bool stored =
                       !options.dataDir.empty() && ReadFile(options.dataDir + "/" + name, &content);
                   if (stored) {
                       response.set_content(content, "application/octet-stream");
                   } else if (name == "app.ini") {
                       // The generated version file uses CRLF line ends under a [version] section.
                       response.set_content(
                           "[version]\r\ncurrentversion=" + options.currentVersion +
                               "\r\nupgraderange=" + options.upgradeRange + "\r\n",
                           "text/plain");
                   } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) {
                       response.set_content("MZ demo installer " + options.currentVersion + "\n",
                                            "application/octet-stream");
                   } else {
                       // Other names with no file get 404.
                       response.status = 404;
                   }
               }));
}

}  // namespace portal
