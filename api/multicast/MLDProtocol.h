#pragma once
// The MLD protocol of a port's IPv6 configuration: the client-side mirror of
// the server's MLD protocol object ("MLD.Create" with the configuration's
// remote id), made by IPv6Configuration::ProtocolMldGet. It owns its
// listener sessions (one IPv6 multicast group each, MLDv1 or MLDv2) and its
// statistics object, and keeps no MLD state of its own.
//
// Release order: "MLD.Destroy" first, awaited (a refusal leaves Finalize and
// the children are released as the object is deleted), then each session in
// creation order (its statistics, then "MLD.DestroySession"), then
// "MLD.ProtocolInfo.Destroy".

#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildList.h"
#include "api/core/Proxy.h"
#include "api/multicast/MLDProtocolInfo.h"
#include "api/multicast/MulticastSupport.h"
#include "api/multicast/MLDVersion.h"
#include "rpc/ClientObject.h"

namespace API {

class IPv6Configuration;
class MLDMulticastListenerSession;
class MLDv1MulticastListenerSession;
class MLDv2MulticastListenerSession;

class MLDProtocol : public AbstractObject,
                    public Morvanta::RPC::ClientObject<MLDProtocol>,
                    public proxy::Proxiable<MLDProtocol> {
public:
    /// Sends "MLD.Create" with the configuration's remote id; a failure propagates.
    explicit MLDProtocol(IPv6Configuration& configuration);
    ~MLDProtocol() override;

    bool Initialize() override;
    /// Sends "MLD.Destroy" and waits (an error leaves Finalize), then releases
    /// the sessions and the statistics object.
    bool Finalize() override;

    /// Adds an MLDv1 listener session for the multicast group `group` (IPv6
    /// text, sent in full form), created on the server. A text that is no
    /// IPv6 address raises ConfigError before anything is sent; the server
    /// judges the group.
    MLDv1MulticastListenerSession* SessionV1Add(const std::string& group);
    /// Adds an MLDv2 listener session for the multicast group `group` (version 2).
    MLDv2MulticastListenerSession* SessionV2Add(const std::string& group);
    /// The listener sessions in the order they were added.
    std::vector<MLDMulticastListenerSession*> SessionGet() const;
    /// Releases a listener session of this protocol (its statistics, then the
    /// session on the server); a session of another protocol is ignored.
    void SessionDestroy(MLDv1MulticastListenerSession& session);
    /// Releases an MLDv2 listener session of this protocol.
    void SessionDestroy(MLDv2MulticastListenerSession& session);

    /// The protocol's MLD message counters, made (on the server too, with a
    /// first snapshot) on the first call.
    MLDProtocolInfo* ProtocolInfoGet();
    /// Releases the counters, on the server too. Raises RuntimeError
    /// "std::runtime_error: ..." when none are held or `info` is not this protocol's.
    void ProtocolInfoDestroy(MLDProtocolInfo& info);

private:
    template <class Session>
    Session* Add(MLDVersion version, const std::string& group);
    void Destroy(MLDMulticastListenerSession& session);

    Detail::ChildSlot<MLDProtocolInfo> fInfo;
    // After the statistics, so that a destructor without Finalize releases the sessions first.
    ChildList<MLDMulticastListenerSession> fSessions;
};

}  // namespace API
