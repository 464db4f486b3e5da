#pragma once
// An object that holds the client of a server connection: the test-server and
// meeting-server connections. Objects below a connection do not search for
// it: each is handed its owner's client when it is built.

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

}  // namespace API
