/*
 * Builds the descriptor, compares it field by field, and converts it to and from an eight-element
 * wire list; Pack, Unpack and the constructor all use the same member order.
 */
#include "types/PhysicalInterfaceDescriptor.h"

#include <tuple>
#include <utility>

#include "rpc/Pack.h"

namespace Morvanta {
namespace Communication {
namespace Server {

// Arguments are taken by value and moved in, so callers passing temporaries avoid a second copy.
PhysicalInterfaceDescriptor::PhysicalInterfaceDescriptor(RPC::RemoteId serverId, RPC::RemoteId physicalInterfaceId,
                                                         std::vector<RPC::RemoteId> interfaceIds,
                                                         std::string interfaceType, std::string linkStatus,
                                                         std::string macAddress, std::string vendorName,
                                                         std::string productName)
    : fServerId(std::move(serverId)),
      fPhysicalInterfaceId(std::move(physicalInterfaceId)),
      fInterfaceIds(std::move(interfaceIds)),
      fInterfaceType(std::move(interfaceType)),
      fLinkStatus(std::move(linkStatus)),
      fMACAddress(std::move(macAddress)),
      fVendorName(std::move(vendorName)),
      fProductName(std::move(productName)) {}

// Vectors compare element by element, so the same interface ids in a different order make the
// descriptors unequal.
bool operator==(const PhysicalInterfaceDescriptor& a, const PhysicalInterfaceDescriptor& b) {
    return a.fServerId == b.fServerId && a.fPhysicalInterfaceId == b.fPhysicalInterfaceId &&
           a.fInterfaceIds == b.fInterfaceIds && a.fInterfaceType == b.fInterfaceType &&
           a.fLinkStatus == b.fLinkStatus && a.fMACAddress == b.fMACAddress && a.fVendorName == b.fVendorName &&
           a.fProductName == b.fProductName;
}

RPC::RecursiveAttribute Pack(const PhysicalInterfaceDescriptor& d) {
    // std::tie holds references to the getters' results, so the fields are packed without copying
    // them first.
    return RPC::Pack(std::tie(d.getServerId(), d.getPhysicalInterfaceId(), d.getInterfaceIds(), d.getInterfaceType(),
                              d.getLinkStatus(), d.getMACAddress(), d.getVendorName(), d.getProductName()));
}

void Unpack(const RPC::RecursiveAttribute& source, PhysicalInterfaceDescriptor& descriptor) {
    // The tuple's element order must match the constructor's parameters; std::make_from_tuple
    // below depends on it.
    std::tuple<RPC::RemoteId, RPC::RemoteId, std::vector<RPC::RemoteId>, std::string, std::string, std::string,
               std::string, std::string>
        fields;
    // Reading into a local tuple first means a throw here never reaches the descriptor.
    RPC::Unpack(source, fields);
    descriptor = std::make_from_tuple<PhysicalInterfaceDescriptor>(std::move(fields));
}

}  // namespace Server
}  // namespace Communication
}  // namespace Morvanta
