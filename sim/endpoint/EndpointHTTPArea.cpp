#include "sim/endpoint/EndpointHTTPArea.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/Client.h"
#include "rpc/RecursiveAttribute.h"
#include "types/HTTPClientCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::Client;

struct EndpointHTTPArea::State {
    State(EndpointArea devices, SimServer& test, HTTPClientArea clients)
        : devices(std::move(devices)), test(test), clients(std::move(clients)) {}

    EndpointArea devices;
    SimServer& test;
    HTTPClientArea clients;
    // The clients made under each device, by the device's identifier.
    std::map<std::string, std::vector<RemoteId>> owned;
};

namespace {

// The test server's answer to the request, as the meeting server gives it:
// the result, or the server error the test server answered.
SimServer::Tree Relay(SimServer& test, const std::string& command, const SimServer::Tree& args) {
    const auto reply = Morvanta::RPC::Extract(Morvanta::RPC::Deserialize(test.dispatchForTest(command, args)));
    if (reply.first == Morvanta::RPC::kResultOk) return reply.second;
    if (reply.first == Morvanta::RPC::kResultError) throw Morvanta::RPC::ExtractException(reply.second);
    throw std::runtime_error(command + ": result code " + std::to_string(reply.first));
}

bool Relayed(const std::string& command) {
    const auto startsWith = [&command](const char* prefix) { return command.rfind(prefix, 0) == 0; };
    const std::string create = Morvanta::RPC::Detail::CommandName<Commands::Create>();
    return (startsWith("HTTP.Client.") || startsWith("HTTP.SessionInfo.")) && command != create;
}

}  // namespace

EndpointHTTPArea::EndpointHTTPArea(SimServer& meeting, EndpointArea devices, SimServer& test, HTTPClientArea clients)
    : fState(std::make_shared<State>(devices, test, std::move(clients))) {
    const std::shared_ptr<State> state = fState;
    meeting.handle<Commands::Create>([state](SimServer::Call& call, const RemoteId& device) {
        const std::optional<std::string> identifier = state->devices.deviceAt(call.connection, device);
        if (!identifier) throw Morvanta::Communication::InvalidConfig("Unknown device: " + device.toString());
        const RemoteId id = state->clients.addClient();
        state->owned[*identifier].push_back(id);
        return id;
    });
    for (const std::string& command : test.listedCommands()) {
        if (!Relayed(command)) continue;
        meeting.on(command, [state, command](SimServer::Call& call) { return Relay(state->test, command, call.args); });
    }
    // A scenario start starts the requests of the device's clients that still
    // live. Weakly: the state holds the device area, whose listeners hold this.
    const std::weak_ptr<State> weak = state;
    devices.onScenarioStart([weak, &meeting](const std::string& identifier, std::int64_t at) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        const auto found = alive->owned.find(identifier);
        if (found == alive->owned.end()) return;
        // As far ahead on the test server's clock as on the meeting server's.
        const std::int64_t start = alive->test.clock().now() + (at - meeting.clock().now());
        const std::vector<RemoteId> live = alive->clients.clients();
        std::vector<RemoteId> kept;
        for (const RemoteId& id : found->second) {
            if (std::find(live.begin(), live.end(), id) == live.end()) continue;
            kept.push_back(id);
            alive->clients.startRequest(id, start);
        }
        found->second = kept;
    });
    meeting.clearOnReset(state, &State::owned);
}

}  // namespace sim
}  // namespace loadspring
