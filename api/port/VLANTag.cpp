#include "api/port/VLANTag.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "api/core/Exceptions.h"
#include "api/port/LoadspringPort.h"
#include "types/VLANCommands.h"
#include "rpc/Client.h"
#include "types/ServerErrors.h"

namespace API {

namespace Command = Morvanta::Communication::VLAN;

namespace {

// "0x" and at least four lower-case hex digits of the 32-bit pattern.
std::string ProtocolIdText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

// Values outside the width of their frame field never reach the server.
void CheckRange(const char* what, int value, int max) {
    if (value < 0 || value > max) {
        throw PrivateExceptions::OutOfRange(std::string(what) + " " + std::to_string(value) + " (0 to " +
                                            std::to_string(max) + ")");
    }
}

}  // namespace

namespace Detail {

// How a tag reaches the server: by index on a stacking server, by the port
// alone on an older one.
class RemoteVLANTag {
public:
    virtual ~RemoteVLANTag() = default;
    virtual int getProtocolId() = 0;
    virtual void setProtocolId(int value) = 0;
    virtual int getId() = 0;
    virtual void setId(int value) = 0;
    virtual int getPriority() = 0;
    virtual void setPriority(int value) = 0;
    virtual bool getDropEligible() = 0;
    virtual void setDropEligible(bool value) = 0;
};

class RemoteVLANTag_WithStacking final : public RemoteVLANTag {
public:
    RemoteVLANTag_WithStacking(LoadspringPort& port, int index) : fPort(port), fIndex(index) {}

    int getProtocolId() override {
        const int value = ask<Command::GetProtocolIdByIndex>();
        if (value < 0) throw Morvanta::Communication::InvalidConfig(value);
        return value;
    }
    void setProtocolId(int value) override { ask<Command::SetProtocolIdByIndex>(value); }
    int getId() override { return ask<Command::GetIdByIndex>(); }
    void setId(int value) override { ask<Command::SetIdByIndex>(value); }
    int getPriority() override { return ask<Command::GetPriorityByIndex>(); }
    void setPriority(int value) override { ask<Command::SetPriorityByIndex>(value); }
    bool getDropEligible() override { return ask<Command::GetDropEligibleByIndex>(); }
    void setDropEligible(bool value) override { ask<Command::SetDropEligibleByIndex>(value); }

private:
    template <class Cmd, class... Args>
    typename Cmd::result_type ask(Args... args) {
        return fPort.getClient().send<Cmd>(fPort.getRemoteId(), fIndex, args...);
    }

    LoadspringPort& fPort;
    const int fIndex;
};

class RemoteVLANTag_WithoutStacking final : public RemoteVLANTag {
public:
    explicit RemoteVLANTag_WithoutStacking(LoadspringPort& port) : fPort(port) {}

    // Such a server tags every frame with the default protocol id and has no
    // command to change it: another value is refused rather than kept here,
    // where it would never reach the frames.
    int getProtocolId() override { return fProtocolId; }
    void setProtocolId(int value) override {
        if (value != VLANTag::kDefaultProtocolId) {
            throw UnsupportedFeature("VLAN protocol id " + ProtocolIdText(value) + " (no stacked VLAN tags)");
        }
        fProtocolId = value;
    }
    int getId() override { return ask<Command::GetId>(); }
    void setId(int value) override { ask<Command::SetId>(value); }
    int getPriority() override { return ask<Command::GetPriority>(); }
    void setPriority(int value) override { ask<Command::SetPriority>(value); }
    bool getDropEligible() override { return ask<Command::GetDropEligible>(); }
    void setDropEligible(bool value) override { ask<Command::SetDropEligible>(value); }

private:
    template <class Cmd, class... Args>
    typename Cmd::result_type ask(Args... args) {
        return fPort.getClient().send<Cmd>(fPort.getRemoteId(), args...);
    }

    LoadspringPort& fPort;
    int fProtocolId = VLANTag::kDefaultProtocolId;
};

}  // namespace Detail

class VLANTag::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    // The cached value, asked of the server once.
    template <class T, class Fetch>
    static T Cached(std::optional<T>& cache, Fetch fetch) {
        if (!cache) cache = fetch();
        return *cache;
    }

    LoadspringPort& port;
    std::unique_ptr<Detail::RemoteVLANTag> remote;
    std::optional<int> id;
    std::optional<int> priority;
    std::optional<bool> dropEligible;
};

VLANTag::VLANTag(LoadspringPort& port) : Layer25Configuration(port, "VLANTag"), fImpl(new Impl(port)) {
    const Morvanta::RPC::Client& client = port.getClient();
    client.send<Command::AddVLANTag>(port.getRemoteId());
    if (client.hasCommandImpl(Morvanta::RPC::Detail::CommandName<Command::GetCount>())) {
        const int count = client.send<Command::GetCount>(port.getRemoteId());
        fImpl->remote.reset(new Detail::RemoteVLANTag_WithStacking(port, count - 1));
    } else {
        fImpl->remote.reset(new Detail::RemoteVLANTag_WithoutStacking(port));
    }
}

VLANTag::~VLANTag() = default;

bool VLANTag::Initialize() {
    RegisterAttribute("ID", &VLANTag::IDGet);
    RegisterAttribute("TPID", [this] { return ProtocolIdText(ProtocolIDGet()); });
    RegisterAttribute("Priority", &VLANTag::PriorityGet);
    RegisterAttribute("DropEligible", &VLANTag::DropEligibleGet);
    return Layer25Configuration::Initialize();
}

bool VLANTag::Finalize() {
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    return Layer25Configuration::Finalize();
}

VLANTag::Impl& VLANTag::impl() const {
    if (!fImpl) throw std::logic_error("VLANTag used after it was finalized");
    return *fImpl;
}

int VLANTag::IDGet() const {
    Impl& i = impl();
    return Impl::Cached(i.id, [&i] { return i.remote->getId(); });
}

void VLANTag::IDSet(int id) {
    CheckRange("VLAN ID", id, kMaxId);
    impl().remote->setId(id);
    impl().id = id;
}

int VLANTag::PriorityGet() const {
    Impl& i = impl();
    return Impl::Cached(i.priority, [&i] { return i.remote->getPriority(); });
}

void VLANTag::PrioritySet(int priority) {
    CheckRange("VLAN priority", priority, kMaxPriority);
    impl().remote->setPriority(priority);
    impl().priority = priority;
}

bool VLANTag::DropEligibleGet() const {
    Impl& i = impl();
    return Impl::Cached(i.dropEligible, [&i] { return i.remote->getDropEligible(); });
}

void VLANTag::DropEligibleSet(bool dropEligible) {
    impl().remote->setDropEligible(dropEligible);
    impl().dropEligible = dropEligible;
}

int VLANTag::ProtocolIDGet() const { return impl().remote->getProtocolId(); }

void VLANTag::ProtocolIDSet(int protocolId) {
    CheckRange("VLAN protocol id", protocolId, kMaxProtocolId);
    impl().remote->setProtocolId(protocolId);
}

}  // namespace API
