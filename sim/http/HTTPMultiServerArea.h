#pragma once
// The simulated test server's HTTP multi-session servers, on ports:
//
//   "HTTP.MultiServer.Create"   [port id] -> new server id (InvalidConfig for
//                               an unknown port); servers go with their port
//   "HTTP.MultiServer.Destroy"  [server id]
//   "HTTP.MultiServer.Start"    [server]: it listens from the clock's now
//   "HTTP.MultiServer.Stop"     [server]: it listens no more (its sessions end)
//   "HTTP.MultiServer.SetPort"  [server, INT32] (80 at first): a port outside
//                               1 to 65535: InvalidPortNumber
//   "HTTP.MultiServer.GetPort"  [server] -> INT32
//   the rows of types/HTTPMultiServerSettings.h: stored and answered, from
//   these defaults until set: maximum segment size 1460, initial window
//   65535, window scaling on, window scale 7, slow start threshold 65535,
//   algorithm "newreno", Prague off, sampling interval 1 s, buffer length 10.
//   Refused: a negative size or time (InvalidConfig), a window scale outside
//   0 to 14 (InvalidWindowScaleFactor), an unknown algorithm text
//   (InvalidCongestionAvoider), a segment size or history sampling out of
//   range (InvalidConfig, sim/http/ServerChecks.h).
// The servers' counters and histories ("HTTP.MultiServer.GetCumulativeSnapshot",
// "GetHistory", both also "/Batch") mirror the flows that reach them: they
// are answered by the clients' area (sim/http/HTTPMultiClientArea.h).
//
// A command naming an unknown server fails with InvalidConfig.
//
// Copies share their state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class HTTPMultiServerArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    HTTPMultiServerArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6);

    // What the flows need of a server (on the server's loop).
    struct Listener {
        RemoteId id;
        std::int64_t startedAt = 0;  // when it started listening, ns
        std::int64_t samplingInterval = 0;
        std::int64_t bufferLength = 0;
    };
    // The started server listening on `tcpPort` of the port that holds
    // `address` (IPv4 or IPv6 text); nothing when nobody listens there.
    std::optional<Listener> listenerAt(const std::string& address, std::int32_t tcpPort) const;
    // The server `id` as a Listener (its start time: when it last started,
    // or its creation); throws the store's InvalidConfig for an unknown id.
    Listener require(const RemoteId& id) const;
    // When the server stopped listening since it started; nothing while it listens.
    std::optional<std::int64_t> stoppedAt(const RemoteId& id) const;
    // The settings server `id` holds, as the members of a JSON object: the
    // rows of types/HTTPMultiServerSettings.h and "Port"; nothing for an
    // unknown id.
    std::optional<std::string> settingsJson(const RemoteId& id) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
