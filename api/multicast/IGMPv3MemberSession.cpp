/*
 * Implements the IGMPv3 member session around a FamilyListen member that starts at Include with no
 * sources. MulticastListen, both getters and the two extra attributes all go through that member.
 * The only schedule offered is IGMPIPMulticastListen.
 */
#include "api/multicast/IGMPv3MemberSession.h"

#include "api/multicast/IGMPIPMulticastListen.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPv3MemberSession::IGMPv3MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, IGMPVersion::IGMPv3, group) {}
IGMPv3MemberSession::~IGMPv3MemberSession() = default;

// The base attributes are registered first. If the base fails, the listen attributes are skipped
// and false is returned.
bool IGMPv3MemberSession::Initialize() {
    if (!IGMPMemberSession::Initialize()) return false;
    // The lambda passes each name and getter of fListen on to this object's RegisterAttribute.
    fListen.RegisterAttributes([this](const char* name, auto getter) { RegisterAttribute(name, getter); });
    return true;
}

void IGMPv3MemberSession::MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources) {
    // The session itself is passed so that FamilyListen can send the request on it.
    fListen.Listen(*this, filter, sources);
}

MulticastSourceFilter IGMPv3MemberSession::SourceFilterModeGet() const { return fListen.Filter(); }

std::vector<std::string> IGMPv3MemberSession::SourceListGet() const { return fListen.Sources(); }

Schedule* IGMPv3MemberSession::createSchedule(const std::type_info& type) {
    // Unlike v1 and v2, Join and Leave schedules are not offered here; only IGMPIPMulticastListen
    // is.
    return Detail::MakeSchedule<IGMPIPMulticastListen>(*this, type, "IGMPv3MemberSession");
}

}  // namespace API
