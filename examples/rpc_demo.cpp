// Connects to a server, prints how many commands it offers (with --list,
// their names) and times a few round trips.
//   rpc-demo [--list] [HOST] [PORT]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "rpc/Client.h"

int main(int argc, char** argv) {
    using namespace Morvanta::RPC;
    // --list is recognized only as the first argument; shifting argc and argv past it lets HOST
    // and PORT be read from the same positions with or without it.
    const bool list = argc > 1 && std::string(argv[1]) == "--list";
    if (list) {
        --argc;
        ++argv;
    }
    const std::string host = argc > 1 ? argv[1] : "127.0.0.1";
    // atoi gives 0 for text that is not a number, which the range check refuses, so "rpc-demo host
    // abc" exits with 2; a missing PORT falls back to 9002.
    const int port = argc > 2 ? std::atoi(argv[2]) : 9002;
    if (port < 1 || port > 65535) {
        std::cerr << "rpc-demo: port out of range: " << (argc > 2 ? argv[2] : "") << "\n";
        return 2;
    }
    try {
        Client client(host, static_cast<std::uint16_t>(port), 5);
        // An empty list tree, sent as the arguments of the command in every request.
        const RecursiveAttribute noArguments{std::vector<RecursiveAttribute>()};
        const std::string listCommand = "RPC.Server.GetCommands";

        // get() waits for the reply, which is then read as a list of command names; the timed loop
        // repeats this same call.
        const auto commands =
            client.deserialize_maybe_result<std::vector<std::string>>(client.sendNamed(listCommand, noArguments).get());
        if (list) {
            std::cout << "Commands of " << host << ":" << port << " (" << commands.size() << "):\n";
            for (const std::string& name : commands) std::cout << "  " << name << "\n";
        } else {
            std::cout << host << ":" << port << " offers " << commands.size()
                      << " commands (rpc-demo --list HOST PORT names them)\n";
        }

        // After sorting the 200 times, micros[100] is taken as the median, the upper of the two
        // middle values.
        constexpr int kRounds = 200;
        std::vector<double> micros;
        micros.reserve(kRounds);
        for (int i = 0; i < kRounds; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // The names are discarded here; each timing covers send, wait and decode.
            client.deserialize_maybe_result<std::vector<std::string>>(client.sendNamed(listCommand, noArguments).get());
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        std::cout << kRounds << " round trips: median " << micros[kRounds / 2] << " us, fastest " << micros.front()
                  << " us, slowest " << micros.back() << " us\n";
    } catch (const Exception& e) {
        std::cerr << "rpc-demo: " << e.what() << ": " << e.getMessage() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "rpc-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
