// The demo portal's command line.
#pragma once

#include <string>

namespace portal {

struct Options {
    int port = 0;  // 0: any free port, printed on stdout
    std::string bind = "127.0.0.1";
    std::string logPath;
    std::string dataDir;  // files served as they are on the download host
    std::string currentVersion = "3.0.0.1";
    std::string upgradeRange;
    // > 0: the statistics hosts drip their answers, one byte every this many ms.
    int reportDripMs = 0;
    // The private key that seals the installer in the version file; empty: unsealed.
    std::string signingKeyPath = TH_UPDATE_SIGNING_KEY;
    // TLS: the same routes on a second port, with this certificate and key; the
    // port goes to `tlsPortFile` before the plain port is printed.
    std::string tlsCertPath;
    std::string tlsKeyPath;
    std::string tlsPortFile;
    // The login address serves the hostile top page (--hostile-login).
    bool hostileLogin = false;
};

// Reads the arguments; on a mistake writes the usage to stderr and returns false.
bool ParseOptions(int argc, char** argv, Options* options);

}  // namespace portal
