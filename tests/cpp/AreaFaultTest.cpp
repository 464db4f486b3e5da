// The fault table (AreaFaultTable.h) of the areas built so far: the
// connection and its interfaces, schedules, ports, VLAN tags, IPv4 and IPv6,
// the DHCP clients with their session informations, the PPPoE clients and
// their PPP links.

#include "AreaFaultTable.h"
#include "ScheduleTestSupport.h"
#include "api/access/DHCPv4Protocol.h"
#include "api/access/DHCPv4SessionInfo.h"
#include "api/access/DHCPv6Protocol.h"
#include "api/access/DHCPv6SessionInfo.h"
#include "api/access/CHAPProtocol.h"
#include "api/access/IPv4CPProtocol.h"
#include "api/access/IPv6CPProtocol.h"
#include "api/access/PAPProtocol.h"
#include "api/access/PPPProtocol.h"
#include "api/access/PPPoEClient.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/VLANTag.h"
#include "api/server/LoadspringServer.h"

namespace areatest {
namespace {

using Morvanta::RPC::RemoteId;
using Port = API::LoadspringPort;

// Every suite instantiated below reuses this one body. AreaFaultCases multiplies each operation by
// the four fault kinds, and AreaFaultName builds each parameter's part of the test name, e.g.
// UsersGet_ErrorReply.
TEST_P(AreaFaultTest, FailsWithTheMappedErrorAndSendsAsExpected) { Run(); }

// The setup here is null. ToStep(nullptr) cannot be invoked with a port, so it becomes an empty
// Step and Run skips setup; each operation runs on a bare connected port. The two interface reads
// are optional, so in their MissingCommand cases the call must succeed and send nothing. Four
// operations give sixteen cases.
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
    // The handler below captures this by value and is mutable, so Create can be called on the
    // captured copy.
    loadspring::sim::ScheduleArea area = test.SimAreas().schedules;
    // This is the Schedule suite's prepare step. Run calls it before NewPort, so the handler for
    // the tests' own CreateSchedule command is registered on the sim before the port's connection
    // is made.
    test.Sim().handle<Morvanta::Communication::TestSession::CreateSchedule>(
        [area](SimServer::Call&, const RemoteId& owner, const std::string& type) mutable {
            // Each CreateSchedule call is served by the schedule area with the caller's owner id
            // and schedule type, and the handler returns what Create returns.
            return area.Create(owner, type);
        });
}
// This is the Schedule suite's setup, run on the connected port. Its session and schedule requests
// come before Run clears the journal, so they are not counted against the operation.
void AddJoin(AreaFaultTest& test) {
    API::LoadspringServer& server = *test.Port().ServerGet();
    // The list is owned through a shared_ptr so that Keep can hold it, and with it the session and
    // its join, after this function returns. The fixture releases it before the connection goes.
    auto sessions = std::make_shared<API::ChildList<scheduletest::TestSession>>();
    // The session's id comes from the sim's newId, so it is an id the sim itself issued for this
    // case.
    scheduletest::TestSession* session = sessions->Create(server, server.getClient(), test.Sim().newId());
    // The pointer is converted to API::Schedule* before it becomes the void* subject, because
    // Subject<API::Schedule> casts the void* straight back to API::Schedule*. A pointer of another
    // class type stored there would not round-trip reliably.
    test.Keep(sessions, static_cast<API::Schedule*>(session->AddJoin()));
}
// This is only meaningful in cases whose setup was AddJoin; it casts whatever subject Keep stored.
API::Schedule& Join(AreaFaultTest& test) { return test.Subject<API::Schedule>(); }

// AddJoin and these operations take the whole fixture, so ToStep passes them through unchanged,
// and ServeTestSessions is the prepare step. Run inspects only the error and the request count, so
// the argument 7 is arbitrary.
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

// There is no setup here either. MacSet creates the Ethernet layer inside its own act. Only
// Port.SetMAC requests are counted, so anything else that call sends leaves the expected count at
// one, or zero when SetMAC is hidden.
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

// Takes the first tag in the port's VLAN list. The VLAN setup adds one before any operation runs,
// so the list is not empty here.
API::VLANTag& Tag(Port& p) { return *p.Layer25VlanGet().at(0); }

// The setup sets the Ethernet layer and then adds the tag, all before the journal is cleared, so
// only the operation's own VLAN request is counted. Eight operations give thirty-two cases.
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

// Relies on the suite's setup having called Layer3IPv4Set, so the configuration is there to
// dereference.
API::IPv4Configuration& IPv4(Port& p) { return *p.Layer3IPv4Get(); }

// Follows the same pattern as VLAN: Ethernet and then IPv4 in setup, with seven IPv4 requests each
// faulted four ways.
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

// Relies on the suite's setup having called Layer3IPv6Set before any operation dereferences this.
API::IPv6Configuration& IPv6(Port& p) { return *p.Layer3IPv6Get(); }

// Ethernet and then IPv6 are set up before the journal is cleared; six IPv6 requests give
// twenty-four cases.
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

// These getters also serve as whole operations. The Create suites below pass them directly,
// expecting the first call on a port to send the protocol's Create request.
API::DHCPv4Protocol& Dhcp4(Port& p) { return *p.Layer3IPv4Get()->ProtocolDhcpGet(); }
API::DHCPv6Protocol& Dhcp6(Port& p) { return *p.Layer3IPv6Get()->ProtocolDhcpGet(); }
// A shared setup: the Ethernet layer and an IPv4 configuration, with no DHCP protocol made yet.
void WithIPv4(Port& p) {
    p.Layer2EthIISet();
    p.Layer3IPv4Set();
}
// The IPv6 counterpart of WithIPv4.
void WithIPv6(Port& p) {
    p.Layer2EthIISet();
    p.Layer3IPv6Set();
}

// The setup fetches the DHCPv4 protocol once, so its Create request falls before the journal is
// cleared. SessionInfoCreate and SessionInfoFirstStats run the same call but fault different
// commands, so DHCPv4SessionInfoGet is expected to send both CreateSessionInfo and GetCurrentStats
// and to fail on either. BroadcastFlagIsEnabled is optional.
INSTANTIATE_TEST_SUITE_P(DHCPv4, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 WithIPv4(p);
                                 Dhcp4(p);
                             },
                             {
                                 {"Perform", "DHCPv4.Perform", [](Port& p) { Dhcp4(p).Perform(); }},
                                 {"PerformAsync", "DHCPv4.Perform",
                                  [](Port& p) {
                                      // The Perform fault is injected for one request, and exactly
                                      // one DHCPv4.Perform request must be recorded. So these two
                                      // calls together must send a single request and surface its
                                      // error.
                                      Dhcp4(p).PerformAsync();
                                      Dhcp4(p).Perform();
                                  }},
                                 {"Release", "DHCPv4.Release", [](Port& p) { Dhcp4(p).Release(); }},
                                 {"ReleaseIsEnabled", "DHCPv4.GetReleaseEnabled",
                                  [](Port& p) { Dhcp4(p).ReleaseIsEnabled(); }},
                                 {"BroadcastFlagIsEnabled", "DHCPv4.GetBroadcastFlag",
                                  [](Port& p) { Dhcp4(p).BroadcastFlagIsEnabled(); }, true},
                                 {"RetransmissionPolicyGet", "DHCPv4.GetRetransmissionPolicy",
                                  [](Port& p) { Dhcp4(p).RetransmissionPolicyGet(); }},
                                 {"DiscoverInitialTimeoutGet", "DHCPv4.GetInitialDiscoverTimeout",
                                  [](Port& p) { Dhcp4(p).DiscoverInitialTimeoutGet(); }},
                                 {"RequestMaxRetriesSet", "DHCPv4.SetMaximumRequestRetries",
                                  [](Port& p) { Dhcp4(p).RequestMaxRetriesSet(3); }},
                                 {"SessionInfoCreate", "DHCPv4.SessionInfo.CreateSessionInfo",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet(); }},
                                 {"SessionInfoFirstStats", "DHCPv4.SessionInfo.GetCurrentStats",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet(); }},
                             })),
                         AreaFaultName);

// The setup makes the session info, so in these cases only the named getter's request is counted,
// even though each act calls DHCPv4SessionInfoGet again first.
INSTANTIATE_TEST_SUITE_P(DHCPv4SessionInfo, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 WithIPv4(p);
                                 Dhcp4(p).DHCPv4SessionInfoGet();
                             },
                             {
                                 {"SiAddrGet", "DHCPv4.SessionInfo.GetSiAddr",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet()->SiAddrGet(); }},
                                 {"DHCPOptionGet", "DHCPv4.SessionInfo.GetDHCPOptions",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet()->DHCPOptionGet(); }},
                                 {"LeaseTimeGet", "DHCPv4.SessionInfo.GetLeaseTime",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet()->LeaseTimeGet(); }},
                                 {"TransactionIDGet", "DHCPv4.SessionInfo.GetTransactionID",
                                  [](Port& p) { Dhcp4(p).DHCPv4SessionInfoGet()->TransactionIDGet(); }},
                             })),
                         AreaFaultName);

// No DHCP protocol is made in setup, so the getter itself is the act. ToStep accepts the plain
// function and discards its return value.
INSTANTIATE_TEST_SUITE_P(DHCPv4Create, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(WithIPv4, {{"Create", "DHCPv4.Create", Dhcp4}})),
                         AreaFaultName);
// The same check for DHCPv6.Create on an IPv6 port.
INSTANTIATE_TEST_SUITE_P(DHCPv6Create, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(WithIPv6, {{"Create", "DHCPv6.Create", Dhcp6}})),
                         AreaFaultName);

// As with DHCPv4, the setup makes the protocol. The session info is not made in setup, so
// SessionInfoRefresh first obtains it and then refreshes. Across both calls, exactly one
// GetCurrentStats request must be recorded.
INSTANTIATE_TEST_SUITE_P(
    DHCPv6, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) {
            WithIPv6(p);
            Dhcp6(p);
        },
        {
            {"Perform", "DHCPv6.Perform", [](Port& p) { Dhcp6(p).Perform(); }},
            {"Release", "DHCPv6.Release", [](Port& p) { Dhcp6(p).Release(); }},
            {"RetransmissionPolicySet", "DHCPv6.SetRetransmissionPolicy",
             [](Port& p) { Dhcp6(p).RetransmissionPolicySet(API::RetransmissionPolicy::FixedTiming); }},
            {"InformMaxDurationGet", "DHCPv6.GetInformMaxDuration", [](Port& p) { Dhcp6(p).InformMaxDurationGet(); }},
            {"SolicitMaxRetriesSet", "DHCPv6.SetSolicitMaxRetries", [](Port& p) { Dhcp6(p).SolicitMaxRetriesSet(2); }},
            {"SessionInfoRefresh", "DHCPv6.SessionInfo.GetCurrentStats",
             [](Port& p) { Dhcp6(p).DHCPv6SessionInfoGet()->Refresh(); }},
        })),
    AreaFaultName);

// Takes the port's first PPPoE client; the PPPoE suite's setup adds one.
API::PPPoEClient& Pppoe(Port& p) { return *p.Layer25PPPoEGet().front(); }
// Takes the PPP link of that client, which the PPPoECreate cases expect Layer25PPPoEAdd to create
// along with it.
API::PPPProtocol& Link(Port& p) { return *Pppoe(p).PppGet(); }
// Sets up only the Ethernet layer, on which PPPoE clients are added.
void WithLayer2(Port& p) { p.Layer2EthIISet(); }

// Both cases run the same add but fault different commands. So Layer25PPPoEAdd is expected to send
// both PPPoE.Client.Create and PPP.CreateOnTopOfPPPoE, and to fail when either one fails.
INSTANTIATE_TEST_SUITE_P(PPPoECreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             WithLayer2,
                             {
                                 {"Create", "PPPoE.Client.Create", [](Port& p) { p.Layer25PPPoEAdd(); }},
                                 {"CreateLink", "PPP.CreateOnTopOfPPPoE", [](Port& p) { p.Layer25PPPoEAdd(); }},
                             })),
                         AreaFaultName);

// The setup adds one client, so Pppoe and Link find it. The PAP, CHAP, IPv4CP and IPv6CP protocols
// are added inside each act; only the named PPP request is counted, so requests from those adds do
// not change the expected count.
INSTANTIATE_TEST_SUITE_P(
    PPPoE, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) {
            WithLayer2(p);
            p.Layer25PPPoEAdd();
        },
        {
            {"ServiceNameSet", "PPPoE.Client.SetServiceName", [](Port& p) { Pppoe(p).ServiceNameSet("internet"); }},
            {"Start", "PPPoE.Client.Start", [](Port& p) { Pppoe(p).Start(); }},
            {"StartAsync", "PPPoE.Client.Start",
             [](Port& p) {
                 // As with DHCPv4's PerformAsync, exactly one Start request and its error must
                 // come out across both calls.
                 Pppoe(p).StartAsync();
                 Pppoe(p).Start();
             }},
            {"Terminate", "PPPoE.Client.Terminate", [](Port& p) { Pppoe(p).Terminate(); }},
            {"StatusGet", "PPPoE.Client.GetStatus", [](Port& p) { Pppoe(p).StatusGet(); }},
            {"PapSetConfig", "PPP.PAP.SetConfig",
             [](Port& p) {
                 // The case expects this sequence to send PPP.PAP.SetConfig once and to raise.
                 // With the fault injected for a single request, the call that fails ends the act.
                 API::PAPProtocol* pap = Link(p).AuthProtocolPapAdd();
                 pap->PeerIDSet("user");
                 pap->PasswordSet("password");
             }},
            {"ChapSecretSet", "PPP.CHAP.SetSecret", [](Port& p) { Link(p).AuthProtocolChapAdd()->SecretSet("s"); }},
            {"IpAddressSet", "PPP.IPv4CP.SetLocalIPAddress",
             [](Port& p) { Link(p).NcpIpcpAdd()->IpAddressSet("10.0.0.1"); }},
            {"IpAddressPeerProvided", "PPP.IPv4CP.SetLocalIPAddressPeerProvided",
             [](Port& p) { Link(p).NcpIpcpAdd()->IpAddressPeerProvided(); }},
            {"IpAddressGet", "PPP.IPv4CP.GetLocalIPAddress", [](Port& p) { Link(p).NcpIpcpAdd()->IpAddressGet(); }},
            {"IpAddressRemoteGet", "PPP.IPv4CP.GetRemoteIPAddress",
             [](Port& p) { Link(p).NcpIpcpAdd()->IpAddressRemoteGet(); }},
            {"IpcpOpen", "PPP.IPv4CP.Open", [](Port& p) { Link(p).NcpIpcpAdd()->Open(); }},
            {"IpcpClose", "PPP.IPv4CP.Close", [](Port& p) { Link(p).NcpIpcpAdd()->Close(); }},
            {"InterfaceIdentifierGet", "PPP.IPv6CP.GetLocalInterfaceId",
             [](Port& p) { Link(p).NcpIpv6cpAdd()->InterfaceIdentifierGet(); }},
            {"InterfaceIdentifierRemoteGet", "PPP.IPv6CP.GetRemoteInterfaceId",
             [](Port& p) { Link(p).NcpIpv6cpAdd()->InterfaceIdentifierRemoteGet(); }},
            {"Ipv6cpOpen", "PPP.IPv6CP.Open", [](Port& p) { Link(p).NcpIpv6cpAdd()->Open(); }},
            {"Ipv6cpClose", "PPP.IPv6CP.Close", [](Port& p) { Link(p).NcpIpv6cpAdd()->Close(); }},
        })),
    AreaFaultName);

}  // namespace
}  // namespace areatest
