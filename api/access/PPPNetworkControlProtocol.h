#pragma once
// The base of a PPP link's network control protocol handles (IPv4CPProtocol,
// IPv6CPProtocol): a child of the link in the object tree with no server
// object of its own; it keeps the link, on whose connection and with whose
// remote id it sends, and its Finalize sends nothing.

#include <string>

#include "api/access/PPPProtocol.h"
#include "api/core/AbstractObject.h"

namespace API {

class PPPNetworkControlProtocol : public AbstractObject {
public:
    PPPNetworkControlProtocol(PPPProtocol& link, const std::string& type) : AbstractObject(link, type), fLink(link) {}
    ~PPPNetworkControlProtocol() override = default;

    bool Initialize() override = 0;
    /// Sends nothing.
    bool Finalize() override { return AbstractObject::Finalize(); }

protected:
    /// The link whose commands the handle sends.
    PPPProtocol& Link() const { return fLink; }

private:
    PPPProtocol& fLink;
};

}  // namespace API
