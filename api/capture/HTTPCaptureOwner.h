#pragma once
// What captured HTTP data needs of the HTTP client that hands it out: the
// object it hangs under in the description tree (the client itself), and the
// client's client object, whose connection and remote id ask for the data
// once ("HTTP.Client.GetCapture" [client id]). Both are handed over when the
// owner is built.
//
// An HTTP client derives from this after its AbstractObject and
// Morvanta::RPC::ClientObject parts and passes itself for both:
//
//     class HTTPClient : public AbstractObject, public Morvanta::RPC::ClientObject<HTTPClient>,
//                        public HTTPCaptureOwner {
//         HTTPClient(...) : AbstractObject(...), ClientObject(...), HTTPCaptureOwner(*this, *this) {}
//     };

#include "api/core/AbstractObject.h"
#include "rpc/ClientObject.h"

namespace API {

class HTTPCaptureOwner {
public:
    HTTPCaptureOwner(AbstractObject& parent, const Morvanta::RPC::AbstractClientObject& client)
        : fParent(parent), fClient(client) {}
    virtual ~HTTPCaptureOwner() = default;

    HTTPCaptureOwner(const HTTPCaptureOwner&) = delete;
    HTTPCaptureOwner& operator=(const HTTPCaptureOwner&) = delete;

    /// The parent of the captured data: the HTTP client as an API object.
    AbstractObject& CaptureParentGet() { return fParent; }
    /// The HTTP client's client object, through which the data is asked for.
    const Morvanta::RPC::AbstractClientObject& CaptureClientGet() const { return fClient; }

private:
    AbstractObject& fParent;
    const Morvanta::RPC::AbstractClientObject& fClient;
};

}  // namespace API
