/*
 * Implements the VLAN tag by routing every server access through a Detail::RemoteVLANTag, picked
 * once in the constructor from whether the port knows "VLAN.GetCount". Impl owns that remote and
 * keeps the ID, priority and drop eligible values in ServerValue fields, while the protocol id is
 * read through the remote each time. Setters check the frame-field range first, then hand the
 * value and the remote's setter to the ServerValue. Finalize drops Impl, so any later call fails
 * in impl() with std::logic_error.
 */
#include "api/port/VLANTag.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "api/core/Exceptions.h"
#include "api/core/ServerValue.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "types/VLANCommands.h"
#include "types/ServerErrors.h"

namespace API {

namespace Command = Morvanta::Communication::VLAN;

namespace {

// "0x" and at least four lower-case hex digits of the 32-bit pattern.
std::string ProtocolIdText(int value) {
    char text[16];
    // The cast through std::uint32_t prints negative input as its 32-bit pattern: 0x8100 gives
    // "0x8100", 5 gives "0x0005", -1 gives "0xffffffff", which still fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

// Values outside the width of their frame field never reach the server.
void CheckRange(const char* what, int value, int max) {
    // Both bounds are inclusive: with max 0xFFF, 4095 passes and 4096 throws with the text "VLAN
    // ID 4096 (0 to 4095)".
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
    // The index is fixed for the tag's life, since releasing a tag sends nothing and the other
    // tags keep their places.
    RemoteVLANTag_WithStacking(LoadspringPort& port, int index) : fPort(port), fIndex(index) {}

    int getProtocolId() override {
        const int value = fPort.Send<Command::GetProtocolIdByIndex>(fIndex);
        // A negative reply becomes InvalidConfig carrying that reply value, so it never reaches
        // the caller as a protocol id.
        if (value < 0) throw Morvanta::Communication::InvalidConfig(value);
        return value;
    }
    void setProtocolId(int value) override { fPort.Send<Command::SetProtocolIdByIndex>(fIndex, value); }
    int getId() override { return fPort.Send<Command::GetIdByIndex>(fIndex); }
    void setId(int value) override { fPort.Send<Command::SetIdByIndex>(fIndex, value); }
    int getPriority() override { return fPort.Send<Command::GetPriorityByIndex>(fIndex); }
    void setPriority(int value) override { fPort.Send<Command::SetPriorityByIndex>(fIndex, value); }
    bool getDropEligible() override { return fPort.Send<Command::GetDropEligibleByIndex>(fIndex); }
    void setDropEligible(bool value) override { fPort.Send<Command::SetDropEligibleByIndex>(fIndex, value); }

private:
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
        // Only the default gets here, so the stored value is always kVLANTag::kDefaultProtocolId.
        fProtocolId = value;
    }
    int getId() override { return fPort.Send<Command::GetId>(); }
    void setId(int value) override { fPort.Send<Command::SetId>(value); }
    int getPriority() override { return fPort.Send<Command::GetPriority>(); }
    void setPriority(int value) override { fPort.Send<Command::SetPriority>(value); }
    bool getDropEligible() override { return fPort.Send<Command::GetDropEligible>(); }
    void setDropEligible(bool value) override { fPort.Send<Command::SetDropEligible>(value); }

private:
    LoadspringPort& fPort;
    int fProtocolId = VLANTag::kDefaultProtocolId;
};

}  // namespace Detail

class VLANTag::Impl {
public:
    // Owned here and set in every branch of the constructor, so it is never null while Impl
    // exists.
    std::unique_ptr<Detail::RemoteVLANTag> remote;
    ServerValue<int> id;
    ServerValue<int> priority;
    ServerValue<bool> dropEligible;
};

VLANTag::VLANTag(LoadspringPort& port) : Layer25Configuration(port, "VLANTag"), fImpl(new Impl()) {
    // The add must come before the count: the count includes the new tag, so a third tag reads 3
    // and takes index 2.
    port.Send<Command::AddVLANTag>();
    if (port.HasCommand<Command::GetCount>()) {
        const int count = port.Send<Command::GetCount>();
        fImpl->remote.reset(new Detail::RemoteVLANTag_WithStacking(port, count - 1));
    } else {
        fImpl->remote.reset(new Detail::RemoteVLANTag_WithoutStacking(port));
    }
}

VLANTag::~VLANTag() = default;

bool VLANTag::Initialize() {
    RegisterAttribute("ID", &VLANTag::IDGet);
    // Attribute text comes from ProtocolIdText, so a protocol id of 0x88a8 shows as "0x88a8".
    RegisterAttribute("TPID", [this] { return ProtocolIdText(ProtocolIDGet()); });
    RegisterAttribute("Priority", &VLANTag::PriorityGet);
    RegisterAttribute("DropEligible", &VLANTag::DropEligibleGet);
    return Layer25Configuration::Initialize();
}

bool VLANTag::Finalize() {
    // Moving out first leaves fImpl null before Impl is destroyed, so impl() throws for any later
    // call; the tag stays on the server.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    return Layer25Configuration::Finalize();
}

VLANTag::Impl& VLANTag::impl() const {
    if (!fImpl) throw std::logic_error("VLANTag used after it was finalized");
    return *fImpl;
}

// The remote's getter goes along with the call, so the ServerValue can ask the server when it
// holds no value yet.
int VLANTag::IDGet() const { return impl().id.Get(*impl().remote, &Detail::RemoteVLANTag::getId); }

void VLANTag::IDSet(int id) {
    // The range check comes first, so an out-of-range value leaves both the server and the kept
    // value unchanged.
    CheckRange("VLAN ID", id, kMaxId);
    impl().id.Set(id, *impl().remote, &Detail::RemoteVLANTag::setId);
}

int VLANTag::PriorityGet() const { return impl().priority.Get(*impl().remote, &Detail::RemoteVLANTag::getPriority); }

void VLANTag::PrioritySet(int priority) {
    CheckRange("VLAN priority", priority, kMaxPriority);
    impl().priority.Set(priority, *impl().remote, &Detail::RemoteVLANTag::setPriority);
}

bool VLANTag::DropEligibleGet() const {
    return impl().dropEligible.Get(*impl().remote, &Detail::RemoteVLANTag::getDropEligible);
}

void VLANTag::DropEligibleSet(bool dropEligible) {
    impl().dropEligible.Set(dropEligible, *impl().remote, &Detail::RemoteVLANTag::setDropEligible);
}

// This getter skips any kept value: each call goes to the remote, which on a stacking server is a
// request.
int VLANTag::ProtocolIDGet() const { return impl().remote->getProtocolId(); }

void VLANTag::ProtocolIDSet(int protocolId) {
    // The range is checked on both server generations, so 0x10000 throws OutOfRange before an
    // older server's UnsupportedFeature check.
    CheckRange("VLAN protocol id", protocolId, kMaxProtocolId);
    impl().remote->setProtocolId(protocolId);
}

// The port's Layer25VlanAdd, Layer25VlanGet and Layer25VlanRemove.
LS_PORT_CHILD_OPERATIONS(VLANTag, Layer25Vlan)

}  // namespace API
