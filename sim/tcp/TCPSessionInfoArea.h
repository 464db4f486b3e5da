#pragma once
// The simulated test server's TCP session informations: the TCP view of one
// HTTP session.
//
//   "TCP.SessionInfo.Create"       [HTTP session info id] -> TCP info id
//                                  (InvalidConfig for an unknown HTTP session
//                                  info); it goes with its HTTP session info
//   "TCP.SessionInfo.GetConnectionState" [id] -> INT32, from the HTTP
//                                  session's status at the clock's now:
//                                  Connecting 4 SYN_SENT, Running 5
//                                  ESTABLISHED, Finished 11 TIME_WAIT,
//                                  otherwise 1 CLOSED
//   "TCP.SessionInfo.GetCongestionAvoidanceAlgorithm" [id] -> "newreno"
//   "TCP.SessionInfo.GetMaximumSegmentSize" [id] -> 1460
//   "TCP.SessionInfo.IsPragueEnabled" [id] -> false
//
// A command naming an unknown TCP info fails with InvalidConfig.
//
// Test controls (run on the server loop; an info that does not live:
// InvalidConfig):
//   setConnection(id, connection)  what the info answers from now on; a
//                                  state set there replaces the one of the
//                                  HTTP session's status
//   setDefaults(connection)        what new infos answer (the state is not taken)
//   infos()                        the live infos' ids, in creation order

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/http/HTTPSessionInfoArea.h"

namespace loadspring {
namespace sim {

class TCPSessionInfoArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    struct Connection {
        std::optional<std::int32_t> state;  // none: from the HTTP session's status
        std::string algorithm = "newreno";
        std::int32_t maximumSegmentSize = 1460;
        bool prague = false;
    };

    TCPSessionInfoArea(SimServer& sim, HTTPSessionInfoArea sessions);
    // Called with each new info's id, right after it was made (the wiring, kept over resets).
    void onCreated(std::function<void(const RemoteId&)> created);

    // ---- test controls ----------------------------------------------------------------------------
    void setConnection(const RemoteId& id, const Connection& connection);
    void setDefaults(const Connection& connection);
    std::vector<RemoteId> infos() const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
