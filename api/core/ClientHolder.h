#pragma once
// An object that holds the client of a server connection: the test-server and
// meeting-server connections. Objects below a connection do not search for
// it: each is handed its owner's client when it is built.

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

}  // namespace API
