#pragma once
// An MLDv2 listener session: listens to its group with a source filter. Its
// schedule is MLDv2IPMulticastListen.

#include <string>
#include <typeinfo>
#include <vector>

#include "api/core/Proxy.h"
#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"

namespace API {

/// A listener session of MLD version 2: listens to its group with a source filter.
class MLDv2MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv2MulticastListenerSession> {
public:
    MLDv2MulticastListenerSession(MLDProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                  Morvanta::IPv6Address group);
    ~MLDv2MulticastListenerSession() override;

    /// Registers also "SourceFilterMode" and "SourceList".
    bool Initialize() override;

    /// Listens to the group from the sources `sources` (IPv6 texts, sent in
    /// full form) only (MulticastSourceFilter_Include) or from all others
    /// (MulticastSourceFilter_Exclude), in one request. A bad filter or source
    /// text raises ConfigError before anything is sent; the filter and sources
    /// are kept once the server accepted them. Include with no sources stops listening.
    void MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources);
    /// The filter of the last accepted listen; MulticastSourceFilter_Include before any.
    MulticastSourceFilter SourceFilterModeGet() const;
    /// The sources of the last accepted listen, as given; empty before any.
    std::vector<std::string> SourceListGet() const;
    /// A new MLDv2IPMulticastListen on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;

private:
    Detail::FamilyListen<Detail::MLDFamily> fListen{MulticastSourceFilter::Include};
};

}  // namespace API
