#pragma once
// The base of a port's layer 2.5 configurations (VLAN tags, PPPoE clients),
// stacked from the bottom up in the order the port created them. The object
// is a child of the port in the object tree and keeps the owning port; the
// base sends nothing and keeps no server state.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class LoadspringPort;

class Layer25Configuration : public AbstractObject {
public:
    /// Becomes a child of `port` under the type name `type`; sends nothing.
    Layer25Configuration(LoadspringPort& port, const std::string& type);
    ~Layer25Configuration() override;

    /// Both do nothing and return true.
    bool Initialize() override;
    bool Finalize() override;

    /// The port that created (and owns) this configuration.
    LoadspringPort* PortGet();
    const LoadspringPort* PortGet() const;

private:
    LoadspringPort* fPort;
};

}  // namespace API
