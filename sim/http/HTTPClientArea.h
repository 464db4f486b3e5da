#pragma once
// The simulated test server's HTTP clients, as far as their captured data
// goes:
//
//   "HTTP.Client.GetCapture"  [client] -> the bytes the client captured
//                             (empty when it captured nothing)
//
// A command naming an unknown client fails with InvalidConfig.
//
// Test controls (run on the server loop; a client that does not live:
// std::invalid_argument):
//   addClient()              a new HTTP client without captured data; its id
//   clients()                the live clients' ids, in creation order
//   setCapture(client, b)    the bytes the client has captured from now on

#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

class HTTPClientArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    explicit HTTPClientArea(SimServer& sim);

    // ---- test controls ----------------------------------------------------------------------------
    RemoteId addClient();
    std::vector<RemoteId> clients() const;
    void setCapture(const RemoteId& client, const std::string& bytes);

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
