// The download host: the version file that the self-update reads and the
// installer it fetches. Files in the data folder win over the generated ones.
//
// The version file carries the installer's SHA-256 and its signature by the
// portal's signing key. Test switches in the version file's query:
// "currentversion" and "upgraderange" replace the command line's values,
// "installer" names the installer to seal (default "Videvezazev.exe"),
// "signature=none" leaves the signature out, "signature=wrong-key" signs with a
// key no client knows, "sha256=none" leaves the digest out. "tampered=1" on the
// installer's address changes its last byte after it was sealed.
#include "demo_portal/installer_signature.h"
#include "demo_portal/routes.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace portal {
namespace {

constexpr char kFolder[] = "/Velmora/mrvl/official/";

// Starts wherever a program can be started from a file (the Linux client's
// platform layer runs it); it installs nothing and writes, beside itself, the
// command line it was given and its arguments.
constexpr char kDemoInstaller[] =
    "#!/bin/sh\n"
    "# The demo portal's installer: records how it was started.\n"
    "printf 'command line:%s\\narguments:%s\\n' \"$TH_PORT_COMMAND_LINE\" \"$*\" "
    ">\"$0.started\"\n";

bool ReadFile(const std::string& path, std::string* content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *content = all.str();
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string QueryOr(const httplib::Request& request, const char* key, const std::string& fallback) {
    return request.has_param(key) ? request.get_param_value(key) : fallback;
}

class DownloadHost {
public:
    explicit DownloadHost(const Options& options) : m_options(options) {
        if (!options.signingKeyPath.empty()) m_key = SigningKey::Load(options.signingKeyPath);
        m_wrongKey = SigningKey::Generate();
    }

    void Answer(const httplib::Request& request, httplib::Response& response) const {
        const std::string name = request.matches[1];
        std::string content;
        if (StoredFile(name, &content)) {
            response.set_content(content, "application/octet-stream");
        } else if (name == "app.ini") {
            response.set_content(VersionFile(request), "text/plain");
        } else if (EndsWith(name, ".exe")) {
            std::string installer = Installer(name);
            if (request.get_param_value("tampered") == "1") installer.back() ^= 1;
            response.set_content(installer, "application/octet-stream");
        } else {
            response.status = 404;
        }
    }

private:
    bool StoredFile(const std::string& name, std::string* content) const {
        return !m_options.dataDir.empty() && ReadFile(m_options.dataDir + "/" + name, content);
    }

    std::string Installer(const std::string& name) const {
        std::string content;
        return StoredFile(name, &content) ? content : std::string(kDemoInstaller);
    }

    std::string VersionFile(const httplib::Request& request) const {
        std::string text =
            "[version]\r\ncurrentversion=" +
            QueryOr(request, "currentversion", m_options.currentVersion) +
            "\r\nupgraderange=" + QueryOr(request, "upgraderange", m_options.upgradeRange) + "\r\n";
        const std::string installer = Installer(QueryOr(request, "installer", "Videvezazev.exe"));
        if (request.get_param_value("sha256") != "none") {
            text += "sha256=" + Sha256Hex(installer) + "\r\n";
        }
        const std::string signature = request.get_param_value("signature");
        const SigningKey* key = signature == "wrong-key" ? m_wrongKey.get() : m_key.get();
        if (signature != "none" && key != nullptr) {
            text += "signature=" + key->SignDigestOf(installer) + "\r\n";
        }
        return text;
    }

    const Options m_options;
    std::unique_ptr<SigningKey> m_key;
    std::unique_ptr<SigningKey> m_wrongKey;
};

}  // namespace

void AddDownloadHost(httplib::Server& server, RequestLog& log, const Options& options) {
    const std::string pattern = std::string(kFolder) + "([A-Za-z0-9._-]+)";
    const auto host = std::make_shared<DownloadHost>(options);
    server.Get(pattern,
               Logged(log, [host](const httplib::Request& request, httplib::Response& response) {
                   host->Answer(request, response);
               }));
}

}  // namespace portal
