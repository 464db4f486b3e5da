/*
 * An MLDv2 session listens with a source filter. MulticastListen sends one Listen command with the
 * filter and the parsed sources, and fListen keeps what the server accepted. The getters and
 * registered attributes read that stored state back. Its only schedule class is
 * MLDv2IPMulticastListen, which holds a separate filter of its own.
 */
#include "api/multicast/MLDv2MulticastListenerSession.h"

#include "api/multicast/MLDv2IPMulticastListen.h"
#include "types/MLDCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDv2MulticastListenerSession::MLDv2MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                                             Morvanta::IPv6Address group)
    : MLDMulticastListenerSession(protocol, id, MLDVersion::MLDv2, group) {}
MLDv2MulticastListenerSession::~MLDv2MulticastListenerSession() = default;

bool MLDv2MulticastListenerSession::Initialize() {
    if (!MLDMulticastListenerSession::Initialize()) return false;
    // Runs only after the base registered its attributes. The lambdas read fListen when called, so
    // the attributes always show the last accepted listen.
    fListen.RegisterAttributes([this](const char* name, auto getter) { RegisterAttribute(name, getter); });
    return true;
}

void MLDv2MulticastListenerSession::MulticastListen(MulticastSourceFilter filter,
                                                    const std::vector<std::string>& sources) {
    // Sources are parsed before anything is sent, so a bad text leaves the stored filter and
    // sources unchanged.
    fListen.Listen(*this, filter, sources);
}

// Include until the first accepted listen, unlike a listen schedule, which starts at exclude.
MulticastSourceFilter MLDv2MulticastListenerSession::SourceFilterModeGet() const { return fListen.Filter(); }

std::vector<std::string> MLDv2MulticastListenerSession::SourceListGet() const { return fListen.Sources(); }

Schedule* MLDv2MulticastListenerSession::createSchedule(const std::type_info& type) {
    // Only MLDv2IPMulticastListen can be made here; the caller owns the result.
    return Detail::MakeSchedule<MLDv2IPMulticastListen>(*this, type, "MLDv2MulticastListenerSession");
}

}  // namespace API
