#pragma once
// An object that holds the client of a server connection: the test-server and
// meeting-server connections. Objects below a connection reach its client by
// walking up the object tree (FindClientHolder), as the result objects and the
// batched results refresh do.

#include <utility>

#include "api/core/AbstractObject.h"
#include "rpc/ClientObject.h"

namespace API {

// getClient() is the connection's own client; it lives as long as the holder.
class ClientHolder : public Morvanta::RPC::ClientGetter {
public:
    ~ClientHolder() override;

    // The connection's own commands (no remote id first): Cmd with `args`,
    // waiting for the reply.
    template <class Cmd, class... Args>
    typename Cmd::result_type Send(Args&&... args) const {
        return getClient().template send<Cmd>(std::forward<Args>(args)...);
    }
    // Whether the server lists Cmd among its commands.
    template <class Cmd>
    bool HasCommand() const {
        return getClient().template hasCommand<Cmd>();
    }
};

namespace Detail {

// How many parent steps the connection search takes at most.
constexpr int kConnectionSearchDepth = 10;

// The first ancestor of `object` that holds a client: steps to the parent at
// most kConnectionSearchDepth times (the object itself is not tested). Null
// when there is none within that many steps or the chain of parents ends first.
ClientHolder* FindClientHolder(AbstractObject& object);

// The client of FindClientHolder(object); throws API::TechnicalError naming
// the object's type when there is none.
const Morvanta::RPC::Client& ConnectionClientOf(AbstractObject& object);

}  // namespace Detail
}  // namespace API
