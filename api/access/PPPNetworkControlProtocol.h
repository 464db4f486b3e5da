#pragma once
// The base of a PPP link's network control protocol handles (IPv4CPProtocol,
// IPv6CPProtocol): a child of the link in the object tree; no state or
// operations of its own.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class PPPNetworkControlProtocol : public AbstractObject {
public:
    PPPNetworkControlProtocol(AbstractObject& parent, const std::string& type) : AbstractObject(parent, type) {}
    ~PPPNetworkControlProtocol() override = default;

    bool Initialize() override = 0;
    bool Finalize() override = 0;
};

}  // namespace API
