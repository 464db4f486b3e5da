#pragma once
// The simulated test server's HTTP session informations: one HTTP session as
// a client or a server sees it.
//
//   "HTTP.SessionInfo.CreateClientInfo"  [client id] -> info id (InvalidConfig
//                                  for an unknown client); the infos of a
//                                  client go with the client
//   "HTTP.SessionInfo.CreateServerInfoForClient" [server id, client id text]
//                                  -> info id, for the session the server keeps
//                                  for that server-client id (sim/http/HTTPServerArea.h:
//                                  the exchange it served last for it while
//                                  storing sessions), else InvalidConfig; the
//                                  info stays with that exchange
//   "HTTP.SessionInfo.GetRequestType"  [info] -> INT32 1 Size, 2 Duration
//   "HTTP.SessionInfo.GetRequestValue" [info] -> INT64 bytes or nanoseconds
//   "HTTP.SessionInfo.GetMethod"       [info] -> the method's text
//                                  A client's info answers what its client is
//                                  set to now, a server's what its exchange carries.
//   "HTTP.SessionInfo.GetRequestStatus" [info] -> INT32 100 to 160: the
//                                  client's status, or the server's side of the
//                                  exchange at the clock's now (160 after a reset)
//   "HTTP.SessionInfo.GetCumulativeSnapshot" and the other result commands
//                                  (sim/http/HTTPResultArea.h): every info is
//                                  registered there when made, its counters those
//                                  of its end of the exchange at the asked time
//                                  (sim/http/SessionCounters.h) with 100 its
//                                  creation time and 130 the time asked; an
//                                  info without an exchange counts nothing
//   "HTTP.SessionInfo.Destroy"     [info]
//
// A command naming an unknown info fails with InvalidConfig.
//
// Test controls (run on the server loop):
//   serveSession(server, clientId, session)  the server knows a session for
//                                  that client id from now on, without an
//                                  exchange, before the server area's (replaces one)
//   setServerSessionStatus(server, clientId, code)  its status from now on
//   infos()                        the live infos' ids, in creation order

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/http/HTTPClientArea.h"
#include "sim/http/HTTPExchange.h"
#include "sim/http/HTTPResultArea.h"
#include "sim/http/HTTPServerArea.h"

namespace loadspring {
namespace sim {

class HTTPSessionInfoArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    // What a server's session carries: the request and where it stands.
    using Session = HTTPClientArea::Request;

    HTTPSessionInfoArea(SimServer& sim, HTTPClientArea clients, HTTPServerArea servers, HTTPResultArea results);

    // The end of an exchange an info looks at; no exchange before a client's
    // first start or for a session served by serveSession().
    struct Endpoint {
        std::shared_ptr<const HTTPExchange> exchange;
        HTTPExchange::Side side = HTTPExchange::Side::Client;
    };

    // ---- for the other areas, on the server loop ------------------------------------------------
    // The request of the info `id` at `now`; an unknown info: InvalidConfig.
    Session request(const RemoteId& id, std::int64_t now) const;
    // The end of the exchange of the info `id` at `now`; an unknown info: InvalidConfig.
    Endpoint endpoint(const RemoteId& id, std::int64_t now) const;
    // The objects of `store` that hang on an info go with the info.
    void cascadeTo(std::weak_ptr<StoreBase> store);

    // ---- test controls ----------------------------------------------------------------------------
    void serveSession(const RemoteId& server, const std::string& clientId, const Session& session);
    void setServerSessionStatus(const RemoteId& server, const std::string& clientId, std::int32_t code);
    std::vector<RemoteId> infos() const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
