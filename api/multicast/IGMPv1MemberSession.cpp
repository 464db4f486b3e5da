/*
 * Implements the IGMPv1 member session. Join and Leave each send one command to the server, with
 * no client state changed. createSchedule offers only IGMPJoin and IGMPLeave through the shared
 * Detail::MakeSchedule.
 */
#include "api/multicast/IGMPv1MemberSession.h"

#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

// The version is fixed here, so a v1 session can never carry another version.
IGMPv1MemberSession::IGMPv1MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, IGMPVersion::IGMPv1, group) {}
IGMPv1MemberSession::~IGMPv1MemberSession() = default;

void IGMPv1MemberSession::Join() { Send<Wire::Join>(); }
void IGMPv1MemberSession::Leave() { Send<Wire::Leave>(); }
Schedule* IGMPv1MemberSession::createSchedule(const std::type_info& type) {
    // The class name is the only difference from the IGMPv2 session's schedule factory.
    return Detail::MakeSchedule<IGMPJoin, IGMPLeave>(*this, type, "IGMPv1MemberSession");
}

}  // namespace API
