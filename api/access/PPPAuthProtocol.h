#pragma once
// The base of a PPP link's authentication handles (PAPProtocol, CHAPProtocol):
// a child of the link in the object tree with no server object of its own;
// it keeps the link, on whose connection and with whose remote id it sends,
// and its Finalize sends nothing.

#include <string>

#include "api/access/PPPProtocol.h"
#include "api/core/AbstractObject.h"

namespace API {

class PPPAuthProtocol : public AbstractObject {
public:
    PPPAuthProtocol(PPPProtocol& link, const std::string& type) : AbstractObject(link, type), fLink(link) {}
    ~PPPAuthProtocol() override = default;

    bool Initialize() override = 0;
    /// Sends nothing.
    bool Finalize() override { return AbstractObject::Finalize(); }

#ifndef SWIG
    // Scripts find it on each handle class, which declares it for them.
    /// The PPP link the handle belongs to.
    PPPProtocol* GetPPPProtocol() { return &fLink; }
    const PPPProtocol* GetPPPProtocol() const { return &fLink; }
#endif

private:
    PPPProtocol& fLink;
};

}  // namespace API
