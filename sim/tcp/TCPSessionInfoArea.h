#pragma once
// The simulated test server's TCP session informations: the TCP view of one
// HTTP session.
//
//   "TCP.SessionInfo.Create"       [HTTP session info id] -> TCP info id
//                                  (InvalidConfig for an unknown HTTP session
//                                  info); it goes with its HTTP session info
//   "TCP.SessionInfo.GetConnectionState" [id] -> INT32, the state of the
//                                  HTTP session's end of its exchange at the
//                                  clock's now (sim/http/SessionCounters.h:
//                                  SYN_SENT, ESTABLISHED, FIN_WAIT_1,
//                                  TIME_WAIT, CLOSED...); a session without an
//                                  exchange: from its status (Connecting 4
//                                  SYN_SENT, Running 5 ESTABLISHED, Finished 11
//                                  TIME_WAIT, otherwise 1 CLOSED)
//   "TCP.SessionInfo.GetCongestionAvoidanceAlgorithm" [id] -> the algorithm
//                                  text of that end's TCP settings when the
//                                  request started (the client's or the server's;
//                                  "none" runs as the defaults' algorithm)
//   "TCP.SessionInfo.GetMaximumSegmentSize" [id] -> the MSS the connection
//                                  uses (the smaller of both ends')
//   "TCP.SessionInfo.IsPragueEnabled" [id] -> that end's Prague setting
//                                  Without an exchange: the defaults ("newreno",
//                                  1460, false).
//   "TCP.SessionInfo.GetCumulativeSnapshot" and the other result commands
//                                  (sim/tcp/TCPResultArea.h): every info is
//                                  registered there when made, its counters
//                                  those of its end of the connection at the
//                                  asked time, with 110 its creation time and
//                                  120 the time asked
//
// A command naming an unknown TCP info fails with InvalidConfig.
//
// Test controls (run on the server loop; an info that does not live:
// InvalidConfig):
//   setConnection(id, connection)  what the info answers from now on; a
//                                  state set there replaces the one of the
//                                  exchange
//   setDefaults(connection)        what infos without an exchange answer
//                                  from now on (the state is not taken)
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
#include "sim/tcp/TCPResultArea.h"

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

    TCPSessionInfoArea(SimServer& sim, HTTPSessionInfoArea sessions, TCPResultArea results);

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
