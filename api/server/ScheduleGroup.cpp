/*
 * Collects schedules and other group-schedulable objects under the root, and prepares, starts or
 * stops them all with one command per test-server connection. Members are kept in three
 * MemberSets, one per kind. Each set is a vector sorted by address, whose entries hold a proxy
 * that becomes null when the member is destroyed, so dead members are skipped and later pruned.
 * run asks each live member's TargetLookup for its connection and remote id, gathers the ids per
 * connection, and then sends the group command. The status goes from Configuration to Prepared,
 * then Started, then Stopped. Start requires Prepared, Stop requires Started, and adding a member
 * sets the status back to Configuration.
 */
#include "api/server/ScheduleGroup.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "api/server/Schedule.h"
#include "types/ScheduleCommands.h"
#include "rpc/Client.h"

namespace API {

namespace Cmd = Morvanta::Communication::ScheduleGroup;
using Morvanta::RPC::RemoteId;

namespace {

// These texts are what the "Status" attribute shows.
const EnumTexts<ScheduleGroupStatus> kStatuses{{{ScheduleGroupStatus::Configuration, "configure"},
                                                {ScheduleGroupStatus::Prepared, "prepared"},
                                                {ScheduleGroupStatus::Started, "started"},
                                                {ScheduleGroupStatus::Stopped, "stopped"},
                                                {ScheduleGroupStatus::Error, "error"}},
                                               "ScheduleGroupStatus: "};

}  // namespace

std::string ConvertScheduleGroupStatusToString(ScheduleGroupStatus status) { return kStatuses.ToText(status); }

namespace {

// A schedule runs on the connection it was built under, as long as its owner lives.
ScheduleGroup::MemberTarget ScheduleTarget(GroupSchedulableObject& member) {
    // The cast holds because MembersAdd(Schedule&) is the only place that registers this lookup.
    // When the schedule's owner is gone, the lookup returns a null server, and run leaves the
    // schedule out.
    auto& schedule = static_cast<Schedule&>(member);
    if (!schedule.HasSchedulableObject()) return {nullptr, RemoteId()};
    return {schedule.ServerGet(), schedule.getRemoteId()};
}

}  // namespace

class ScheduleGroup::Impl {
public:
    // object is the same member seen as an AbstractObject, which MembersGet returns. target is the
    // lookup that run calls.
    struct Member {
        proxy::Proxy<GroupSchedulableObject> ref;  // null once the member is gone
        AbstractObject* object;                    // valid while ref is set
        TargetLookup target;
    };

    // The members of one kind, each once, ordered by identity.
    class MemberSet {
    public:
        // False when the member is there already.
        bool Insert(GroupSchedulableObject& member, AbstractObject& object, TargetLookup target) {
            // Dead entries have a null key, which would break the address order that lower_bound
            // relies on, so they are removed before the search.
            Prune();
            const auto it = position(&member);
            // lower_bound stops at an equal address if one is present, so a duplicate is found
            // right at `it`.
            if (it != fMembers.end() && it->ref.get() == &member) return false;
            // Inserting at the lower_bound position keeps the order. For example, with members at
            // addresses A < C, a member at B goes between them.
            fMembers.insert(it, Member{proxy::Proxy<GroupSchedulableObject>(&member), &object, target});
            return true;
        }
        // False when the member is not there.
        bool Erase(GroupSchedulableObject& member) {
            Prune();
            const auto it = position(&member);
            if (it == fMembers.end() || it->ref.get() != &member) return false;
            fMembers.erase(it);
            return true;
        }
        // This is a linear scan and it does not prune, so it works on a const set. A dead entry
        // never matches, because its ref is null.
        bool Contains(const GroupSchedulableObject& member) const {
            return std::any_of(fMembers.begin(), fMembers.end(),
                               [&member](const Member& m) { return m.ref.get() == &member; });
        }
        // The members still alive, in identity order.
        std::vector<const Member*> Live() const {
            // The pointers point into fMembers. They stay valid only until the next Insert, Erase
            // or Clear changes the vector.
            std::vector<const Member*> live;
            for (const Member& m : fMembers) {
                if (!m.ref.IsNull()) live.push_back(&m);
            }
            return live;
        }
        void Clear() { fMembers.clear(); }

    private:
        using Less = std::less<const GroupSchedulableObject*>;

        void Prune() {
            fMembers.erase(
                std::remove_if(fMembers.begin(), fMembers.end(), [](const Member& m) { return m.ref.IsNull(); }),
                fMembers.end());
        }
        // std::less gives a total order over unrelated pointers, which the built-in < does not
        // guarantee.
        std::vector<Member>::iterator position(const GroupSchedulableObject* member) {
            return std::lower_bound(
                fMembers.begin(), fMembers.end(), member,
                [](const Member& m, const GroupSchedulableObject* p) { return Less()(m.ref.get(), p); });
        }

        std::vector<Member> fMembers;
    };

    MemberSet& set(MemberKind kind) { return sets[static_cast<std::size_t>(kind)]; }
    const MemberSet& set(MemberKind kind) const { return sets[static_cast<std::size_t>(kind)]; }

    // Indexed by the kind's numeric value through set(). Every MemberKind used in this file must
    // be below 3.
    std::array<MemberSet, 3> sets;
    // A new group starts in Configuration, so Start or Stop before Prepare throws.
    ScheduleGroupStatus status = ScheduleGroupStatus::Configuration;
};

ScheduleGroup::ScheduleGroup(Loadspring& root) : AbstractObject(root, "ScheduleGroup"), fImpl(new Impl) {}

ScheduleGroup::~ScheduleGroup() {
    // Impl is null here if Finalize already ran and told the members, so they are not told twice.
    if (fImpl) unsetMembers(*fImpl);
}

bool ScheduleGroup::Initialize() {
    RegisterAttribute("Number of members", [this] { return MembersLengthGet(); });
    RegisterAttribute("Status", [this] { return ConvertScheduleGroupStatusToString(StatusGet()); });
    return AbstractObject::Initialize();
}

bool ScheduleGroup::Finalize() {
    // fImpl is emptied before the members are told, so from here on any use of the group ends in
    // the logic_error thrown by impl().
    std::unique_ptr<Impl> detached = std::move(fImpl);
    if (detached) unsetMembers(*detached);
    return AbstractObject::Finalize();
}

ScheduleGroup::Impl& ScheduleGroup::impl() const {
    if (!fImpl) throw std::logic_error("ScheduleGroup: used after it was finalized");
    return *fImpl;
}

void ScheduleGroup::unsetMembers(Impl& impl) {
    for (const Impl::MemberSet& set : impl.sets) {
        // Live gives only entries whose ref is set, so the dereference is valid.
        for (const Impl::Member* member : set.Live()) member->ref->UnsetScheduleGroup();
    }
}

void ScheduleGroup::addMember(MemberKind kind, GroupSchedulableObject& member, AbstractObject& object,
                              TargetLookup target) {
    Impl& d = impl();
    // The status is reset to Configuration even when Insert finds a duplicate, so any add after
    // Prepare requires Prepare again.
    if (d.status == ScheduleGroupStatus::Started) throw PrivateExceptions::ScheduleNotPrepared();
    d.set(kind).Insert(member, object, target);
    d.status = ScheduleGroupStatus::Configuration;
}

void ScheduleGroup::removeMember(MemberKind kind, GroupSchedulableObject& member) {
    // The member is told to leave only when it was actually in the set. Removing a non-member is
    // silently ignored.
    if (impl().set(kind).Erase(member)) member.UnsetScheduleGroup();
}

void ScheduleGroup::MembersAdd(Schedule& schedule) {
    addMember(MemberKind::Schedule, schedule, schedule, &ScheduleTarget);
}

void ScheduleGroup::MembersRemove(Schedule& schedule) { removeMember(MemberKind::Schedule, schedule); }

void ScheduleGroup::MembersRemove(GroupSchedulableObject& member) {
    // The kinds are tested in this order; an object belongs to one kind only.
    for (MemberKind kind : {MemberKind::HTTPClient, MemberKind::Schedule, MemberKind::Stream}) {
        // Contains does not prune, so a member found here is live, and Erase will remove it.
        if (impl().set(kind).Contains(member)) {
            removeMember(kind, member);
            return;
        }
    }
}

void ScheduleGroup::MembersClear() {
    Impl& d = impl();
    // The members are told to leave before the sets are emptied, because unsetMembers walks the
    // sets. The status is not changed.
    unsetMembers(d);
    for (Impl::MemberSet& set : d.sets) set.Clear();
}

std::vector<AbstractObject*> ScheduleGroup::MembersGet() const {
    std::vector<AbstractObject*> members;
    // Only HTTP clients and streams are listed; schedules are left out. For example, a group of
    // two schedules and one stream gives MembersLengthGet 1.
    for (MemberKind kind : {MemberKind::HTTPClient, MemberKind::Stream}) {
        for (const Impl::Member* member : impl().set(kind).Live()) members.push_back(member->object);
    }
    return members;
}

std::int64_t ScheduleGroup::MembersLengthGet() const { return static_cast<std::int64_t>(MembersGet().size()); }

ScheduleGroupStatus ScheduleGroup::StatusGet() const { return impl().status; }

void ScheduleGroup::Prepare() { run(Run::Prepare); }

void ScheduleGroup::Start() { run(Run::Start); }

void ScheduleGroup::Stop() { run(Run::Stop); }

void ScheduleGroup::run(Run which) {
    Impl& d = impl();
    // Prepare is allowed from any status, including Started. For example, Stop right after Prepare
    // throws ScheduleNotPrepared.
    if ((which == Run::Start && d.status != ScheduleGroupStatus::Prepared) ||
        (which == Run::Stop && d.status != ScheduleGroupStatus::Started)) {
        throw PrivateExceptions::ScheduleNotPrepared();
    }

    // Every lookup before the first command.
    std::map<LoadspringServer*, std::vector<RemoteId>, std::less<LoadspringServer*>> ids;
    // Within each connection's id list, streams come first, then HTTP clients, then schedules.
    // Within each kind, members are in address order.
    for (MemberKind kind : {MemberKind::Stream, MemberKind::HTTPClient, MemberKind::Schedule}) {
        for (const Impl::Member* member : d.set(kind).Live()) {
            MemberTarget target = member->target(*member->ref);
            // A member with no server, such as a schedule whose owner is gone, adds no id. A
            // connection with no ids gets no command.
            if (target.server != nullptr) ids[target.server].push_back(std::move(target.id));
        }
    }

    // The map is ordered by connection address, and each connection is sent one command. If a send
    // throws, earlier connections have already acted, and the status below is not changed.
    for (const auto& server : ids) {
        const LoadspringServer& connection = *server.first;
        switch (which) {
            case Run::Prepare: connection.Send<Cmd::Prepare>(server.second); break;
            case Run::Start: connection.Send<Cmd::Start>(server.second); break;
            case Run::Stop: connection.Send<Cmd::Stop>(server.second); break;
        }
    }

    switch (which) {
        // The status changes only after every connection accepted the command. A group with no
        // live targets still moves on.
        case Run::Prepare: d.status = ScheduleGroupStatus::Prepared; break;
        case Run::Start: d.status = ScheduleGroupStatus::Started; break;
        case Run::Stop: d.status = ScheduleGroupStatus::Stopped; break;
    }
}

}  // namespace API
