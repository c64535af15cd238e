// The reference cloud server: `cloud_server SETTINGS.json`. Prints the port it
// listens on as one line on stdout, logs one line per request on stderr, and
// stops cleanly on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "tools/cloud_server/CloudServer.h"
#include "tools/cloud_server/CloudServerSettings.h"

namespace {

void logLine(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    std::cerr << stamp << ' ' << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SETTINGS.json\n"
                  << "The settings file names the address, port, database, pass phrase and, for HTTPS,\n"
                  << "the certificate and key; see tools/cloud_server/README.md.\n";
        return 2;
    }
    std::string why;
    std::string warning;
    std::optional<CloudServerSettings> settings = readCloudServerSettings(argv[1], &why, &warning);
    if (!settings) {
        std::cerr << "cloud server: " << why << '\n';
        return 2;
    }
    if (!warning.empty()) logLine("cloud server: warning: " + warning);

    // Signals wait for sigwait below; the server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<CloudServer> server = CloudServer::create(std::move(*settings), logLine, &why);
    if (!server || !server->start(&why)) {
        std::cerr << "cloud server: " << why << '\n';
        return 1;
    }
    std::cout << server->port() << std::endl;

    int signal_number = 0;
    sigwait(&signals, &signal_number);
    server->stop();
    return 0;
}
