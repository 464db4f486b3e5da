#pragma once
// One network interface card port of a test server as the server describes
// it: a trunk to a switch with many test ports, a port of the server itself,
// or a USB adapter. It keeps the server's descriptor verbatim, answers its
// getters from it (no command is sent) and owns the test interfaces built
// from the descriptor's interface ids:
//   trunk          one test interface per id, port ids 1, 2, 3, ...
//   non-trunk, USB one test interface for the first id, port id 0
//
// Built by the test-server connection, which names it ("trunk-1",
// "nontrunk-2", "usb-1") and hands it a newer descriptor when it reads the
// server's interfaces again.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace API {

class LoadspringInterface;
class LoadspringServer;

enum class PhysicalInterfaceType { Trunk = 0, NonTrunk = 1, NonTrunkUSB = 2 };
enum class LinkStatus { Offline = 0, Online = 1, Unplugged = 2, Unknown = 3 };
enum class LinkType { Ethernet = 0, USB = 1 };

/// "trunk", "nontrunk", "usb"; "Offline", "Online", "Unplugged", "Unknown";
/// "Ethernet", "USB". A value outside the enumeration raises RuntimeError
/// "API::InvalidEnumException<API::PhysicalInterfaceType>: ...".
std::string ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType type);
/// "Offline", "Online", "Unplugged" or "Unknown"; another value raises
/// RuntimeError "API::InvalidEnumException<API::LinkStatus>: ...".
std::string ConvertLinkStatusToString(LinkStatus status);
/// "Ethernet" or "USB"; another value raises RuntimeError
/// "API::InvalidEnumException<API::LinkType>: ...".
std::string ConvertLinkTypeToString(LinkType type);

/// Case-insensitive; text naming no value raises ConfigError
/// "Failed to parse enum string: PhysicalInterfaceType: <text as given>".
PhysicalInterfaceType ParsePhysicalInterfaceType(const std::string& text);
/// The link status named by the text, in any letter case; another text raises
/// ConfigError "Failed to parse enum string: LinkStatus: <text>".
LinkStatus ParseLinkStatus(std::string text);
/// The link type named by the text, in any letter case; another text raises
/// ConfigError "Failed to parse enum string: LinkType: <text>".
LinkType ParseLinkType(std::string text);

std::ostream& operator<<(std::ostream& os, LinkType type);

class PhysicalInterface : public AbstractObject, public Morvanta::RPC::ClientObject<PhysicalInterface> {
public:
    using Descriptor = Morvanta::Communication::Server::PhysicalInterfaceDescriptor;

    /// A child of `owner`, the connection `server` that reaches it through
    /// `client`; its remote id is the descriptor's physical interface id and
    /// its id `id` (the number of physical interfaces the connection held
    /// before it). Sends nothing and builds no test interface yet.
    PhysicalInterface(AbstractObject& owner, LoadspringServer& server, const Morvanta::RPC::Client& client, int id,
                      const Descriptor& descriptor, const std::string& name);
    ~PhysicalInterface() override;

    /// Registers "Name", "Type", "NumberOfInterfaces" and "LinkStatus", then
    /// builds the test interfaces. A type text naming no type throws
    /// ParseEnumException; a non-trunk or USB descriptor without interface ids
    /// throws std::out_of_range. Test interfaces built before a failure stay.
    bool Initialize() override;
    /// Releases the test interfaces (and everything on them), first to last.
    bool Finalize() override;

    /// The position of this physical interface in its connection's list (0 for the first).
    int IdGet() const;
    /// The name the connection gave it: the type text and a number ("trunk-1", "nontrunk-2").
    std::string NameGet() const;
    /// The interface type (PhysicalInterfaceType_Trunk, _NonTrunk or _NonTrunkUSB), from
    /// the server's type text; a text naming no type raises ConfigError
    /// "Failed to parse enum string: PhysicalInterfaceType: <text>".
    PhysicalInterfaceType TypeGet() const;
    /// The link status the server last reported (LinkStatus_ constants); no request.
    LinkStatus LinkStatusGet() const;
    /// Exact type texts only: "trunk" and "nontrunk" are Ethernet, "usb" is USB;
    /// any other text raises ConfigError "Failed to parse enum string: Invalid
    /// InterfaceType: <text>".
    LinkType LinkTypeGet() const;
    /// The MAC address text as the server reported it.
    std::string MacAddressGet() const;
    /// The vendor name as the server reported it.
    std::string VendorNameGet() const;
    /// The product name as the server reported it.
    std::string ProductNameGet() const;

    /// The test interfaces, in creation order.
    std::vector<LoadspringInterface*> LoadspringInterfaceGet();
    /// The number of test interfaces on this physical interface.
    unsigned int LoadspringInterfaceCountGet() const;

    /// The test-server connection this interface belongs to.
    LoadspringServer& GetLoadspringServer();
    /// Replaces the stored descriptor; name, id, remote id and test interfaces stay.
    void updateDescriptor(const Descriptor& descriptor);
    const Descriptor& DescriptorGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
