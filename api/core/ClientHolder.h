#pragma once
// An object that holds the client of a server connection: the test-server and
// meeting-server connections. Objects below a connection reach its client by
// walking up the object tree (FindClientHolder), as the result objects and the
// batched results refresh do.

#include "api/core/AbstractObject.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class ClientHolder {
public:
    virtual ~ClientHolder();
    // The connection's client; it lives as long as the holder.
    virtual const Morvanta::RPC::Client& getClient() const = 0;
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
