#pragma once
// A client-side collection of schedules, HTTP clients and port streams, which
// may live on several test servers, prepared, started and stopped together:
// one command per server carrying the remote ids of the group's members on
// that server, one server after the other.
//
// Status:    Configuration --Prepare--> Prepared --Start--> Started --Stop--> Stopped
//            Prepare is accepted in every status; MembersAdd goes back to
//            Configuration and is refused while Started; a failing run
//            changes nothing.
//
// Members are held weakly: a member destroyed while the group holds it drops
// out of the group and is never used again. Schedules whose owner is gone
// are skipped the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/RemoteId.h"

namespace API {

class GroupSchedulableObject;
class HTTPClient;
class Loadspring;
class LoadspringServer;
class Schedule;
class Stream;

enum class ScheduleGroupStatus { Configuration = 0, Prepared = 1, Started = 2, Stopped = 3, Error = 4 };

/// "configure", "prepared", "started", "stopped", "error"; any other value
/// raises RuntimeError "API::InvalidEnumException<API::ScheduleGroupStatus>: ...".
std::string ConvertScheduleGroupStatusToString(ScheduleGroupStatus status);

class ScheduleGroup : public AbstractObject, public proxy::Proxiable<ScheduleGroup> {
public:
    explicit ScheduleGroup(Loadspring& root);
    ~ScheduleGroup() override;

    /// Registers "Number of members" and "Status".
    bool Initialize() override;
    /// Clears the recorded group of every member and drops the member sets.
    bool Finalize() override;

    /// Adds the member (once) and sets the status to Configuration; raises
    /// ConfigError "You must prepare the ScheduleGroup before trying to start
    /// it" while Started.
    void MembersAdd(Schedule& schedule);
    /// Adds a port stream (once) and sets the status to Configuration; raises
    /// ConfigError while Started, as for a schedule. The group runs it on the
    /// server of the stream's port.
    void MembersAdd(Stream& stream);
    /// Adds an HTTP client (once) and sets the status to Configuration; raises
    /// ConfigError while Started, as for a schedule. The group runs it on the
    /// client's server; a removed client leaves the group.
    void MembersAdd(HTTPClient& client);
    /// Takes the member out and clears its recorded group; a non-member is ignored.
    void MembersRemove(Schedule& schedule);
    /// Takes the HTTP client out and clears its recorded group; a non-member is ignored.
    void MembersRemove(HTTPClient& client);
    /// Takes the stream out and clears its recorded group; a non-member is ignored.
    void MembersRemove(Stream& stream);
    /// The same for a member of any kind; an object of no member kind is ignored.
    void MembersRemove(GroupSchedulableObject& member);
    /// Clears the recorded group of every member, then empties the group.
    void MembersClear();
    /// The HTTP client members, then the stream members, each in identity
    /// order. Schedules take part in the runs but are not listed or counted.
    std::vector<AbstractObject*> MembersGet() const;
    /// The number of members MembersGet lists.
    std::int64_t MembersLengthGet() const;
    /// Configuration, Prepared, Started, Stopped or Error (ScheduleGroupStatus_ constants).
    ScheduleGroupStatus StatusGet() const;

    /// Prepares (starts, stops) the group's members on each server of the
    /// members, one request per server, in a fixed order of the connections,
    /// each reply awaited before the next server; the first failure ends the
    /// run and leaves the status as it was. Start requires Prepared and Stop
    /// Started (ConfigError "You must prepare the ScheduleGroup before trying
    /// to start it" otherwise, nothing sent).
    void Prepare();
    /// Starts the prepared group (see Prepare).
    void Start();
    /// Stops the started group (see Prepare).
    void Stop();

    // ---- member kinds ----------------------------------------------------------------
    // The kinds, in the order in which a run collects their ids.
    enum class MemberKind { Stream = 0, HTTPClient = 1, Schedule = 2 };
    // Where a member's command goes. A null server skips the member (its
    // owner or connection is gone); a lookup that throws ends the run before
    // anything is sent.
    struct MemberTarget {
        LoadspringServer* server;
        Morvanta::RPC::RemoteId id;
    };
    using TargetLookup = MemberTarget (*)(GroupSchedulableObject& member);

    // What the MembersAdd and MembersRemove overloads of each kind forward to:
    //     void ScheduleGroup::MembersAdd(HTTPClient& c) { addMember(MemberKind::HTTPClient, c, c, &HTTPClientTarget); }
    void addMember(MemberKind kind, GroupSchedulableObject& member, AbstractObject& object, TargetLookup target);
    void removeMember(MemberKind kind, GroupSchedulableObject& member);

private:
    class Impl;
    enum class Run { Prepare, Start, Stop };

    Impl& impl() const;
    void run(Run which);
    /// Clears the recorded group of every live member.
    static void unsetMembers(Impl& impl);

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
