#pragma once
// What captured HTTP data needs of the HTTP client that hands it out: the
// object it hangs under in the description tree (the client itself), and the
// connection and remote id with which it asks for the data once
// ("HTTP.Client.GetCapture" [client id]).
//
// An HTTP client derives from this beside its Morvanta::RPC::ClientObject
// part, whose getClient() and getRemoteId() then answer for both (the getters
// are virtual bases of either), and returns itself from CaptureParentGet().

#include "api/core/AbstractObject.h"
#include "rpc/ClientObject.h"

namespace API {

class HTTPCaptureOwner : public virtual Morvanta::RPC::ClientGetter, public virtual Morvanta::RPC::RemoteIdGetter {
public:
    ~HTTPCaptureOwner() override = default;

    /// The parent of the captured data: the HTTP client as an API object.
    virtual AbstractObject& CaptureParentGet() = 0;
};

}  // namespace API
