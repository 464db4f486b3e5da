#pragma once
// The base of a port's layer 2 configuration (the Ethernet settings). A port
// holds at most one; its Layer2EthIISet creates it. The object is a child of
// the port in the object tree and keeps the owning port; the base sends
// nothing and keeps no server state: the derived class does all server work.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class LoadspringPort;

class Layer2Configuration : public AbstractObject {
public:
    /// Becomes a child of `port` under the type name `type`; sends nothing.
    Layer2Configuration(LoadspringPort* port, const std::string& type);
    ~Layer2Configuration() override;

    /// Both do nothing and return true.
    bool Initialize() override;
    bool Finalize() override;

    /// The layer 2 address, as text (the MAC address for Ethernet).
    virtual void AddressSet(const std::string& address) = 0;
    virtual std::string AddressGet() const = 0;

    /// The port that created (and owns) this configuration.
    LoadspringPort* PortGet();

private:
    LoadspringPort* fPort;
};

}  // namespace API
