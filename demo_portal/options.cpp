/*
 * Fills Options from the command line, one flag per step. Every flag but --hostile-login takes the
 * next argument as its value. Numbers must parse completely and fall in range. The three TLS paths
 * must come together. --log is required. On any mistake the usage goes to stderr and the result is
 * false.
 */
#include "demo_portal/options.h"

#include <cstdlib>
#include <iostream>

namespace portal {

bool ParseOptions(int argc, char** argv, Options* options) {
    bool ok = true;
    // The loop ends at the first mistake because `ok` is part of its condition.
    for (int i = 1; i < argc && ok; ++i) {
        const std::string name = argv[i];
        if (name == "--hostile-login") {
            options->hostileLogin = true;
            continue;
        }
        // A flag that needs a value but is the last argument is a mistake.
        if (i + 1 >= argc) {
            ok = false;
            break;
        }
        const std::string value = argv[++i];
        if (name == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // `end` must reach the text's end, so "80x" fails; 0 is allowed and means any free
            // port.
            ok = *end == '\0' && port >= 0 && port <= 65535;
            options->port = static_cast<int>(port);
        } else if (name == "--bind") {
            options->bind = value;
        } else if (name == "--log") {
            options->logPath = value;
        } else if (name == "--data") {
            options->dataDir = value;
        } else if (name == "--current-version") {
            options->currentVersion = value;
        } else if (name == "--upgrade-range") {
            options->upgradeRange = value;
        } else if (name == "--drip-reports") {
            char* end = nullptr;
            const long interval = std::strtol(value.c_str(), &end, 10);
            // Only 1 to 60000 is accepted, so the flag can turn dripping on but never set it to 0.
            ok = *end == '\0' && interval > 0 && interval <= 60000;
            options->reportDripMs = static_cast<int>(interval);
        } else if (name == "--signing-key") {
            options->signingKeyPath = value;
        } else if (name == "--tls-cert") {
            options->tlsCertPath = value;
        } else if (name == "--tls-key") {
            options->tlsKeyPath = value;
        } else if (name == "--tls-port-file") {
            options->tlsPortFile = value;
        } else {
            ok = false;
        }
    }
    const bool tls = !options->tlsCertPath.empty();
    // Certificate, key and port file are all given or all absent; --tls-cert alone fails.
    if (tls != !options->tlsKeyPath.empty() || tls != !options->tlsPortFile.empty()) ok = false;
    // Unset options keep their defaults, but the log path has none and must be given.
    if (!ok || options->logPath.empty()) {
        std::cerr
            << "usage: tovraportal --port N [--bind 127.0.0.1] --log FILE [--data DIR]\n"
               "                   [--current-version 3.0.0.1] [--upgrade-range TEXT]\n"
               "                   [--signing-key PEM] [--drip-reports MS] [--hostile-login]\n"
               "                   [--tls-cert PEM --tls-key PEM --tls-port-file FILE]\n";
        return false;
    }
    return true;
}

}  // namespace portal
