#include "api/multicast/IGMPMemberSession.h"

#include "api/core/Exceptions.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPMemberSession::IGMPMemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                     const Wire::Version& version, Morvanta::IPv4Address group)
    : SchedulableObject(protocol, "IGMPMemberSession"),
      ClientObject(protocol.getClient(), id),
      fVersion(version),
      fGroup(group) {}

IGMPMemberSession::~IGMPMemberSession() = default;

bool IGMPMemberSession::Initialize() {
    if (!SchedulableObject::Initialize()) return false;
    RegisterAttribute("MulticastAddress", &IGMPMemberSession::MulticastAddressGet);
    RegisterAttribute("Version", [this] { return IGMPVersionToString(VersionGet()); });
    return true;
}

bool IGMPMemberSession::Finalize() {
    fInfo.Reset();
    Send<Wire::DestroySession>();
    return SchedulableObject::Finalize();
}

std::string IGMPMemberSession::MulticastAddressGet() const { return fGroup.toString(); }

IGMPVersion IGMPMemberSession::VersionGet() const {
    switch (fVersion) {
        case Wire::Version::IGMPv1: return IGMPVersion::IGMPv1;
        case Wire::Version::IGMPv2: return IGMPVersion::IGMPv2;
        case Wire::Version::IGMPv3: return IGMPVersion::IGMPv3;
    }
    throw InvalidEnumException<Wire::Version>(fVersion);
}

IGMPProtocol* IGMPMemberSession::GetIGMPProtocol() {
    if (auto* protocol = dynamic_cast<IGMPProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("IGMPProtocol");
}

IGMPMemberSessionInfo* IGMPMemberSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void IGMPMemberSession::SessionInfoDestroy(IGMPMemberSessionInfo& info) {
    fInfo.Destroy(info, "IGMPMemberSession: IGMPMemberSessionInfo not registered.");
}

// ---- IGMPv1 and IGMPv2 ------------------------------------------------------------------------

IGMPv1MemberSession::IGMPv1MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, Wire::Version::IGMPv1, group) {}
IGMPv1MemberSession::~IGMPv1MemberSession() = default;
void IGMPv1MemberSession::Join() { Send<Wire::Join>(); }
void IGMPv1MemberSession::Leave() { Send<Wire::Leave>(); }
Schedule* IGMPv1MemberSession::createSchedule(const std::type_info& type) {
    return Detail::MakeSchedule<IGMPJoin, IGMPLeave>(*this, type, "IGMPv1MemberSession");
}

IGMPv2MemberSession::IGMPv2MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, Wire::Version::IGMPv2, group) {}
IGMPv2MemberSession::~IGMPv2MemberSession() = default;
void IGMPv2MemberSession::Join() { Send<Wire::Join>(); }
void IGMPv2MemberSession::Leave() { Send<Wire::Leave>(); }
Schedule* IGMPv2MemberSession::createSchedule(const std::type_info& type) {
    return Detail::MakeSchedule<IGMPJoin, IGMPLeave>(*this, type, "IGMPv2MemberSession");
}

// ---- IGMPv3 -------------------------------------------------------------------------------------

IGMPv3MemberSession::IGMPv3MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, Wire::Version::IGMPv3, group) {}
IGMPv3MemberSession::~IGMPv3MemberSession() = default;

bool IGMPv3MemberSession::Initialize() {
    if (!IGMPMemberSession::Initialize()) return false;
    RegisterAttribute("SourceFilterMode", [this] { return MulticastFilterToString(SourceFilterModeGet()); });
    RegisterAttribute("SourceList", [this] { return Detail::JoinTexts(fListen.Sources()); });
    return true;
}

void IGMPv3MemberSession::MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources) {
    fListen.Listen(filter, sources, [this](Wire::FilterMode mode, const std::vector<Morvanta::IPv4Address>& addresses) {
        Send<Wire::IPMulticastListen>(mode, addresses);
    });
}

MulticastSourceFilter IGMPv3MemberSession::SourceFilterModeGet() const { return fListen.Filter(); }

std::vector<std::string> IGMPv3MemberSession::SourceListGet() const { return fListen.Sources(); }

Schedule* IGMPv3MemberSession::createSchedule(const std::type_info& type) {
    return Detail::MakeSchedule<IGMPIPMulticastListen>(*this, type, "IGMPv3MemberSession");
}

}  // namespace API
