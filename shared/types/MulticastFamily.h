#pragma once
// The commands of a multicast family (IGMP on IPv4, MLD on IPv6). The two
// families' wires differ only by names, so one macro declares either, in the
// family's own command namespace, after the family's Version enumeration and
// its ProtocolInfo::Result and SessionInfo::Result records:
//
//   namespace Morvanta::Communication::IGMP {
//   LS_MULTICAST_COMMANDS(IGMP, IPv4Address, Join, Leave, IPMulticastListen, CreateJoinSchedule,
//                         CreateLeaveSchedule, CreateMemberInfo);
//   }
//
// The arguments are the family's namespace, its address type and the names
// of the commands that differ: the two immediate actions of old-version
// sessions (join and leave), the filtered listen, the schedules of the two
// actions and the create of a session's statistics. The macro declares
//
//   Create           [IP configuration id] -> the protocol's id
//   CreateSession    [protocol id, version, group] -> the session's id
//   Destroy, DestroySession, Join, Leave   [id]
//   Listen           [session id, filter mode, sources]
//   CreateJoinSchedule, CreateLeaveSchedule, CreateIPMulticastListenSchedule
//                    [session id] -> the schedule's id
//   Schedule::SetFilterMode, Schedule::SetSourceList   [schedule id, ...]
//   ProtocolInfo::Create, ProtocolInfo::GetCumulativeSnapshot, ProtocolInfo::Destroy
//   SessionInfo::CreateSessionInfo, SessionInfo::GetCumulativeSnapshot, SessionInfo::Destroy
//
// and the FilterMode enumeration (0 exclude, 1 include, one byte here and
// INT32 on the wire), and the family's table of those commands under one set
// of role names, Family (MulticastFamilyTable below), which the client and
// the simulated server both go through. The namespace declares ScheduleTypes
// (the types of its schedules) before the macro. cmake/CommandLists.cmake counts the
// macro's commands as declared by the file that uses it; its command list
// names them.

#include <cstdint>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

// One multicast family's commands by role, its address and version types, and
// (from Names) the types of its three schedules, as the server knows them:
// kJoinSchedule, kLeaveSchedule and kListenSchedule.
template <class Names, class AddressType, class VersionType, class FilterModeType, class CreateCmd,
          class CreateSessionCmd, class DestroyCmd, class DestroySessionCmd, class JoinCmd, class LeaveCmd,
          class ListenCmd, class CreateJoinScheduleCmd, class CreateLeaveScheduleCmd, class CreateListenScheduleCmd,
          class SetFilterModeCmd, class SetSourceListCmd, class ProtocolInfoCreateCmd, class ProtocolInfoSnapshotCmd,
          class ProtocolInfoDestroyCmd, class SessionInfoCreateCmd, class SessionInfoSnapshotCmd,
          class SessionInfoDestroyCmd>
struct MulticastFamilyTable : Names {
    using Address = AddressType;
    using Version = VersionType;
    using FilterMode = FilterModeType;
    using Create = CreateCmd;
    using CreateSession = CreateSessionCmd;
    using Destroy = DestroyCmd;
    using DestroySession = DestroySessionCmd;
    using Join = JoinCmd;
    using Leave = LeaveCmd;
    using Listen = ListenCmd;
    using CreateJoinSchedule = CreateJoinScheduleCmd;
    using CreateLeaveSchedule = CreateLeaveScheduleCmd;
    using CreateListenSchedule = CreateListenScheduleCmd;
    using SetFilterMode = SetFilterModeCmd;
    using SetSourceList = SetSourceListCmd;
    using ProtocolInfoCreate = ProtocolInfoCreateCmd;
    using ProtocolInfoSnapshot = ProtocolInfoSnapshotCmd;
    using ProtocolInfoDestroy = ProtocolInfoDestroyCmd;
    using SessionInfoCreate = SessionInfoCreateCmd;
    using SessionInfoSnapshot = SessionInfoSnapshotCmd;
    using SessionInfoDestroy = SessionInfoDestroyCmd;
};

}  // namespace Communication
}  // namespace Morvanta

#define LS_MULTICAST_COMMANDS(Namespace, Address, JoinName, LeaveName, ListenName, JoinScheduleName,         \
                              LeaveScheduleName, SessionInfoCreateName)                                      \
    enum class FilterMode : std::uint8_t { Exclude = 0, Include = 1 };                                       \
    LS_COMMAND(Create, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                                \
    LS_COMMAND(CreateSession, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId, Version, Address);       \
    LS_COMMAND(Destroy, void, ::Morvanta::RPC::RemoteId);                                                    \
    LS_COMMAND(JoinName, void, ::Morvanta::RPC::RemoteId);                                                   \
    LS_COMMAND(LeaveName, void, ::Morvanta::RPC::RemoteId);                                                  \
    LS_COMMAND(ListenName, void, ::Morvanta::RPC::RemoteId, FilterMode, ::std::vector<Address>);             \
    LS_COMMAND(DestroySession, void, ::Morvanta::RPC::RemoteId);                                             \
    LS_COMMAND(JoinScheduleName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                      \
    LS_COMMAND(LeaveScheduleName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                     \
    LS_COMMAND(CreateIPMulticastListenSchedule, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);       \
    namespace Schedule {                                                                                     \
    LS_COMMAND(SetFilterMode, void, ::Morvanta::RPC::RemoteId, FilterMode);                                  \
    LS_COMMAND(SetSourceList, void, ::Morvanta::RPC::RemoteId, ::std::vector<Address>);                      \
    }                                                                                                        \
    namespace ProtocolInfo {                                                                                 \
    LS_COMMAND(Create, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                                \
    LS_COMMAND(GetCumulativeSnapshot, Result, ::Morvanta::RPC::RemoteId);                                    \
    LS_COMMAND(Destroy, void, ::Morvanta::RPC::RemoteId);                                                    \
    }                                                                                                        \
    namespace SessionInfo {                                                                                  \
    LS_COMMAND(SessionInfoCreateName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                 \
    LS_COMMAND(GetCumulativeSnapshot, Result, ::Morvanta::RPC::RemoteId);                                    \
    LS_COMMAND(Destroy, void, ::Morvanta::RPC::RemoteId);                                                    \
    }                                                                                                        \
    using Family = ::Morvanta::Communication::MulticastFamilyTable<                                          \
        Namespace::ScheduleTypes, Address, Version, FilterMode, Namespace::Create, Namespace::CreateSession, \
        Namespace::Destroy, Namespace::DestroySession, Namespace::JoinName, Namespace::LeaveName,            \
        Namespace::ListenName, Namespace::JoinScheduleName, Namespace::LeaveScheduleName,                    \
        Namespace::CreateIPMulticastListenSchedule, Namespace::Schedule::SetFilterMode,                      \
        Namespace::Schedule::SetSourceList, Namespace::ProtocolInfo::Create,                                 \
        Namespace::ProtocolInfo::GetCumulativeSnapshot, Namespace::ProtocolInfo::Destroy,                    \
        Namespace::SessionInfo::SessionInfoCreateName, Namespace::SessionInfo::GetCumulativeSnapshot,        \
        Namespace::SessionInfo::Destroy>
