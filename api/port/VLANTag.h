#pragma once
// One VLAN tag in the layer 2.5 stack of a test port, created by the port's
// Layer25VlanAdd ("VLAN.AddVLANTag" with the port's remote id); tags stack
// from the bottom up in the order they were added. The tag has no remote id
// of its own: it addresses the server through its port.
//
// Server generations: one that lists "VLAN.GetCount" stacks tags and the tag
// keeps its index on the port (the count right after the add, minus one);
// with an older server a port has a single tag and no protocol id command,
// so the protocol id stays the default 0x8100 and setting another one throws
// API::UnsupportedFeature. The generation is chosen once, at construction.
//
// The VLAN ID, priority and drop eligible indicator are asked of the server
// on the first get and kept; a set sends the value and keeps it after the
// server accepted it. The protocol id is asked on every get.
//
// Values are checked against the widths of their frame fields before anything
// is sent (VLAN ID 12 bits, priority 3 bits, protocol id 16 bits): a value
// outside throws API::PrivateExceptions::OutOfRange.
//
// Releasing the tag sends nothing: the tag stays on the server, and the other
// tags keep their indexes.

#include <memory>

#include "api/core/Proxy.h"
#include "api/port/Layer25Configuration.h"

namespace API {

class LoadspringPort;

class VLANTag : public Layer25Configuration, public proxy::Proxiable<VLANTag> {
public:
    static constexpr int kMaxId = 0xFFF;
    static constexpr int kMaxPriority = 7;
    static constexpr int kMaxProtocolId = 0xFFFF;
    static constexpr int kDefaultProtocolId = 0x8100;

    /// Adds the tag on the server and chooses the server generation. A failure
    /// propagates; an add the server accepted is not undone.
    explicit VLANTag(LoadspringPort& port);
    ~VLANTag() override;

    /// Registers "ID", "TPID" (0x and at least four lower-case hex digits),
    /// "Priority" and "DropEligible".
    bool Initialize() override;
    /// Sends nothing.
    bool Finalize() override;

    /// The VLAN ID (0 to 4095), asked of the server on the first call and kept.
    int IDGet() const;
    /// Sets the VLAN ID (0 to 4095; otherwise ConfigError "Value outside of
    /// allowed range: ...", nothing sent).
    void IDSet(int id);
    /// The priority (0 to 7), asked on the first call and kept.
    int PriorityGet() const;
    /// Sets the priority (0 to 7; otherwise ConfigError "Value outside of
    /// allowed range: ...", nothing sent).
    void PrioritySet(int priority);
    /// The drop eligible indicator, asked on the first call and kept.
    bool DropEligibleGet() const;
    /// Sets the drop eligible indicator.
    void DropEligibleSet(bool dropEligible);
    /// The protocol id (TPID), asked on every call; a stacking server's reply
    /// below 0 raises ConfigError "Invalid config: ...".
    int ProtocolIDGet() const;
    /// Sets the protocol id (TPID, 0 to 65535, default 0x8100); a server without
    /// stacking raises UnsupportedFeature for another value.
    void ProtocolIDSet(int protocolId);

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
