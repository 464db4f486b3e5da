#pragma once
// The commands of a multicast family (IGMP on IPv4, MLD on IPv6). The two
// families' wires differ only by names, so one macro declares either, in the
// family's own command namespace, after the family's Version enumeration and
// its ProtocolInfo::Result and SessionInfo::Result records:
//
//   #define LS_IGMP_COMMANDS(X, C) LS_MULTICAST_COMMANDS(X, C, IPv4Address, Join, Leave, IPMulticastListen,
//                                                        CreateJoinSchedule, CreateLeaveSchedule, CreateMemberInfo)
//   LS_COMMANDS(IGMPCommands, LS_IGMP_COMMANDS, IGMP);
//
// The arguments after the list's are the family's address type and the names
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
// (the types of its schedules) before the list is declared.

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

// In the order of MulticastFamilyTable's commands.
#define LS_MULTICAST_ROWS(X, C, Address, JoinName, LeaveName, ListenName, JoinScheduleName, LeaveScheduleName, \
                          SessionInfoCreateName)                                                               \
    X(C, Create, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)                                         \
    X(C, CreateSession, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId, Version, Address)                \
    X(C, Destroy, void, ::Morvanta::RPC::RemoteId)                                                             \
    X(C, DestroySession, void, ::Morvanta::RPC::RemoteId)                                                      \
    X(C, JoinName, void, ::Morvanta::RPC::RemoteId)                                                            \
    X(C, LeaveName, void, ::Morvanta::RPC::RemoteId)                                                           \
    X(C, ListenName, void, ::Morvanta::RPC::RemoteId, FilterMode, ::std::vector<Address>)                      \
    X(C, JoinScheduleName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)                               \
    X(C, LeaveScheduleName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)                              \
    X(C, CreateIPMulticastListenSchedule, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)                \
    X(C::Schedule, SetFilterMode, void, ::Morvanta::RPC::RemoteId, FilterMode)                                 \
    X(C::Schedule, SetSourceList, void, ::Morvanta::RPC::RemoteId, ::std::vector<Address>)                     \
    X(C::ProtocolInfo, Create, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)                           \
    X(C::ProtocolInfo, GetCumulativeSnapshot, Result, ::Morvanta::RPC::RemoteId)                               \
    X(C::ProtocolInfo, Destroy, void, ::Morvanta::RPC::RemoteId)                                               \
    X(C::SessionInfo, SessionInfoCreateName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId)             \
    X(C::SessionInfo, GetCumulativeSnapshot, Result, ::Morvanta::RPC::RemoteId)                                \
    X(C::SessionInfo, Destroy, void, ::Morvanta::RPC::RemoteId)

#define LS_MULTICAST_COMMANDS(X, C, Address, ...)                                                                     \
    X##_EXTRA(C, enum class FilterMode                                                                                \
              : std::uint8_t{Exclude = 0, Include = 1};) LS_MULTICAST_ROWS(X, C, Address, __VA_ARGS__)                \
        X##_EXTRA(C,                                                                                                  \
                  using Family =                                                                                      \
                      ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::MulticastFamilyTable,                \
                                                      LS_COMMAND_LIST_OF(LS_MULTICAST_ROWS, C, Address, __VA_ARGS__), \
                                                      ScheduleTypes, Address, Version, FilterMode>;)
