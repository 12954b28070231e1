// The download host: the signed version file that the self-update reads and the
// installer it names. Files in the data folder win over the generated ones.
//
// The version file is a manifest signed with the portal's signing key: the
// version, the range, the installer's size, SHA-256, an expiry a week ahead and
// its address on this host. Test switches in the version file's query:
//   currentversion, upgraderange   replace the command line's values
//   installer=NAME[?QUERY]         the installer it names (default
//                                  "Videvezazev.exe"); the query goes into the
//                                  signed address, the name decides the bytes
//   signature=none|wrong-key|garbled   left out, made with a key no client knows,
//                                      or one digit changed
//   changed=FIELD                  that signed field changed after signing
//   expired=1                      an expiry an hour ago
// The installer's own query: "tampered=1" changes its last byte, "older=1" serves
// an older installer of the same length, "extra=1" one byte more than signed;
// "stall=1" sends its first half and then nothing until the client leaves;
// "cut=1" sends its first half and resets the connection, unless the request
// asks for a range (a download that resumes). "NotAProgram.exe" is signed like
// any installer but no system can start it.
#include "demo_portal/connection_reset.h"
#include "demo_portal/manifest_signature.h"
#include "net/update/manifest_text.h"
#include "demo_portal/routes.h"

#include <poll.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

namespace portal {
namespace {

constexpr char kFolder[] = "/Velmora/mrvl/official/";

// Starts wherever a program can be started from a file (the Linux client's
// platform layer runs it); it installs nothing and writes, beside itself, the
// command line it was given and its arguments (or where TH_INSTALLER_RECORD says).
constexpr char kDemoInstaller[] =
    "#!/bin/sh\n"
    "# The demo portal's installer: records how it was started.\n"
    "printf 'command line:%s\\narguments:%s\\n' \"$TH_PORT_COMMAND_LINE\" \"$*\" "
    ">\"${TH_INSTALLER_RECORD:-$0.started}\"\n";

// An earlier installer: another script of the very same length.
constexpr char kOlderInstaller[] =
    "#!/bin/sh\n"
    "# An earlier demo installer, recording only its own age\n"
    "printf 'older installer:%s\\narguments:%s\\n' \"$TH_PORT_COMMAND_LINE\" \"$*\" "
    ">\"${TH_INSTALLER_RECORD:-$0.started}\"\n";
static_assert(sizeof(kOlderInstaller) == sizeof(kDemoInstaller), "the same length");

// Neither a script nor an executable of any system.
constexpr char kNotAProgram[] = "This installer was signed, but no system can start it.\n";

// The longest a stalled answer holds its connection when its client never leaves.
constexpr int kStallBoundMs = 120000;

// Waits until the client of `request` closes its connection (or the bound passes).
void WaitForClientToLeave(const httplib::Request& request) {
    const int fd = ConnectionSocket(request);
    if (fd < 0) return;
    pollfd watch{fd, POLLIN | POLLRDHUP, 0};
    poll(&watch, 1, kStallBoundMs);
}

// The installer's bytes, of which only the first half goes out: then the answer
// stalls until its client leaves, or its connection is reset.
void HalfAnswer(httplib::Response& response, const httplib::Request& request,
                const std::string& installer, bool reset) {
    const size_t half = installer.size() / 2;
    response.set_content_provider(
        installer.size(), "application/octet-stream",
        [installer, half, reset, &request](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < half) return sink.write(installer.data() + offset, half - offset);
            if (reset) {
                ResetConnection(request);
            } else {
                WaitForClientToLeave(request);
            }
            return false;
        });
}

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
            std::string installer =
                request.get_param_value("older") == "1" ? kOlderInstaller : Installer(name);
            if (request.get_param_value("tampered") == "1") installer.back() ^= 1;
            if (request.get_param_value("extra") == "1") installer += '\n';
            if (request.get_param_value("stall") == "1") {
                HalfAnswer(response, request, installer, false);
            } else if (request.get_param_value("cut") == "1" && !request.has_header("Range")) {
                HalfAnswer(response, request, installer, true);
            } else {
                response.set_content(installer, "application/octet-stream");
            }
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
        if (StoredFile(name, &content)) return content;
        return name == "NotAProgram.exe" ? kNotAProgram : kDemoInstaller;
    }

    std::string VersionFile(const httplib::Request& request) const {
        const std::string address = QueryOr(request, "installer", "Videvezazev.exe");
        const std::string installer = Installer(address.substr(0, address.find('?')));
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        ManifestFields fields;
        fields.currentVersion = QueryOr(request, "currentversion", m_options.currentVersion);
        fields.upgradeRange = QueryOr(request, "upgraderange", m_options.upgradeRange);
        fields.size = std::to_string(installer.size());
        fields.sha256 = Sha256Hex(installer);
        fields.expires =
            FormatUtcTime(request.get_param_value("expired") == "1" ? now - 3600 : now + 7 * 86400);
        fields.url = kFolder + address;
        const std::string signature = request.get_param_value("signature");
        const SigningKey* key = signature == "wrong-key" ? m_wrongKey.get() : m_key.get();
        if (signature != "none" && key != nullptr) {
            fields.signature = key->SignDigestOf(CanonicalManifestText(fields));
            if (signature == "garbled")
                fields.signature.back() = fields.signature.back() == '0' ? '1' : '0';
        }
        const std::string changed = request.get_param_value("changed");
        if (changed == "currentversion") fields.currentVersion += "0";
        if (changed == "upgraderange") fields.upgradeRange += ",1000";
        if (changed == "size") fields.size += "0";
        if (changed == "url") fields.url += "?older=1";
        if (changed == "expires") fields.expires = FormatUtcTime(now + 3650 * 86400);
        return FormatVersionFile(fields);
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
