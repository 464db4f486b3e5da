#pragma once
// The base of a port's layer 3 configuration (IPv4 or IPv6; a port holds at
// most one, of either family). The object is a child of the port in the
// object tree and keeps the owning port, through which the protocol objects
// on it (DHCP, ICMP, IGMP) reach the port. The base sends nothing and keeps
// no server state.

#include <cstddef>
#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class LoadspringPort;

namespace Detail {
class AttachedSlots;
}

// Declares, inside a configuration's class, the rows of its protocol table
// TABLE (X(class, operation name)): `enum class ProtocolRow` with one
// enumerator per row and Count, and ProtocolSlots(), the rows' slots (a
// finalized configuration throws std::logic_error). Each area defines its
// Protocol<name>Get with LS_CONFIGURATION_PROTOCOL (api/port/AttachedChildren.h).
#define LS_LAYER3_PROTOCOL_ROW(TYPE, NAME) NAME,
#define LS_LAYER3_PROTOCOL_ROWS(TABLE)                                            \
    enum class ProtocolRow : std::size_t { TABLE(LS_LAYER3_PROTOCOL_ROW) Count }; \
    Detail::AttachedSlots& ProtocolSlots();

class Layer3Configuration : public AbstractObject {
public:
    /// Becomes a child of `port` under the type name `type`; sends nothing.
    Layer3Configuration(LoadspringPort& port, const std::string& type);
    ~Layer3Configuration() override;

    /// Both do nothing and return true.
    bool Initialize() override;
    bool Finalize() override;

    /// The port that created (and owns) this configuration.
    LoadspringPort* PortGet();
    const LoadspringPort* PortGet() const;

    /// True for a valid IPv4 address text, else for a valid IPv6 address text.
    /// The derived configurations offer the same name for their own family only.
    static bool IsValidLayer3Address(const std::string& address);

private:
    LoadspringPort* fPort;
};

}  // namespace API
