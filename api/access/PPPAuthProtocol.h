#pragma once
// The base of a PPP link's authentication handles (PAPProtocol, CHAPProtocol):
// a child of the link in the object tree; no state or operations of its own.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class PPPAuthProtocol : public AbstractObject {
public:
    PPPAuthProtocol(AbstractObject& parent, const std::string& type) : AbstractObject(parent, type) {}
    ~PPPAuthProtocol() override = default;

    bool Initialize() override = 0;
    bool Finalize() override = 0;
};

}  // namespace API
