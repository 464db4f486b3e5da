#pragma once
// Builds a checked value for a setter before anything is sent: a value that
// its type refuses raises, through the server connection's mapper, the API
// exception of the type's server error (a ranged port below 1:
// API::PrivateExceptions::InvalidConfig "Invalid config: <value>").

#include "api/server/LoadspringServer.h"
#include "rpc/Exception.h"
#include "types/RangedValue.h"

namespace API {

template <class Checked, class Value>
Checked try_instantiate(const LoadspringServer& server, const Value& value) {
    try {
        return Checked(value);
    } catch (const Morvanta::RPC::Exception& error) {
        server.HandleError(error);
    }
}

}  // namespace API
