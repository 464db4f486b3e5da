#pragma once
// The receive filter settings of the receive objects of endpoint devices
// (types/EndpointReceiverCommands.h), one set of handlers for the three
// families (the triggers', the basic latency receivers' and the latency
// trackers' EndpointFilterCommands):
//
//   HandleEndpointFilter<Commands::EndpointFilterCommands>(sim, find, scenarioDurationOf);
//
// `find(id)` gives the receiver's state (throwing InvalidConfig for an
// unknown id, so nothing changes), whose `endpoint` holds the settings and
// whose `port` names the device it hangs on; `scenarioDurationOf(device)`
// answers a duration never set.
//
//   SetFilterSourceAddress       [id, text]: stored as sent
//   GetFilterSourceAddress       [id] -> the stored text ("" when never set)
//   Set/GetFilterSourceUdpPort, Set/GetFilterDestinationUdpPort
//                                [id, port] / [id] -> port; a port below 1:
//                                InvalidConfig with it; never set: kDefaultUdpPort
//   SetDuration, GetDuration     [id, ns] / [id] -> ns; below 1: InvalidConfig;
//                                never set: the device's scenario duration
// Tests set any getter's answer (0, -1 too) with SimServer::inject and
// Fault::resultCode(100, value).

#include <optional>
#include <string>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

struct EndpointFilterSettings {
    static constexpr int kDefaultUdpPort = 4096;

    std::string sourceAddress;
    std::optional<int> sourcePort;
    std::optional<int> destinationPort;
    std::optional<long long> duration;
};

template <class Commands, class Find, class DurationOf>
void HandleEndpointFilter(SimServer& sim, Find find, DurationOf scenarioDurationOf) {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Call = SimServer::Call;
    const auto settings = [find](const RemoteId& id) -> EndpointFilterSettings& { return find(id).endpoint; };
    const auto atLeastOne = [](long long value) {
        if (value < 1) throw Morvanta::Communication::InvalidConfig(value);
    };

    sim.handle<typename Commands::SetFilterSourceAddress>(
        [settings](Call&, const RemoteId& id, const std::string& address) { settings(id).sourceAddress = address; });
    sim.handle<typename Commands::GetFilterSourceAddress>(
        [settings](Call&, const RemoteId& id) { return settings(id).sourceAddress; });
    sim.handle<typename Commands::SetFilterSourceUdpPort>([settings, atLeastOne](Call&, const RemoteId& id, int port) {
        EndpointFilterSettings& s = settings(id);
        atLeastOne(port);
        s.sourcePort = port;
    });
    sim.handle<typename Commands::GetFilterSourceUdpPort>([settings](Call&, const RemoteId& id) {
        return settings(id).sourcePort.value_or(EndpointFilterSettings::kDefaultUdpPort);
    });
    sim.handle<typename Commands::SetFilterDestinationUdpPort>(
        [settings, atLeastOne](Call&, const RemoteId& id, int port) {
            EndpointFilterSettings& s = settings(id);
            atLeastOne(port);
            s.destinationPort = port;
        });
    sim.handle<typename Commands::GetFilterDestinationUdpPort>([settings](Call&, const RemoteId& id) {
        return settings(id).destinationPort.value_or(EndpointFilterSettings::kDefaultUdpPort);
    });
    sim.handle<typename Commands::SetDuration>([settings, atLeastOne](Call&, const RemoteId& id, long long duration) {
        EndpointFilterSettings& s = settings(id);
        atLeastOne(duration);
        s.duration = duration;
    });
    sim.handle<typename Commands::GetDuration>([find, scenarioDurationOf](Call&, const RemoteId& id) {
        const auto& state = find(id);
        return state.endpoint.duration ? *state.endpoint.duration : scenarioDurationOf(state.port);
    });
}

}  // namespace sim
}  // namespace loadspring
