#include "api/server/LoadspringInterface.h"

#include <stdexcept>

#include "api/server/InterfaceChildren.h"
#include "api/server/PhysicalInterface.h"
#include "types/ServerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Interface;

class LoadspringInterface::Impl {
public:
    Impl(PhysicalInterface& physical, int portId)
        : physical(physical),
          portId(portId),
          name(portId > 0 ? physical.NameGet() + "-" + std::to_string(portId) : physical.NameGet()),
          children(static_cast<std::size_t>(Detail::InterfaceRow::Count)) {}
    // An implementation discarded without Finalize releases the rows last first.
    ~Impl() { children.Release(Detail::InterfaceRow(0), Detail::InterfaceRow::Count, true); }

    // Releases what was created on the interface, row by row (ports, then
    // packet dumps, then interface monitors), each list first to last.
    void ReleaseChildren() noexcept { children.ReleaseAll(); }

    PhysicalInterface& physical;
    const int portId;
    const std::string name;
    // What is created on the interface, one slot per row of
    // LS_INTERFACE_CHILD_LISTS, filled by the areas' operations.
    Detail::AttachedSlots children;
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

// ---- what the areas reach ----------------------------------------------------------

namespace Detail {

AttachedSlots& InterfaceAccess::Slots(LoadspringInterface& interface) {
    if (!interface.fImpl) throw std::logic_error("LoadspringInterface used after it was finalized");
    return interface.fImpl->children;
}

AttachedSlots* InterfaceAccess::SlotsIfAny(const LoadspringInterface& interface) {
    return interface.fImpl ? &interface.fImpl->children : nullptr;
}

}  // namespace Detail

}  // namespace API
