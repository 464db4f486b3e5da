#include "api/multicast/MLDMulticastListenerSession.h"

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/multicast/MLDProtocol.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

namespace {

const EnumWire<MLDVersion, Wire::Version> kVersionWire{{MLDVersion::MLDv1, Wire::Version::MLDv1},
                                                       {MLDVersion::MLDv2, Wire::Version::MLDv2}};

}  // namespace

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

MLDVersion MLDMulticastListenerSession::VersionGet() const { return kVersionWire.FromWire(fVersion); }

MLDProtocol* MLDMulticastListenerSession::GetMLDProtocol() {
    if (auto* protocol = dynamic_cast<MLDProtocol*>(ParentGet())) return protocol;
    throw PrivateExceptions::NullPointerException("MLDProtocol");
}

MLDMulticastListenerSessionInfo* MLDMulticastListenerSession::SessionInfoGet() { return fInfo.GetOrCreate(*this); }

void MLDMulticastListenerSession::SessionInfoDestroy(MLDMulticastListenerSessionInfo& info) {
    fInfo.Destroy(info, "MLDMulticastListenerSession: MLDMulticastListenerSessionInfo not registered.");
}

}  // namespace API
