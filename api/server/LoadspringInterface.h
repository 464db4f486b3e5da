#pragma once
// One traffic interface of a test server: where ports are created. It mirrors
// an interface that already exists on the server (nothing is created by a
// command) and is built by its physical interface from one of the
// descriptor's interface ids; it lives as long as the physical interface.
//
// Name: the physical interface's name, followed by "-" and the port id when
// that is above 0 ("trunk-1-3"; "nontrunk-2" for the single test interface of
// a non-trunk physical interface).
//
// The interface owns what is created on it (ports, packet dumps, interface
// monitors) and releases them in that order when it is finalized. It holds
// them by the rows of LS_INTERFACE_CHILD_LISTS; each kind's area defines the
// interface's operations for its row, and the server's that forward to them
// (api/server/InterfaceChildren.h), so this folder includes none of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

namespace API {

class InterfaceMonitor;
class LoadspringPort;
class LoadspringServer;
class PacketDump;
class PhysicalInterface;

namespace Detail {
struct InterfaceAccess;
}

// What is created on the interface, one row per kind, in the order of release:
// X(class, row name).
#define LS_INTERFACE_CHILD_LISTS(X) X(LoadspringPort, Ports) X(PacketDump, PacketDumps) X(InterfaceMonitor, Monitors)

class LoadspringInterface : public AbstractObject,
                            public Morvanta::RPC::ClientObject<LoadspringInterface>,
                            public proxy::Proxiable<LoadspringInterface> {
public:
    /// A child of the physical interface; sends nothing.
    LoadspringInterface(PhysicalInterface& physical, const Morvanta::RPC::RemoteId& remoteId, int portId);
    ~LoadspringInterface() override;

    /// Registers "Name".
    bool Initialize() override;
    /// Releases the objects created on the interface; sends nothing itself.
    bool Finalize() override;

    /// The name: the physical interface's name, then "-" and the port id when
    /// the port id is above 0 ("trunk-1-2", "nontrunk-1").
    const std::string& NameGet() const;
    /// The port id: 0 for the single test interface of a non-trunk or USB
    /// physical interface, 1, 2, ... for those of a trunk. No request.
    int PortIdGet() const;
    /// The physical interface that carries this test interface.
    PhysicalInterface& GetPhysicalInterface();
    LoadspringServer& GetLoadspringServer();

    /// The interface's maximum transmit speed in bits per second, without VLAN
    /// overhead. Asked on every call. From a server that does not offer the
    /// speed: 1000000000, without a request.
    std::int64_t SpeedGet() const;
    /// The id of the switch the interface is on. Asked on every call: the low
    /// 32 bits of the reply as a signed number. From a server that does not
    /// offer the switch id: 1, without a request.
    std::int64_t SwitchIdGet() const;

    /// A new port on this interface, created on the server and owned by the interface.
    LoadspringPort* PortCreate();
    /// The ports, in creation order.
    std::vector<LoadspringPort*> PortGet();
    /// The number of ports on this interface.
    unsigned int PortCountGet() const;
    /// Releases the port (destroyed on the server, then here); a port that is
    /// not on this interface is ignored.
    void PortDestroy(LoadspringPort& port);

    /// A new packet dump of this interface (PacketDump.h), owned by it.
    PacketDump* PacketDumpCreate();
    /// Releases the dump (finalized, then deleted); one not on this interface is ignored.
    void PacketDumpDestroy(PacketDump& dump);
    // ---- interface monitors ----
    /// A new interface monitor, created on the server and owned by the interface.
    InterfaceMonitor* InterfaceMonitorCreate();
    /// Releases the monitor (sends nothing); one not on this interface is ignored.
    void InterfaceMonitorDestroy(InterfaceMonitor& monitor);

private:
    friend struct Detail::InterfaceAccess;

    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
