#include "api/multicast/IGMPMemberSession.h"

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

namespace {

const EnumWire<IGMPVersion, Wire::Version> kVersionWire{{IGMPVersion::IGMPv1, Wire::Version::IGMPv1},
                                                        {IGMPVersion::IGMPv2, Wire::Version::IGMPv2},
                                                        {IGMPVersion::IGMPv3, Wire::Version::IGMPv3}};

}  // namespace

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

IGMPVersion IGMPMemberSession::VersionGet() const { return kVersionWire.FromWire(fVersion); }

IGMPProtocol* IGMPMemberSession::GetIGMPProtocol() {
    if (auto* protocol = dynamic_cast<IGMPProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("IGMPProtocol");
}

IGMPMemberSessionInfo* IGMPMemberSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void IGMPMemberSession::SessionInfoDestroy(IGMPMemberSessionInfo& info) {
    fInfo.Destroy(info, "IGMPMemberSession: IGMPMemberSessionInfo not registered.");
}

}  // namespace API
