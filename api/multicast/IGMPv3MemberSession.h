#pragma once
// An IGMPv3 member session: listens to its group with a source filter. Its
// schedule is IGMPIPMulticastListen.

#include <string>
#include <typeinfo>
#include <vector>

#include "api/core/Proxy.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"

namespace API {

/// A member session of IGMP version 3: listens to its group with a source filter.
class IGMPv3MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv3MemberSession> {
public:
    IGMPv3MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv3MemberSession() override;

    /// Registers also "SourceFilterMode" and "SourceList".
    bool Initialize() override;

    /// Listens to the group from the sources `sources` (dotted IPv4 texts)
    /// only (MulticastSourceFilter_Include) or from all others
    /// (MulticastSourceFilter_Exclude), in one request. A bad filter or source
    /// text raises ConfigError before anything is sent; the filter and sources
    /// are kept once the server accepted them. Include with no sources leaves the group.
    void MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources);
    /// The filter of the last accepted listen; MulticastSourceFilter_Include before any.
    MulticastSourceFilter SourceFilterModeGet() const;
    /// The sources of the last accepted listen, as given; empty before any.
    std::vector<std::string> SourceListGet() const;
    /// A new IGMPIPMulticastListen on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;

private:
    Detail::FamilyListen<Detail::IGMPFamily> fListen{MulticastSourceFilter::Include};
};

}  // namespace API
