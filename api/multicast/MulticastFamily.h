#pragma once
// The client's table of a multicast family (IGMP, MLD) and the code both
// families share over it. A family's table names its wire table
// (types/MulticastFamily.h: the commands by role and the schedule types), its
// version enumeration with the version's wire values, and its classes; the
// protocol, session and schedule classes of both families are written once
// here, over the table, and differ only by the names they show scripts.

#include <string>
#include <utility>
#include <vector>

#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/EnumTexts.h"
#include "api/multicast/IGMPVersion.h"
#include "api/multicast/MLDVersion.h"
#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastSupport.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/IGMPCommands.h"
#include "types/MLDCommands.h"
#include "types/ScheduleCommands.h"

namespace API {
namespace Detail {

struct IGMPFamily {
    using Wire = Morvanta::Communication::IGMP::Family;
    using Version = IGMPVersion;
    static const EnumWire<IGMPVersion, Wire::Version>& Versions() {
        static const EnumWire<IGMPVersion, Wire::Version> table{{IGMPVersion::IGMPv1, Wire::Version::IGMPv1},
                                                                {IGMPVersion::IGMPv2, Wire::Version::IGMPv2},
                                                                {IGMPVersion::IGMPv3, Wire::Version::IGMPv3}};
        return table;
    }
    static std::string VersionText(IGMPVersion version) { return IGMPVersionToString(version); }
};

struct MLDFamily {
    using Wire = Morvanta::Communication::MLD::Family;
    using Version = MLDVersion;
    static const EnumWire<MLDVersion, Wire::Version>& Versions() {
        static const EnumWire<MLDVersion, Wire::Version> table{{MLDVersion::MLDv1, Wire::Version::MLDv1},
                                                               {MLDVersion::MLDv2, Wire::Version::MLDv2}};
        return table;
    }
    static std::string VersionText(MLDVersion version) { return MLDVersionToString(version); }
};

// Adds a session of class Session to `sessions` of `protocol`: parses the
// group (Address::ParseError before anything is sent), sends CreateSession
// with the version's wire value and the group, builds the session with the
// new remote id and initializes it. When the constructor fails, the server's
// session is destroyed again (DestroySession, not awaited); when Initialize()
// fails, the session is released (its Finalize destroys it).
template <class F, class Session, class Protocol, class Base>
Session* AddSession(Protocol& protocol, ChildList<Base>& sessions, typename F::Version version,
                    const std::string& group) {
    using Wire = typename F::Wire;
    const typename Wire::Address address = Wire::Address::FromString(group);
    const Morvanta::RPC::RemoteId id =
        protocol.template Send<typename Wire::CreateSession>(F::Versions().ToWire(version), address);
    ChildObject<Base> handle;
    try {
        handle = ChildObject<Base>(new Session(protocol, id, address));
    } catch (...) {
        Morvanta::RPC::AbstractClientObject(protocol.getClient(), id)
            .template SendNoWait<typename Wire::DestroySession>();
        throw;
    }
    return static_cast<Session*>(sessions.Adopt(std::move(handle)));
}

// What a session keeps of itself: the version and group it was made with.
template <class F>
class SessionIdentity {
public:
    SessionIdentity(typename F::Version version, typename F::Wire::Address group) : fVersion(version), fGroup(group) {}

    typename F::Version Version() const { return fVersion; }
    std::string GroupText() const { return fGroup.toString(); }

    // "MulticastAddress" and "Version" on `object`, through its registrar.
    template <class Register>
    void RegisterAttributes(Register&& attribute) const {
        attribute("MulticastAddress", [this] { return GroupText(); });
        attribute("Version", [this] { return F::VersionText(fVersion); });
    }

private:
    typename F::Version fVersion;
    typename F::Wire::Address fGroup;
};

// The filter and sources of a filtered listen (a session's, or a listen
// schedule's), sent through the family's commands on `object`.
template <class F>
class FamilyListen {
    using Wire = typename F::Wire;
    using Addresses = std::vector<typename Wire::Address>;

public:
    explicit FamilyListen(MulticastSourceFilter initial) : fFilter(initial) {}

    // The session's listen (Wire::Listen with the filter and the sources).
    template <class Object>
    void Listen(const Object& session, MulticastSourceFilter filter, const std::vector<std::string>& sources) {
        fFilter.Listen(filter, sources, [&session](typename Wire::FilterMode mode, const Addresses& addresses) {
            session.template Send<typename Wire::Listen>(mode, addresses);
        });
    }
    // A listen schedule's filter (Wire::SetFilterMode) and sources (Wire::SetSourceList).
    template <class Object>
    void SetFilter(const Object& schedule, MulticastSourceFilter filter) {
        fFilter.SetFilter(filter, [&schedule](typename Wire::FilterMode mode) {
            schedule.template Send<typename Wire::SetFilterMode>(mode);
        });
    }
    template <class Object>
    void SetSources(const Object& schedule, const std::vector<std::string>& sources) {
        fFilter.SetSources(sources, [&schedule](const Addresses& addresses) {
            schedule.template Send<typename Wire::SetSourceList>(addresses);
        });
    }
    // A new listen schedule's first filter (the initial one); when the server
    // refuses it, the schedule is destroyed again ("Schedule.Destroy", not
    // awaited) and the error propagates.
    template <class Object>
    void SendInitialFilter(const Object& schedule) {
        try {
            SetFilter(schedule, fFilter.Filter());
        } catch (...) {
            schedule.template SendNoWait<Morvanta::Communication::Schedule::Destroy>();
            throw;
        }
    }

    // "SourceFilterMode" and "SourceList" of a session, through its registrar.
    template <class Register>
    void RegisterAttributes(Register&& attribute) const {
        attribute("SourceFilterMode", [this] { return MulticastFilterToString(Filter()); });
        attribute("SourceList", [this] { return JoinTexts(Sources()); });
    }

    MulticastSourceFilter Filter() const { return fFilter.Filter(); }
    const std::vector<std::string>& Sources() const { return fFilter.Sources(); }

private:
    SourceFilter<typename Wire::Address, typename Wire::FilterMode> fFilter;
};

}  // namespace Detail
}  // namespace API
