#include "api/server/LoadspringInterface.h"

#include "api/capture/InterfaceMonitor.h"
#include "api/capture/PacketDump.h"
#include "api/core/ChildList.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringServer.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "api/server/PhysicalInterface.h"
#include "types/ServerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Interface;

class LoadspringInterface::Impl {
public:
    Impl(PhysicalInterface& physical, int portId)
        : physical(physical),
          portId(portId),
          name(portId > 0 ? physical.NameGet() + "-" + std::to_string(portId) : physical.NameGet()) {}

    // Releases what was created on the interface, each list first to last:
    // ports, then packet dumps, then interface monitors.
    void ReleaseChildren() {
        ports.Clear();
        packetDumps.Clear();
        monitors.Clear();
    }

    PhysicalInterface& physical;
    const int portId;
    const std::string name;
    ChildList<LoadspringPort> ports;
    ChildList<PacketDump> packetDumps;
    ChildList<InterfaceMonitor> monitors;
    // The lists of what is created on the interface go here, each a
    // ChildList, declared in this order: ports, packet dumps, interface
    // monitors. ReleaseChildren clears them in that order; an implementation
    // discarded without Finalize releases them in the reverse one.
};

LoadspringInterface::LoadspringInterface(PhysicalInterface& physical, const Morvanta::RPC::RemoteId& remoteId,
                                         int portId)
    : AbstractObject(physical, "LoadspringInterface"),
      ClientObject(physical.getClient(), remoteId),
      fImpl(new Impl(physical, portId)) {}

LoadspringInterface::~LoadspringInterface() = default;

bool LoadspringInterface::Initialize() {
    RegisterAttribute("Name", &LoadspringInterface::NameGet);
    return AbstractObject::Initialize();
}

bool LoadspringInterface::Finalize() {
    if (fImpl) fImpl->ReleaseChildren();
    fImpl.reset();
    return AbstractObject::Finalize();
}

const std::string& LoadspringInterface::NameGet() const { return fImpl->name; }
int LoadspringInterface::PortIdGet() const { return fImpl->portId; }
PhysicalInterface& LoadspringInterface::GetPhysicalInterface() { return fImpl->physical; }
LoadspringServer& LoadspringInterface::GetLoadspringServer() { return fImpl->physical.GetLoadspringServer(); }

std::int64_t LoadspringInterface::SpeedGet() const {
    return HasCommand<Command::GetSpeed>() ? Send<Command::GetSpeed>() : 1000000000LL;
}

std::int64_t LoadspringInterface::SwitchIdGet() const {
    const long long reply = HasCommand<Command::GetSwitchId>() ? Send<Command::GetSwitchId>() : 1LL;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(reply)));
}

LoadspringPort* LoadspringInterface::PortCreate() {
    PhysicalInterface& physical = fImpl->physical;
    LoadspringServer& server = physical.GetLoadspringServer();
    PortCapabilityInputs inputs{[&server] { return server.ServiceInfoGet()->VersionGet(); },
                                [&server] { return server.ServiceInfoGet()->SeriesGet(); },
                                [&physical] { return ConvertPhysicalInterfaceTypeToString(physical.TypeGet()); }};
    return fImpl->ports.Create(*this, std::move(inputs));
}
std::vector<LoadspringPort*> LoadspringInterface::PortGet() { return fImpl->ports.Items(); }
unsigned int LoadspringInterface::PortCountGet() const { return static_cast<unsigned int>(fImpl->ports.Size()); }
void LoadspringInterface::PortDestroy(LoadspringPort& port) { fImpl->ports.Remove(&port); }

// ---- packet dumps
PacketDump* LoadspringInterface::PacketDumpCreate() { return fImpl->packetDumps.Create(*this); }
void LoadspringInterface::PacketDumpDestroy(PacketDump& dump) { fImpl->packetDumps.Remove(&dump); }
InterfaceMonitor* LoadspringInterface::InterfaceMonitorCreate() { return fImpl->monitors.Create(*this); }
void LoadspringInterface::InterfaceMonitorDestroy(InterfaceMonitor& monitor) { fImpl->monitors.Remove(&monitor); }

}  // namespace API
