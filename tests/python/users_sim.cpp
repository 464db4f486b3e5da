// A simulated test server whose shared interfaces have users, for the Python
// tests of user handles (loadspring-sim itself lists none):
//   trunk-1-1  "alice@host-a", "bob@host-b"
//   nontrunk-1 "carol@host-c"
// Prints "test-server 127.0.0.1:PORT" and runs until SIGINT or SIGTERM.

#include <csignal>
#include <iostream>

#include <pthread.h>

#include "sim/Areas.h"
#include "sim/core/SimServer.h"

int main() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        loadspring::sim::SimServer server("127.0.0.1", 0);
        loadspring::sim::Areas areas(server);
        loadspring::sim::ServerArea& area = areas.server;
        const auto ids = area.interfaceIds();  // trunk-1-1 .. trunk-1-4, nontrunk-1, ...
        area.addUser(ids.at(0), "alice@host-a");
        area.addUser(ids.at(0), "bob@host-b");
        area.addUser(ids.at(4), "carol@host-c");
        server.start();
        std::cout << "test-server 127.0.0.1:" << server.port() << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "users_sim: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
