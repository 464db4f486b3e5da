// PPPoE clients of a port and the PPP link over their sessions against the
// sim's access concentrator: creation order and the layer 2 rule, service
// names, starts blocking and not, status values, the concentrator's errors,
// terminate, release order; the link's handles (PAP with its send rule and
// restore, CHAP, IPCP, IPv6CP) and the masks on secrets in descriptions and
// the server's journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "PortTestSupport.h"
#include "api/access/CHAPProtocol.h"
#include "api/access/IPv4CPProtocol.h"
#include "api/access/IPv6CPProtocol.h"
#include "api/access/PAPProtocol.h"
#include "api/access/PPPProtocol.h"
#include "api/access/PPPoEClient.h"
#include "api/core/Exceptions.h"
#include "api/core/SecretMask.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/VLANTag.h"
#include "rpc/Pack.h"
#include "sim/access/PppoeArea.h"
#include "types/PPPoECommands.h"

namespace pppoe_test {

using namespace porttest;
using API::PPPoEStatus;
using loadspring::sim::PppoeArea;
using Fault = SimServer::Fault;

// Wraps a value the way a packed string argument prints in the journal, so expected requests can
// be compared as text.
std::string Text(const std::string& value) { return "STRING[\"" + value + "\"]"; }
// The object's remote id, packed and printed as it appears among a journaled request's arguments.
std::string Id(const Morvanta::RPC::AbstractClientObject& object) {
    return Morvanta::RPC::Pack(object.getRemoteId()).toString();
}
// An error reply whose path ends in InvalidConfig; every injection of it below expects
// API::PrivateExceptions::InvalidConfig to be raised.
const Fault kRefused = Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused");

// Fixture over a port on the sim server; its fields are set by Client, or directly by tests that
// build their own port.
class PppoeTest : public PortFixture {
protected:
    // The concentrator is configured before the port is made; the port gets Ethernet II and the
    // MAC from which IPv6CP later derives its interface identifier. The journal is cleared last,
    // so a test sees only its own requests.
    API::PPPoEClient* Client(const PppoeArea::Concentrator& concentrator = PppoeArea::Concentrator()) {
        SimAreas().pppoe.setConcentrator(concentrator);
        fPort = NewPort();
        fPort->Layer2EthIISet()->MacSet("00:11:22:33:44:55");
        fClient = fPort->Layer25PPPoEAdd();
        fLink = fClient->PppGet();
        Sim().clearJournal();
        return fClient;
    }

    API::LoadspringPort* fPort = nullptr;
    API::PPPoEClient* fClient = nullptr;
    API::PPPProtocol* fLink = nullptr;
};

// ---- the client ---------------------------------------------------------------------------------------

TEST_F(PppoeTest, AddNeedsLayer2AndCreatesTheClientThenItsLink) {
    fPort = NewPort();
    // Without layer 2 the add is refused before any request is sent.
    EXPECT_THROW(fPort->Layer25PPPoEAdd(), API::PrivateExceptions::Layer2NotSet);
    EXPECT_TRUE(Sim().journal().empty());

    fPort->Layer2EthIISet();
    Sim().clearJournal();
    API::PPPoEClient* client = fPort->Layer25PPPoEAdd();
    // Two requests in this order: the client on the port, then the PPP link on top of the client's
    // id.
    ASSERT_EQ(Sim().journal().size(), 2u);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("PPPoE.Client.Create", {IdText(*fPort)}),
                                                      Request("PPP.CreateOnTopOfPPPoE", {Id(*client)})}));
    EXPECT_EQ(fPort->Layer25PPPoEGet(), std::vector<API::PPPoEClient*>{client});
    EXPECT_EQ(client->PortGet(), fPort);
    EXPECT_EQ(client->ServerGet(), fPort->ServerGet());
    EXPECT_EQ(client->PppGet()->ParentGet(), client);
    EXPECT_EQ(client->PppGet()->PortGet(), fPort);
    // A new client has an empty service name and session id 0 until a start succeeds.
    EXPECT_EQ(client->ServiceNameGet(), "");
    EXPECT_EQ(client->SessionIdGet(), 0);
    try {
        client->createSchedule(typeid(int));
        FAIL() << "scheduled";
    } catch (const API::PrivateExceptions::NotImplemented& e) {
        EXPECT_EQ(e.getMessage(), "Not implemented");
    }

    // A link that cannot be created leaves no client.
    Sim().inject("PPP.CreateOnTopOfPPPoE", kRefused, 1);
    EXPECT_THROW(fPort->Layer25PPPoEAdd(), API::PrivateExceptions::InvalidConfig);
    // Only the first client remains listed after the failed add.
    EXPECT_EQ(fPort->Layer25PPPoEGet().size(), 1u);
}

TEST_F(PppoeTest, StartsBlockingAndNotAndTheirSessionIds) {
    PppoeArea::Concentrator concentrator;
    // The concentrator hands out session ids counting up from this value, one per successful
    // start.
    concentrator.nextSessionId = 41;
    API::PPPoEClient* client = Client(concentrator);
    const std::string start = Request("PPPoE.Client.Start", {Id(*client)});

    // The second StartAsync sends nothing while the first is pending, as the count of two start
    // requests below shows.
    client->StartAsync();
    client->StartAsync();
    ASSERT_TRUE(Sim().waitFor("PPPoE.Client.Start", 1, std::chrono::seconds(5)));
    // An asynchronous start updates the session id only when Start collects its result.
    EXPECT_EQ(client->SessionIdGet(), 0);
    // This Start collects the pending reply, 41, without sending; the next Start sends a fresh
    // request and gets 42.
    EXPECT_EQ(client->Start(), 41);
    EXPECT_EQ(client->SessionIdGet(), 41);
    EXPECT_EQ(client->Start(), 42);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{start, start}));

    // A failed start keeps the session id; the next one sends again.
    Sim().inject("PPPoE.Client.Start", kRefused, 1);
    client->StartAsync();
    // StartAsync sent the third request; Start collects its refusal and raises it.
    EXPECT_THROW(client->Start(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(client->SessionIdGet(), 42);
    // No id was used by the refused start, so the fourth request gets 43.
    EXPECT_EQ(client->Start(), 43);
    EXPECT_EQ(Sim().requests("PPPoE.Client.Start").size(), 4u);
}

TEST_F(PppoeTest, ServiceNameIsKeptOnceAccepted) {
    API::PPPoEClient* client = Client();
    // An empty name is sent like any other.
    client->ServiceNameSet("");
    client->ServiceNameSet("internet");
    Sim().inject("PPPoE.Client.SetServiceName", kRefused, 1);
    EXPECT_THROW(client->ServiceNameSet("other"), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(client->ServiceNameGet(), "internet");
    const std::string id = Id(*client);
    // The refused request is journaled too, though its value was not kept.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("PPPoE.Client.SetServiceName", {id, Text("")}),
                                                      Request("PPPoE.Client.SetServiceName", {id, Text("internet")}),
                                                      Request("PPPoE.Client.SetServiceName", {id, Text("other")})}));
}

TEST_F(PppoeTest, StatusFollowsTheSessionAndRefusesUnknownValues) {
    API::PPPoEClient* client = Client();
    EXPECT_EQ(client->StatusGet(), PPPoEStatus::Initial);
    // The default concentrator starts its session ids at 1, and Terminate leaves the id unchanged.
    client->Start();
    EXPECT_EQ(client->StatusGet(), PPPoEStatus::SessionActive);
    client->Terminate();
    EXPECT_EQ(client->StatusGet(), PPPoEStatus::Terminated);
    EXPECT_EQ(client->SessionIdGet(), 1);

    for (int wire = 0; wire <= 4; ++wire) {
        // The reply is replaced once with the raw value wire, so each of 0 to 4 maps to the
        // enumerator with the same number.
        Sim().inject("PPPoE.Client.GetStatus", Fault::resultCode(100, Morvanta::RPC::Pack(wire)), 1);
        EXPECT_EQ(static_cast<int>(client->StatusGet()), wire);
    }
    // Values outside 0 to 4 raise InvalidEnumException for the wire type, and its info names the
    // type and the value.
    for (int wire : {5, -1}) {
        Sim().inject("PPPoE.Client.GetStatus", Fault::resultCode(100, Morvanta::RPC::Pack(wire)), 1);
        try {
            client->StatusGet();
            ADD_FAILURE() << wire;
        } catch (const API::InvalidEnumException<Morvanta::Communication::PPPoE::Client::Status>& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), "Morvanta::Communication::PPPoE::Client::Status: " + std::to_string(wire));
        }
    }
    EXPECT_EQ(API::ConvertPPPoEStatusToString(PPPoEStatus::Terminated), "Terminated");
    // Converting to text rejects the same out-of-range values, this time typed on PPPoEStatus.
    EXPECT_THROW(API::ConvertPPPoEStatusToString(static_cast<PPPoEStatus>(5)), API::InvalidEnumException<PPPoEStatus>);
    EXPECT_THROW(API::ConvertPPPoEStatusToString(static_cast<PPPoEStatus>(-1)), API::InvalidEnumException<PPPoEStatus>);

    Sim().clearJournal();
    const std::string text = client->DescriptionGet();
    EXPECT_NE(text.find("Status: Terminated"), std::string::npos) << text;
    // An empty service name is shown as (empty).
    EXPECT_NE(text.find("ServiceName: (empty)"), std::string::npos) << text;
    EXPECT_NE(text.find("PPP"), std::string::npos) << text;
    // Building the description asks for the status exactly once.
    EXPECT_EQ(Sim().requests("PPPoE.Client.GetStatus").size(), 1u);
}

// The concentrator's refusals, each with the error a script sees.
struct StartFailure {
    // Test name used as the suffix of the instantiated case.
    const char* name;
    // Applied to the concentrator before the client is created.
    std::function<void(PppoeArea::Concentrator&)> prepare;
    // Applied to the client after creation, before Start.
    std::function<void(API::PPPoEClient&)> configure;
    // Type check on the caught exception, one of the Is instances.
    std::function<bool(const std::exception&)> expected;
    // Text that getInfo of the raised exception must return.
    std::string info;
};

template <class E>
bool Is(const std::exception& e) {
    // True for E and for any type derived from E.
    return dynamic_cast<const E*>(&e) != nullptr;
}

class PppoeStartFailureTest : public PppoeTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(PppoeStartFailureTest, RaisesTheServersErrorAndKeepsTheSessionId) {
    const StartFailure& c = GetParam();
    PppoeArea::Concentrator concentrator;
    c.prepare(concentrator);
    API::PPPoEClient* client = Client(concentrator);
    c.configure(*client);
    try {
        client->Start();
        FAIL() << "started";
    } catch (const API::Exception& e) {
        // The type and the info must both match, and the text of what() must not contain the word
        // secret.
        EXPECT_TRUE(c.expected(e)) << e.what();
        EXPECT_EQ(e.getInfo(), c.info);
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
    // Every refused start leaves the session id at 0.
    EXPECT_EQ(client->SessionIdGet(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Concentrator, PppoeStartFailureTest,
    ::testing::Values(
        StartFailure{"UnofferedServiceName", [](PppoeArea::Concentrator&) {},
                     [](API::PPPoEClient& c) { c.ServiceNameSet("video"); },
                     Is<API::PrivateExceptions::PPPoEServiceNameError>, "video"},
        StartFailure{"Silent", [](PppoeArea::Concentrator& c) { c.silent = true; }, [](API::PPPoEClient&) {},
                     Is<API::PrivateExceptions::PPPoEDiscoveryTimeout>, "No PADO received"},
        StartFailure{"FailNext", [](PppoeArea::Concentrator& c) { c.failNext = true; }, [](API::PPPoEClient&) {},
                     Is<API::PrivateExceptions::SessionUnavailable>, "The session could not be set up"},
        StartFailure{"WrongPassword",
                     [](PppoeArea::Concentrator& c) { c.authentication = PppoeArea::Authentication::PAP; },
                     [](API::PPPoEClient& c) {
                         // PAP credentials that the concentrator does not accept; the case expects
                         // an authentication failure.
                         API::PAPProtocol* pap = c.PppGet()->AuthProtocolPapAdd();
                         pap->PeerIDSet("user");
                         pap->PasswordSet("guess");
                     },
                     Is<API::PrivateExceptions::SessionUnavailable>, "Authentication failed"},
        StartFailure{"WrongChapSecret",
                     [](PppoeArea::Concentrator& c) { c.authentication = PppoeArea::Authentication::CHAP; },
                     [](API::PPPoEClient& c) { c.PppGet()->AuthProtocolChapAdd()->SecretSet("guess"); },
                     Is<API::PrivateExceptions::SessionUnavailable>, "Authentication failed"}),
    [](const ::testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

// Same setup as WrongChapSecret but with the secret the concentrator accepts.
TEST_F(PppoeTest, RightCredentialsStartTheSession) {
    PppoeArea::Concentrator concentrator;
    concentrator.authentication = PppoeArea::Authentication::CHAP;
    API::PPPoEClient* client = Client(concentrator);
    fLink->AuthProtocolChapAdd()->SecretSet("secret");
    EXPECT_EQ(client->Start(), 1);
    EXPECT_EQ(client->StatusGet(), PPPoEStatus::SessionActive);
}

TEST_F(PppoeTest, ReleasedBeforeTheVlanTagsInOrderAndWithoutCommands) {
    fPort = NewPort();
    fPort->Layer2EthIISet();
    // The VLAN tag is added before the clients, yet it is finalized after them below.
    fPort->Layer25VlanAdd();
    API::PPPoEClient* first = fPort->Layer25PPPoEAdd();
    API::PPPoEClient* second = fPort->Layer25PPPoEAdd();
    second->PppGet()->AuthProtocolPapAdd();
    // Clients are listed in the order they were added.
    EXPECT_EQ(fPort->Layer25PPPoEGet(), (std::vector<API::PPPoEClient*>{first, second}));
    Sim().clearJournal();
    // Removing a client is local to the API: no request reaches the server.
    fPort->Layer25PPPoERemove(*first);
    EXPECT_EQ(fPort->Layer25PPPoEGet(), std::vector<API::PPPoEClient*>{second});
    EXPECT_TRUE(Sim().journal().empty());

    LogCapture log(Morvanta::Logging::TRACE);
    second->StartAsync();  // dropped unread at release
    const std::string port = IdText(*fPort);
    fPort->GetLoadspringInterface()->PortDestroy(*fPort);
    std::vector<std::string> finalizing;
    // Keeps only the finalizing lines of the client, link, PAP and VLAN objects; PPPoEClient
    // matches through its PPP substring.
    for (const std::string& line : log.lines("TRACE")) {
        if (line.find("Finalizing API::ChildObject<API::") != std::string::npos &&
            (line.find("PPP") != std::string::npos || line.find("PAP") != std::string::npos ||
             line.find("VLAN") != std::string::npos)) {
            finalizing.push_back(line);
        }
    }
    // Order at port destroy: the client, its link, the link's PAP handle, and only then the VLAN
    // tag.
    EXPECT_EQ(finalizing, (std::vector<std::string>{"TRACE Finalizing API::ChildObject<API::PPPoEClient>*",
                                                    "TRACE Finalizing API::ChildObject<API::PPPProtocol>*",
                                                    "TRACE Finalizing API::ChildObject<API::PAPProtocol>*",
                                                    "TRACE Finalizing API::ChildObject<API::VLANTag>*"}));
    // Port.Destroy is awaited with a timeout rather than read from the journal at once.
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, std::chrono::seconds(5)));
    // The destroy request carries the port's id as its only argument.
    EXPECT_EQ(Sim().requests("Port.Destroy")[0].args.toString(), "[" + port + "]");
}

// ---- the PPP link and its handles ---------------------------------------------------------------------------

TEST_F(PppoeTest, LinkListsItsHandlesAndReleasesThemByKindWithoutCommands) {
    // Adding handles below sends no requests.
    Client();
    API::PAPProtocol* pap1 = fLink->AuthProtocolPapAdd();
    API::PAPProtocol* pap2 = fLink->AuthProtocolPapAdd();
    API::CHAPProtocol* chap = fLink->AuthProtocolChapAdd();
    API::IPv4CPProtocol* ipcp = fLink->NcpIpcpAdd();
    API::IPv6CPProtocol* ipv6cp = fLink->NcpIpv6cpAdd();
    EXPECT_TRUE(Sim().journal().empty());
    // Each kind lists its handles in the order they were added.
    EXPECT_EQ(fLink->AuthProtocolPapGet(), (std::vector<API::PAPProtocol*>{pap1, pap2}));
    EXPECT_EQ(fLink->AuthProtocolChapGet(), std::vector<API::CHAPProtocol*>{chap});
    EXPECT_EQ(fLink->NcpIpcpGet(), std::vector<API::IPv4CPProtocol*>{ipcp});
    EXPECT_EQ(fLink->NcpIpv6cpGet(), std::vector<API::IPv6CPProtocol*>{ipv6cp});
    EXPECT_EQ(pap1->GetPPPProtocol(), fLink);

    LogCapture log(Morvanta::Logging::TRACE);
    fPort->Layer25PPPoERemove(*fClient);
    std::vector<std::string> lines = log.lines("TRACE");
    // Keeps only the Finalizing lines of the trace.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("Finalizing") == std::string::npos; }),
                lines.end());
    // The client, then its link, then the handles in reverse order of adding: ipv6cp, ipcp, chap,
    // pap2, pap1.
    EXPECT_EQ(lines, (std::vector<std::string>{"TRACE Finalizing API::ChildObject<API::PPPoEClient>*",
                                               "TRACE Finalizing API::ChildObject<API::PPPProtocol>*",
                                               "TRACE Finalizing API::ChildObject<API::IPv6CPProtocol>*",
                                               "TRACE Finalizing API::ChildObject<API::IPv4CPProtocol>*",
                                               "TRACE Finalizing API::ChildObject<API::CHAPProtocol>*",
                                               "TRACE Finalizing API::ChildObject<API::PAPProtocol>*",
                                               "TRACE Finalizing API::ChildObject<API::PAPProtocol>*"}));
    EXPECT_TRUE(Sim().journal().empty());
}

// The PAP send rule: values are kept, and both go out once both are set.
struct PapStep {
    // Which PAP value the step sets.
    const char* set;  // "peer" or "password"
    const char* value;
    // When true, the step's one SetConfig request is refused.
    bool refused;
    // The password always appears as *** in the journal, whatever was sent.
    std::vector<std::pair<std::string, std::string>> sent;  // (peer, password) of each request as journaled
    // Value read back after the step, which for a refused step is the previous one.
    std::string peerAfter;
    std::string passwordAfter;
};

TEST_F(PppoeTest, PapSendsBothValuesOnceBothAreSetAndPutsBackARefusedOne) {
    Client();
    API::PAPProtocol* pap = fLink->AuthProtocolPapAdd();
    const std::string link = Id(*fLink);
    // Steps in order: a peer alone sends nothing; an empty password counts as set and sends;
    // setting the same peer again still sends; a refused password or peer is sent but the previous
    // value, pw1 or bob, is put back.
    const std::vector<PapStep> steps = {
        {"peer", "alice", false, {}, "alice", ""},
        {"peer", "bob", false, {}, "bob", ""},
        {"password", "", false, {{"bob", "***"}}, "bob", ""},
        {"password", "pw1", false, {{"bob", "***"}}, "bob", "pw1"},
        {"peer", "bob", false, {{"bob", "***"}}, "bob", "pw1"},
        {"password", "pw2", true, {{"bob", "***"}}, "bob", "pw1"},
        {"peer", "carol", true, {{"carol", "***"}}, "bob", "pw1"},
    };
    for (const PapStep& step : steps) {
        SCOPED_TRACE(std::string(step.set) + " " + step.value);
        Sim().clearJournal();
        // Injected before the set, so it answers that step's only request.
        if (step.refused) Sim().inject("PPP.PAP.SetConfig", kRefused, 1);
        const auto set = [&] {
            if (std::string(step.set) == "peer") {
                pap->PeerIDSet(step.value);
            } else {
                pap->PasswordSet(step.value);
            }
        };
        if (step.refused) {
            EXPECT_THROW(set(), API::PrivateExceptions::InvalidConfig);
        } else {
            set();
        }
        std::vector<std::string> expected;
        // One SetConfig request per journaled pair, carrying the link's id, the peer and the
        // masked password.
        for (const auto& sent : step.sent) {
            expected.push_back(Request("PPP.PAP.SetConfig", {link, Text(sent.first), Text(sent.second)}));
        }
        EXPECT_EQ(Calls(Sim()), expected);
        EXPECT_EQ(pap->PeerIDGet(), step.peerAfter);
        EXPECT_EQ(pap->PasswordGet(), step.passwordAfter);
    }
    // The server got the password; the description shows the mask.
    const std::string text = pap->DescriptionGet();
    // The description shows the mask in place of the kept password pw1.
    EXPECT_NE(text.find(std::string("Password: ") + API::kSecretMask), std::string::npos) << text;
    EXPECT_EQ(text.find("pw1"), std::string::npos) << text;
    EXPECT_NE(text.find("PeerID: bob"), std::string::npos) << text;
}

TEST_F(PppoeTest, ChapKeepsTheAcceptedSecretAndMasksIt) {
    Client();
    API::CHAPProtocol* chap = fLink->AuthProtocolChapAdd();
    // A second CHAP handle on the same link, so its requests carry the same link id as the first
    // handle's.
    API::CHAPProtocol* other = fLink->AuthProtocolChapAdd();
    EXPECT_EQ(chap->SecretGet(), "");
    // An unset secret is described as (empty), not masked.
    EXPECT_NE(chap->DescriptionGet().find("Secret: (empty)"), std::string::npos);
    chap->SecretSet("s3cr3t");
    Sim().inject("PPP.CHAP.SetSecret", kRefused, 1);
    EXPECT_THROW(chap->SecretSet("changed"), API::PrivateExceptions::InvalidConfig);
    // After the refusal the accepted secret is kept.
    EXPECT_EQ(chap->SecretGet(), "s3cr3t");
    other->SecretSet("x");
    const std::string link = Id(*fLink);
    // Three requests, including the refused one, all with the link's id and the secret masked as
    // ***.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("PPP.CHAP.SetSecret", {link, Text("***")}),
                                                      Request("PPP.CHAP.SetSecret", {link, Text("***")}),
                                                      Request("PPP.CHAP.SetSecret", {link, Text("***")})}));
    // The client's description includes the link's CHAP handle, with the secret masked.
    const std::string text = fClient->DescriptionGet();
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("Secret: ") + API::kSecretMask), std::string::npos) << text;
}

TEST_F(PppoeTest, ControlProtocolsNegotiateWithTheSession) {
    Client();
    API::IPv4CPProtocol* ipcp = fLink->NcpIpcpAdd();
    API::IPv6CPProtocol* ipv6cp = fLink->NcpIpv6cpAdd();
    EXPECT_EQ(ipcp->IpAddressGet(), "0.0.0.0");
    EXPECT_EQ(ipcp->IpAddressRemoteGet(), "0.0.0.0");
    // Built from the port's MAC 00:11:22:33:44:55 by flipping bit 0x02 of the first octet and
    // putting ff:fe in the middle.
    EXPECT_EQ(ipv6cp->InterfaceIdentifierGet(), "02:11:22:ff:fe:33:44:55");
    EXPECT_EQ(ipv6cp->InterfaceIdentifierRemoteGet(), "00:00:00:00:00:00:00:00");
    // An address with three octets is refused locally with BadIPv4Address.
    EXPECT_THROW(ipcp->IpAddressSet("10.0.0"), API::PrivateExceptions::BadIPv4Address);

    fClient->Start();  // asks the peer for an address
    // Addresses given by the sim's concentrator during negotiation.
    EXPECT_EQ(ipcp->IpAddressGet(), "203.0.113.10");
    EXPECT_EQ(ipcp->IpAddressRemoteGet(), "203.0.113.1");
    EXPECT_EQ(ipv6cp->InterfaceIdentifierRemoteGet(), "02:00:5e:ff:fe:00:53:02");
    fClient->Terminate();
    // Terminate clears the remote address back to 0.0.0.0.
    EXPECT_EQ(ipcp->IpAddressRemoteGet(), "0.0.0.0");

    // A fixed local address is kept through the next start.
    ipcp->IpAddressSet("198.51.100.7");
    fClient->Start();
    EXPECT_EQ(ipcp->IpAddressGet(), "198.51.100.7");
    ipcp->IpAddressPeerProvided();
    ipcp->Close();
    ipv6cp->Close();
    // With both protocols closed, the start leaves the remote values at zero.
    fClient->Start();
    EXPECT_EQ(ipcp->IpAddressRemoteGet(), "0.0.0.0");
    EXPECT_EQ(ipv6cp->InterfaceIdentifierRemoteGet(), "00:00:00:00:00:00:00:00");
    ipcp->Open();
    ipv6cp->Open();
    fClient->Start();
    EXPECT_EQ(ipcp->IpAddressGet(), "203.0.113.11");

    Sim().clearJournal();
    // The remote values come from the start after the protocols were reopened.
    const std::string text = fLink->DescriptionGet();
    EXPECT_NE(text.find("RemoteIPAddress: 203.0.113.1"), std::string::npos) << text;
    EXPECT_NE(text.find("InterfaceIdentifierRemote: 02:00:5e:ff:fe:00:53:02"), std::string::npos) << text;
    const std::string link = Id(*fLink);
    // Building the description takes four requests, the first of which reads the local IPv4
    // address for the link's id.
    EXPECT_EQ(Sim().journal().size(), 4u);
    EXPECT_EQ(Sim().requests("PPP.IPv4CP.GetLocalIPAddress")[0].args.toString(), "[" + link + "]");
}

}  // namespace pppoe_test
