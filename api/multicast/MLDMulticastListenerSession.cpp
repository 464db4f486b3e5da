#include "api/multicast/MLDMulticastListenerSession.h"

#include "api/core/Exceptions.h"
#include "api/multicast/MLDProtocol.h"
#include "api/multicast/MLDv1StartListening.h"
#include "api/multicast/MLDv1StopListening.h"
#include "api/multicast/MLDv2IPMulticastListen.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDMulticastListenerSession::MLDMulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                         const Wire::Version& version, Morvanta::IPv6Address group)
    : SchedulableObject(protocol, "MLDMulticastListenerSession"),
      ClientObject(protocol.getClient(), id),
      fVersion(version),
      fGroup(group) {}

MLDMulticastListenerSession::~MLDMulticastListenerSession() = default;

bool MLDMulticastListenerSession::Initialize() {
    if (!SchedulableObject::Initialize()) return false;
    RegisterAttribute("MulticastAddress", &MLDMulticastListenerSession::MulticastAddressGet);
    RegisterAttribute("Version", [this] { return MLDVersionToString(VersionGet()); });
    return true;
}

bool MLDMulticastListenerSession::Finalize() {
    fInfo.Reset();
    Send<Wire::DestroySession>();
    return SchedulableObject::Finalize();
}

std::string MLDMulticastListenerSession::MulticastAddressGet() const { return fGroup.toString(); }

MLDVersion MLDMulticastListenerSession::VersionGet() const {
    switch (fVersion) {
        case Wire::Version::MLDv1: return MLDVersion::MLDv1;
        case Wire::Version::MLDv2: return MLDVersion::MLDv2;
    }
    throw InvalidEnumException<Wire::Version>(fVersion);
}

MLDProtocol* MLDMulticastListenerSession::GetMLDProtocol() {
    if (auto* protocol = dynamic_cast<MLDProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("MLDProtocol");
}

MLDMulticastListenerSessionInfo* MLDMulticastListenerSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void MLDMulticastListenerSession::SessionInfoDestroy(MLDMulticastListenerSessionInfo& info) {
    fInfo.Destroy(info, "MLDMulticastListenerSession: MLDMulticastListenerSessionInfo not registered.");
}

// ---- MLDv1 -------------------------------------------------------------------------------------

MLDv1MulticastListenerSession::MLDv1MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                             Morvanta::IPv6Address group)
    : MLDMulticastListenerSession(protocol, id, Wire::Version::MLDv1, group) {}
MLDv1MulticastListenerSession::~MLDv1MulticastListenerSession() = default;
void MLDv1MulticastListenerSession::ListeningStart() { Send<Wire::StartListening>(); }
void MLDv1MulticastListenerSession::ListeningStop() { Send<Wire::StopListening>(); }
Schedule* MLDv1MulticastListenerSession::createSchedule(const std::type_info& type) {
    return Detail::MakeSchedule<MLDv1StartListening, MLDv1StopListening>(*this, type, "MLDv1MulticastListenerSession");
}

// ---- MLDv2 -------------------------------------------------------------------------------------

MLDv2MulticastListenerSession::MLDv2MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                             Morvanta::IPv6Address group)
    : MLDMulticastListenerSession(protocol, id, Wire::Version::MLDv2, group) {}
MLDv2MulticastListenerSession::~MLDv2MulticastListenerSession() = default;

bool MLDv2MulticastListenerSession::Initialize() {
    if (!MLDMulticastListenerSession::Initialize()) return false;
    RegisterAttribute("SourceFilterMode", [this] { return MulticastFilterToString(SourceFilterModeGet()); });
    RegisterAttribute("SourceList", [this] { return Detail::JoinTexts(fListen.Sources()); });
    return true;
}

void MLDv2MulticastListenerSession::MulticastListen(MulticastSourceFilter filter,
                                                    const std::vector<std::string>& sources) {
    fListen.Listen(filter, sources, [this](Wire::FilterMode mode, const std::vector<Morvanta::IPv6Address>& addresses) {
        Send<Wire::IPv6MulticastListen>(mode, addresses);
    });
}

MulticastSourceFilter MLDv2MulticastListenerSession::SourceFilterModeGet() const { return fListen.Filter(); }

std::vector<std::string> MLDv2MulticastListenerSession::SourceListGet() const { return fListen.Sources(); }

Schedule* MLDv2MulticastListenerSession::createSchedule(const std::type_info& type) {
    return Detail::MakeSchedule<MLDv2IPMulticastListen>(*this, type, "MLDv2MulticastListenerSession");
}

}  // namespace API
