#pragma once
// loadspring-sim as a process of its own (its path comes from the build), for
// benchmarks that must tell its threads and memory apart from the client's.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace lsbench {

// loadspring-sim on free ports, stopped (SIGTERM) when this goes.
class SimProcess {
public:
    SimProcess() {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        char program[] = LS_BENCH_SIM;
        char portFlag[] = "--port", meetingFlag[] = "--meeting-port", any[] = "0";
        char* argv[] = {program, portFlag, any, meetingFlag, any, nullptr};
        const int spawned = posix_spawn(&fPid, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            throw std::runtime_error(std::string("cannot start ") + program);
        }
        // The first line names the test server's listener: "test-server ADDR:PORT".
        FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        const bool read = lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr;
        if (lines != nullptr) std::fclose(lines);
        const std::string text = read ? line : "";
        const std::string::size_type colon = text.rfind(':');
        if (text.compare(0, 12, "test-server ") != 0 || colon == std::string::npos) {
            Stop();
            throw std::runtime_error("loadspring-sim did not name its listener: " + text);
        }
        fPort = std::stoi(text.substr(colon + 1));
    }
    ~SimProcess() { Stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    int Port() const { return fPort; }

    // VmRSS in bytes.
    long long ResidentBytes() const {
        std::ifstream status("/proc/" + std::to_string(fPid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.compare(0, 6, "VmRSS:") == 0) return std::stoll(line.substr(6)) * 1024;
        }
        return -1;
    }

private:
    void Stop() {
        if (fPid <= 0) return;
        ::kill(fPid, SIGTERM);
        ::waitpid(fPid, nullptr, 0);
        fPid = -1;
    }

    pid_t fPid = -1;
    int fPort = 0;
};

}  // namespace lsbench
