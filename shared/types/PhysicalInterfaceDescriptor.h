#pragma once
// How a test server describes one of its physical interfaces: the ids that
// place it, the test interfaces on it, and its type, link status, MAC address,
// vendor and product as the server's texts, kept verbatim.

#include <string>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace Server {

class PhysicalInterfaceDescriptor {
public:
    PhysicalInterfaceDescriptor() = default;
    PhysicalInterfaceDescriptor(RPC::RemoteId serverId, RPC::RemoteId physicalInterfaceId,
                                std::vector<RPC::RemoteId> interfaceIds, std::string interfaceType,
                                std::string linkStatus, std::string macAddress, std::string vendorName,
                                std::string productName);

    const RPC::RemoteId& getServerId() const { return fServerId; }
    const RPC::RemoteId& getPhysicalInterfaceId() const { return fPhysicalInterfaceId; }
    const std::vector<RPC::RemoteId>& getInterfaceIds() const { return fInterfaceIds; }
    const std::string& getInterfaceType() const { return fInterfaceType; }
    const std::string& getLinkStatus() const { return fLinkStatus; }
    const std::string& getMACAddress() const { return fMACAddress; }
    const std::string& getVendorName() const { return fVendorName; }
    const std::string& getProductName() const { return fProductName; }

    void setServerId(const RPC::RemoteId& id) { fServerId = id; }
    void setPhysicalInterfaceId(const RPC::RemoteId& id) { fPhysicalInterfaceId = id; }
    void setInterfaceIds(const std::vector<RPC::RemoteId>& ids) { fInterfaceIds = ids; }
    void setInterfaceType(const std::string& text) { fInterfaceType = text; }
    void setLinkStatus(const std::string& text) { fLinkStatus = text; }
    void setMACAddress(const std::string& text) { fMACAddress = text; }
    void setVendorName(const std::string& text) { fVendorName = text; }
    void setProductName(const std::string& text) { fProductName = text; }

    friend bool operator==(const PhysicalInterfaceDescriptor& a, const PhysicalInterfaceDescriptor& b);
    friend bool operator!=(const PhysicalInterfaceDescriptor& a, const PhysicalInterfaceDescriptor& b) {
        return !(a == b);
    }

private:
    RPC::RemoteId fServerId;
    RPC::RemoteId fPhysicalInterfaceId;
    std::vector<RPC::RemoteId> fInterfaceIds;
    std::string fInterfaceType;
    std::string fLinkStatus;
    std::string fMACAddress;
    std::string fVendorName;
    std::string fProductName;
};

// [server id, physical interface id, ids of the test interfaces (one array; an
// empty list is the default value), type, link status, MAC, vendor, product].
// The two single ids must be set (an empty id throws std::bad_cast).
RPC::RecursiveAttribute Pack(const PhysicalInterfaceDescriptor& descriptor);
// Reads all eight elements; a shorter LIST throws std::out_of_range and
// leaves the target unchanged.
void Unpack(const RPC::RecursiveAttribute& source, PhysicalInterfaceDescriptor& descriptor);

}  // namespace Server
}  // namespace Communication
}  // namespace Morvanta
