// The fault table (AreaFaultTable.h) of the areas built so far: the
// connection and its interfaces, schedules, ports, VLAN tags, IPv4 and IPv6.

#include "AreaFaultTable.h"
#include "ScheduleTestSupport.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/VLANTag.h"
#include "api/server/LoadspringServer.h"

namespace areatest {
namespace {

using Morvanta::RPC::RemoteId;
using Port = API::LoadspringPort;

TEST_P(AreaFaultTest, FailsWithTheMappedErrorAndSendsAsExpected) { Run(); }

INSTANTIATE_TEST_SUITE_P(
    Server, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        nullptr,
        {
            {"UsersGet", "Server.GetUsers", [](Port& p) { p.ServerGet()->UsersGet(); }},
            {"TimestampGet", "Server.GetCurrentTimestamp", [](Port& p) { p.ServerGet()->TimestampGet(); }},
            {"InterfaceSpeedGet", "Interface.GetSpeed", [](Port& p) { p.InterfaceSpeedGet(); }, true},
            {"InterfaceSwitchIdGet", "Interface.GetSwitchId", [](Port& p) { p.InterfaceSwitchIdGet(); }, true},
        })),
    AreaFaultName);

// A schedule of the tests' own session (ScheduleTestSupport.h), created on the sim.
void ServeTestSessions(AreaFaultTest& test) {
    loadspring::sim::ScheduleArea area = test.SimAreas().schedules;
    test.Sim().handle<Morvanta::Communication::TestSession::CreateSchedule>(
        [area](SimServer::Call&, const RemoteId& owner, const std::string& type) mutable {
            return area.Create(owner, type);
        });
}
void AddJoin(AreaFaultTest& test) {
    API::LoadspringServer& server = *test.Port().ServerGet();
    auto sessions = std::make_shared<API::ChildList<scheduletest::TestSession>>();
    scheduletest::TestSession* session = sessions->Create(server, server.getClient(), test.Sim().newId());
    test.Keep(sessions, static_cast<API::Schedule*>(session->AddJoin()));
}
API::Schedule& Join(AreaFaultTest& test) { return test.Subject<API::Schedule>(); }

INSTANTIATE_TEST_SUITE_P(
    Schedule, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(AreaSetup(AddJoin, ServeTestSessions),
                                       {
                                           {"Prepare", "Schedule.Prepare", [](AreaFaultTest& t) { Join(t).Prepare(); }},
                                           {"Start", "Schedule.Start", [](AreaFaultTest& t) { Join(t).Start(); }},
                                           {"Stop", "Schedule.Stop", [](AreaFaultTest& t) { Join(t).Stop(); }},
                                           {"InitialTimeToWaitSet", "Schedule.SetInitialTimeToWait",
                                            [](AreaFaultTest& t) { Join(t).InitialTimeToWaitSet(7); }},
                                       })),
    AreaFaultName);

INSTANTIATE_TEST_SUITE_P(
    Port, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(nullptr,
                                       {
                                           {"Start", "Port.Start", [](Port& p) { p.Start(); }},
                                           {"Stop", "Port.Stop", [](Port& p) { p.Stop(); }},
                                           {"MDLSet", "Port.SetMDL", [](Port& p) { p.MDLSet(1500); }},
                                           {"MDLGet", "Port.GetMDL", [](Port& p) { p.MDLGet(); }},
                                           {"MDLMaximumGet", "Port.GetMaximumMDL", [](Port& p) { p.MDLMaximumGet(); }},
                                           {"MacSet", "Port.SetMAC",
                                            [](Port& p) { p.Layer2EthIISet()->MacSet("00:11:22:33:44:55"); }},
                                       })),
    AreaFaultName);

API::VLANTag& Tag(Port& p) { return *p.Layer25VlanGet().at(0); }

INSTANTIATE_TEST_SUITE_P(
    VLAN, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) {
            p.Layer2EthIISet();
            p.Layer25VlanAdd();
        },
        {
            {"IDSet", "VLAN.SetIdByIndex", [](Port& p) { Tag(p).IDSet(5); }},
            {"IDGet", "VLAN.GetIdByIndex", [](Port& p) { Tag(p).IDGet(); }},
            {"PrioritySet", "VLAN.SetPriorityByIndex", [](Port& p) { Tag(p).PrioritySet(3); }},
            {"PriorityGet", "VLAN.GetPriorityByIndex", [](Port& p) { Tag(p).PriorityGet(); }},
            {"DropEligibleSet", "VLAN.SetDropEligibleByIndex", [](Port& p) { Tag(p).DropEligibleSet(true); }},
            {"DropEligibleGet", "VLAN.GetDropEligibleByIndex", [](Port& p) { Tag(p).DropEligibleGet(); }},
            {"ProtocolIDSet", "VLAN.SetProtocolIdByIndex", [](Port& p) { Tag(p).ProtocolIDSet(0x9100); }},
            {"ProtocolIDGet", "VLAN.GetProtocolIdByIndex", [](Port& p) { Tag(p).ProtocolIDGet(); }},
        })),
    AreaFaultName);

API::IPv4Configuration& IPv4(Port& p) { return *p.Layer3IPv4Get(); }

INSTANTIATE_TEST_SUITE_P(IPv4, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 p.Layer2EthIISet();
                                 p.Layer3IPv4Set();
                             },
                             {
                                 {"IpSet", "IPv4.SetIP", [](Port& p) { IPv4(p).IpSet("10.0.0.2"); }},
                                 {"IpGet", "IPv4.GetIP", [](Port& p) { IPv4(p).IpGet(); }},
                                 {"NetmaskSet", "IPv4.SetNetmask",
                                  [](Port& p) { IPv4(p).NetmaskSet("255.255.255.0"); }},
                                 {"NetmaskGet", "IPv4.GetNetmask", [](Port& p) { IPv4(p).NetmaskGet(); }},
                                 {"GatewaySet", "IPv4.SetGateway", [](Port& p) { IPv4(p).GatewaySet("10.0.0.1"); }},
                                 {"GatewayGet", "IPv4.GetGateway", [](Port& p) { IPv4(p).GatewayGet(); }},
                                 {"Resolve", "IPv4.ResolveIP", [](Port& p) { IPv4(p).Resolve("10.0.0.1"); }},
                             })),
                         AreaFaultName);

API::IPv6Configuration& IPv6(Port& p) { return *p.Layer3IPv6Get(); }

INSTANTIATE_TEST_SUITE_P(IPv6, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 p.Layer2EthIISet();
                                 p.Layer3IPv6Set();
                             },
                             {
                                 {"IpManualAdd", "IPv6.AddManualIP", [](Port& p) { IPv6(p).IpManualAdd("3000::1"); }},
                                 {"IpManualGet", "IPv6.GetManualIPs", [](Port& p) { IPv6(p).IpManualGet(); }},
                                 {"IpLinkLocalGet", "IPv6.GetLinkLocalIP", [](Port& p) { IPv6(p).IpLinkLocalGet(); }},
                                 {"GatewayManualSet", "IPv6.SetGateway",
                                  [](Port& p) { IPv6(p).GatewayManualSet("3000::1"); }},
                                 {"StatelessAutoconfiguration", "IPv6.StatelessAutoconfiguration",
                                  [](Port& p) { IPv6(p).StatelessAutoconfiguration(); }},
                                 {"Resolve", "IPv6.Resolve", [](Port& p) { IPv6(p).Resolve("3000::1"); }},
                             })),
                         AreaFaultName);

}  // namespace
}  // namespace areatest
