#pragma once
// The receive filter settings of the receive objects of endpoint devices
// (types/EndpointReceiverCommands.h), one set of handlers for the three
// families (the triggers', the basic latency receivers' and the latency
// trackers' EndpointFilterCommands):
//
//   HandleEndpointFilter<Commands::EndpointFilterCommands>(sim, find, scenarioDurationOf, refilter);
//
// `find(id)` gives the receiver's state (throwing InvalidConfig for an
// unknown id, so nothing changes), whose `endpoint` holds the settings and
// whose `port` names the device it hangs on; `scenarioDurationOf(device)`
// answers a duration never set; `refilter(state)` runs after each filter
// setting changed (the area's EndpointFilterOf composes the frame filter).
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

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/rx/ReceiveFilter.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

struct EndpointFilterSettings {
    static constexpr int kDefaultUdpPort = 4096;

    std::string sourceAddress;
    std::optional<int> sourcePort;
    std::optional<int> destinationPort;
    std::optional<long long> duration;

    // What the getters answer for a port never set.
    int sourcePortOrDefault() const { return sourcePort.value_or(kDefaultUdpPort); }
    int destinationPortOrDefault() const { return destinationPort.value_or(kDefaultUdpPort); }
};

// The frames an endpoint device's receiver selects, from its settings and the
// device it hangs on. Without one (a meeting server that no test server's
// segment reaches), the filter stays empty.
using EndpointFilterOf =
    std::function<ReceiveFilter(const Morvanta::RPC::RemoteId& device, const EndpointFilterSettings& settings)>;

template <class Commands, class Find, class DurationOf, class Refilter>
void HandleEndpointFilter(SimServer& sim, Find find, DurationOf scenarioDurationOf, Refilter refilter) {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Call = SimServer::Call;
    const auto settings = [find](const RemoteId& id) -> EndpointFilterSettings& { return find(id).endpoint; };
    const auto atLeastOne = [](long long value) {
        if (value < 1) throw Morvanta::Communication::InvalidConfig(value);
    };

    sim.handle<typename Commands::SetFilterSourceAddress>(
        [find, refilter](Call&, const RemoteId& id, const std::string& address) {
            auto& state = find(id);
            state.endpoint.sourceAddress = address;
            refilter(state);
        });
    sim.handle<typename Commands::GetFilterSourceAddress>(
        [settings](Call&, const RemoteId& id) { return settings(id).sourceAddress; });
    sim.handle<typename Commands::SetFilterSourceUdpPort>(
        [find, atLeastOne, refilter](Call&, const RemoteId& id, int port) {
            auto& state = find(id);
            atLeastOne(port);
            state.endpoint.sourcePort = port;
            refilter(state);
        });
    sim.handle<typename Commands::GetFilterSourceUdpPort>(
        [settings](Call&, const RemoteId& id) { return settings(id).sourcePortOrDefault(); });
    sim.handle<typename Commands::SetFilterDestinationUdpPort>(
        [find, atLeastOne, refilter](Call&, const RemoteId& id, int port) {
            auto& state = find(id);
            atLeastOne(port);
            state.endpoint.destinationPort = port;
            refilter(state);
        });
    sim.handle<typename Commands::GetFilterDestinationUdpPort>(
        [settings](Call&, const RemoteId& id) { return settings(id).destinationPortOrDefault(); });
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
