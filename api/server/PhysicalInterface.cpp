/*
 * Converts the physical-interface type, link status and link type to and from their texts through
 * shared tables, and implements PhysicalInterface on top of a stored server descriptor. Impl keeps
 * the connection, position, name and descriptor, plus the owned list of test interfaces. The
 * getters parse or copy fields of that descriptor on each call, so a descriptor passed to
 * updateDescriptor shows at once. Initialize registers the attributes and then builds the test
 * interfaces from the descriptor's interface ids. Finalize releases those test interfaces and then
 * drops Impl.
 */
#include "api/server/PhysicalInterface.h"

#include <ostream>
#include <stdexcept>

#include "api/core/ChildList.h"
#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/server/LoadspringInterface.h"
#include "rpc/Logging.h"

namespace API {

namespace {

// These texts are what the "Type" attribute shows and what TypeGet matches the descriptor's type
// text against.
const EnumTexts<PhysicalInterfaceType> kInterfaceTypes{{{PhysicalInterfaceType::Trunk, "trunk"},
                                                        {PhysicalInterfaceType::NonTrunk, "nontrunk"},
                                                        {PhysicalInterfaceType::NonTrunkUSB, "usb"}},
                                                       "PhysicalInterfaceType: "};
const EnumTexts<LinkStatus> kLinkStatuses{{{LinkStatus::Offline, "Offline"},
                                           {LinkStatus::Online, "Online"},
                                           {LinkStatus::Unplugged, "Unplugged"},
                                           {LinkStatus::Unknown, "Unknown"}},
                                          "LinkStatus: "};
const EnumTexts<LinkType> kLinkTypes{{{LinkType::Ethernet, "Ethernet"}, {LinkType::USB, "USB"}}, "LinkType: "};

}  // namespace

// The three converters and the three parsers each hand their value to one of the tables above, so
// a new enumerator needs a table entry here before it can be converted either way.
std::string ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType type) { return kInterfaceTypes.ToText(type); }
std::string ConvertLinkStatusToString(LinkStatus status) { return kLinkStatuses.ToText(status); }
std::string ConvertLinkTypeToString(LinkType type) { return kLinkTypes.ToText(type); }

PhysicalInterfaceType ParsePhysicalInterfaceType(const std::string& text) { return kInterfaceTypes.Parse(text); }
LinkStatus ParseLinkStatus(std::string text) { return kLinkStatuses.Parse(text); }
LinkType ParseLinkType(std::string text) { return kLinkTypes.Parse(text); }

std::ostream& operator<<(std::ostream& os, LinkType type) { return os << ConvertLinkTypeToString(type); }

// ---- PhysicalInterface ---------------------------------------------------------------------

class PhysicalInterface::Impl {
public:
    // Copies the descriptor and the name. Only the connection is held by reference, so the
    // connection must outlive this object.
    Impl(LoadspringServer& server, int id, const Descriptor& descriptor, const std::string& name)
        : server(server), id(id), descriptor(descriptor), name(name) {}

    LoadspringServer& server;
    const int id;
    Descriptor descriptor;
    const std::string name;
    // Empty until Initialize fills it. It owns the test interfaces and releases them when it is
    // cleared in Finalize.
    ChildList<LoadspringInterface> interfaces;
};

// The remote id comes from the descriptor, not from `id`. `id` is a local position that is only
// kept for IdGet.
PhysicalInterface::PhysicalInterface(AbstractObject& owner, LoadspringServer& server,
                                     const Morvanta::RPC::Client& client, int id, const Descriptor& descriptor,
                                     const std::string& name)
    : AbstractObject(owner, "PhysicalInterface"),
      ClientObject(client, descriptor.getPhysicalInterfaceId()),
      fImpl(new Impl(server, id, descriptor, name)) {
    LS_LOG(TRACE, "Created PhysicalInterface: " << static_cast<const void*>(this));
}

PhysicalInterface::~PhysicalInterface() = default;

bool PhysicalInterface::Initialize() {
    // "Type" and "LinkStatus" are lambdas because the getters return enums, and the attribute
    // needs the text form. Each is converted when the attribute is read.
    RegisterAttribute("Name", &PhysicalInterface::NameGet);
    RegisterAttribute("Type", [this] { return ConvertPhysicalInterfaceTypeToString(TypeGet()); });
    RegisterAttribute("NumberOfInterfaces", &PhysicalInterface::LoadspringInterfaceCountGet);
    RegisterAttribute("LinkStatus", [this] { return ConvertLinkStatusToString(LinkStatusGet()); });

    const std::vector<Morvanta::RPC::RemoteId> ids = fImpl->descriptor.getInterfaceIds();
    // Parsing happens before any test interface is built, so an unknown type text throws with the
    // list still empty.
    const PhysicalInterfaceType type = TypeGet();
    if (type == PhysicalInterfaceType::Trunk) {
        int portId = 0;
        // The pre-increment numbers the ports from 1. For example, three interface ids give port
        // ids 1, 2 and 3, in the order the descriptor lists them.
        for (const Morvanta::RPC::RemoteId& id : ids) fImpl->interfaces.Create(*this, id, ++portId);
    } else {
        // A non-trunk or USB card uses only the first id. Any further ids in the descriptor are
        // not turned into test interfaces.
        if (ids.empty()) {
            throw std::out_of_range("Physical interface " + fImpl->name + " lists no test interface");
        }
        fImpl->interfaces.Create(*this, ids.front(), 0);
    }
    // The base is initialized only after every test interface was built, so a throw above skips
    // it.
    return AbstractObject::Initialize();
}

bool PhysicalInterface::Finalize() {
    // The null check lets a second Finalize skip straight to the base. The test interfaces are
    // cleared while Impl, and the connection reference it holds, still exist.
    if (fImpl) fImpl->interfaces.Clear();
    fImpl.reset();
    return AbstractObject::Finalize();
}

int PhysicalInterface::IdGet() const { return fImpl->id; }
std::string PhysicalInterface::NameGet() const { return fImpl->name; }

PhysicalInterfaceType PhysicalInterface::TypeGet() const {
    return ParsePhysicalInterfaceType(fImpl->descriptor.getInterfaceType());
}

LinkStatus PhysicalInterface::LinkStatusGet() const { return ParseLinkStatus(fImpl->descriptor.getLinkStatus()); }

// This compares the raw type text exactly, without the enum table. So "Trunk" or "USB" in another
// letter case reaches the throw here.
LinkType PhysicalInterface::LinkTypeGet() const {
    const std::string& type = fImpl->descriptor.getInterfaceType();
    if (type == "trunk" || type == "nontrunk") return LinkType::Ethernet;
    if (type == "usb") return LinkType::USB;
    throw PrivateExceptions::ParseEnumException("Invalid InterfaceType: " + type);
}

std::string PhysicalInterface::MacAddressGet() const { return fImpl->descriptor.getMACAddress(); }
std::string PhysicalInterface::VendorNameGet() const { return fImpl->descriptor.getVendorName(); }
std::string PhysicalInterface::ProductNameGet() const { return fImpl->descriptor.getProductName(); }

// The list keeps ownership. The returned pointers are valid only until Finalize clears it.
std::vector<LoadspringInterface*> PhysicalInterface::LoadspringInterfaceGet() { return fImpl->interfaces.Items(); }

unsigned int PhysicalInterface::LoadspringInterfaceCountGet() const {
    return static_cast<unsigned int>(fImpl->interfaces.Size());
}

LoadspringServer& PhysicalInterface::GetLoadspringServer() { return fImpl->server; }

// The test interfaces built from the old descriptor's ids are not rebuilt or renumbered.
void PhysicalInterface::updateDescriptor(const Descriptor& descriptor) { fImpl->descriptor = descriptor; }

const PhysicalInterface::Descriptor& PhysicalInterface::DescriptorGet() const { return fImpl->descriptor; }

}  // namespace API
