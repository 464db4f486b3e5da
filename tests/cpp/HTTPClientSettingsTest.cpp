// The HTTP client's request settings, end to end against the sim: how each
// getter reads (held, asked once, asked every time, asked until known), the
// shared size/duration slot, the method's two forms, the ports' lower bound,
// the URI and its parts, and the sim's refusals.

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"

namespace {

using namespace httptest;
using API::HTTPRequestMethod;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;

class HTTPClientSettingsTest : public HTTPClientFixture {
protected:
    // "HTTP.Client.<command> [client id, value]".
    template <class T>
    static std::string SetCall(const std::string& command, const API::HTTPClient& client, const T& value) {
        // The value is packed as the type given, so callers pass the type the client sends, such
        // as 1000000LL for a size or std::string for an address, to match the journal line
        // exactly.
        return Request("HTTP.Client." + command, {IdText(client), Morvanta::RPC::Pack(value).toString()});
    }
    // The next "HTTP.Client.SetRequestURI" answers these keys and texts, as they are.
    void NextUriReply(std::vector<std::int32_t> keys, std::vector<std::string> texts) {
        // The injected raw reply answers only the next SetRequestURI. The client then takes its
        // parts from these keys and texts rather than from anything the sim parsed.
        Sim().inject("HTTP.Client.SetRequestURI",
                     Fault::rawReply(Tree(std::vector<Tree>{Morvanta::RPC::Pack(100),
                                                            Morvanta::RPC::Pack(std::make_tuple(keys, texts))})),
                     1);
    }
};

TEST_F(HTTPClientSettingsTest, ANewClientAnswersItsHeldValuesWithoutAsking) {
    API::HTTPClient* client = NewClient();
    // A fresh client answers size, duration, page and method from what it holds, leaving the
    // journal empty.
    EXPECT_EQ(client->RequestSizeGet(), 0);
    EXPECT_EQ(client->RequestDurationGet(), 0);
    EXPECT_EQ(client->RequestPageGet(), "");
    EXPECT_EQ(client->HttpMethodGet(), HTTPRequestMethod::Get);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(HTTPClientSettingsTest, SizeAndDurationShareOneSlotAndTheLastAcceptedWins) {
    API::HTTPClient* client = NewClient();
    // Size and duration share one slot. Setting either zeroes the other in the client's view, so a
    // 1.5 s duration turns a held size of 1000000 into 0.
    client->RequestSizeSet(1000000);
    EXPECT_EQ(client->RequestSizeGet(), 1000000);
    EXPECT_EQ(client->RequestDurationGet(), 0);
    client->RequestDurationSet(1500000000);
    EXPECT_EQ(client->RequestSizeGet(), 0);
    EXPECT_EQ(client->RequestDurationGet(), 1500000000);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{SetCall("SetRequestSize", *client, 1000000LL),
                                                      SetCall("SetRequestDuration", *client, 1500000000LL)}));

    // The sim's minimum size; a refused size keeps the duration, a page changes neither.
    try {
        // Zero is below the sim's minimum of 1. The refusal comes back typed and leaves the slot
        // holding the duration.
        client->RequestSizeSet(0);
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidRequestSize& e) {
        EXPECT_EQ(e.getMessage(), "Invalid request size. Minimum request size is 1.");
    }
    client->RequestPageSet("/index.html");
    EXPECT_EQ(client->RequestSizeGet(), 0);
    EXPECT_EQ(client->RequestDurationGet(), 1500000000);
    // The description formats the duration through API::Duration, so the expected text is built
    // the same way rather than written out.
    EXPECT_NE(client->DescriptionGet().find("Request.Duration: " +
                                            boost::lexical_cast<std::string>(API::Duration(1500000000))),
              std::string::npos);
}

TEST_F(HTTPClientSettingsTest, GettersAskByTheirRule) {
    API::HTTPClient* client = NewClient();
    // Asked every time, also right after a set.
    EXPECT_EQ(client->LocalPortGet(), 0);
    client->LocalPortSet(40000);
    EXPECT_EQ(client->LocalPortGet(), 40000);
    EXPECT_EQ(client->LocalPortGet(), 40000);
    // Asked once, then held; a set is held without asking.
    EXPECT_EQ(client->RemotePortGet(), 80);
    EXPECT_EQ(client->RemotePortGet(), 80);
    client->RemotePortSet(8080);
    EXPECT_EQ(client->RemotePortGet(), 8080);
    // Asked while nothing is known: an empty answer is asked again.
    EXPECT_EQ(client->RemoteAddressGet(), "");
    EXPECT_EQ(client->RemoteAddressGet(), "");
    // After a set the address is held. Before it, the empty answer counted as unknown.
    client->RemoteAddressSet("10.10.10.2");
    EXPECT_EQ(client->RemoteAddressGet(), "10.10.10.2");
    // The URI is asked every time.
    EXPECT_EQ(client->RequestUriGet(), "http://10.10.10.2:8080/");
    EXPECT_EQ(client->RequestUriGet(), "http://10.10.10.2:8080/");
    // No get follows the remote port and address sets: those reads were answered from what the
    // client held.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                ClientCall("GetLocalPort", *client), SetCall("SetLocalPort", *client, 40000),
                                ClientCall("GetLocalPort", *client), ClientCall("GetLocalPort", *client),
                                ClientCall("GetRemotePort", *client), SetCall("SetRemotePort", *client, 8080),
                                ClientCall("GetRemoteAddress", *client), ClientCall("GetRemoteAddress", *client),
                                SetCall("SetRemoteAddress", *client, std::string("10.10.10.2")),
                                ClientCall("GetRequestURI", *client), ClientCall("GetRequestURI", *client)}));
}

TEST_F(HTTPClientSettingsTest, PortsBelowOneAreRefusedBeforeSendingAndTheServerRefusesAboveTheTcpRange) {
    API::HTTPClient* client = NewClient();
    client->RemotePortSet(8080);
    Sim().clearJournal();
    using Setter = void (API::HTTPClient::*)(int);
    for (const auto& [name, setter] :
         {std::pair<const char*, Setter>{"LocalPortSet", &API::HTTPClient::LocalPortSet},
          std::pair<const char*, Setter>{"RemotePortSet", &API::HTTPClient::RemotePortSet}}) {
        // Zero and negative ports are refused by the client before anything is sent, with the port
        // in the message.
        for (int port : {0, -1}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(port));
            try {
                (client->*setter)(port);
                ADD_FAILURE() << "no error";
            } catch (const API::PrivateExceptions::InvalidConfig& e) {
                EXPECT_EQ(e.getMessage(), "Invalid config: " + std::to_string(port));
            }
        }
        // Sent as it is; the sim takes no TCP port above 65535.
        SCOPED_TRACE(name);
        // 70000 passes the client's check and reaches the sim, which refuses it. These two sets
        // are the only journal entries.
        EXPECT_THROW((client->*setter)(70000), API::PrivateExceptions::InvalidPortNumber);
    }
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{SetCall("SetLocalPort", *client, 70000),
                                                      SetCall("SetRemotePort", *client, 70000)}));
    // 8080 is the port held from the set made before the journal was cleared.
    EXPECT_EQ(client->RemotePortGet(), 8080);  // the refused port is not held
}

TEST_F(HTTPClientSettingsTest, MethodsTravelAsUpperCaseTextsInBothForms) {
    API::HTTPClient* client = NewClient();
    // Text forms are taken in any letter case, such as "put" and "Head", as are the enum values.
    // Each is sent as one SetMethod with the upper-case text.
    const std::vector<std::tuple<std::function<void()>, std::string, HTTPRequestMethod>> cases = {
        {[&] { client->HttpMethodSet("put"); }, "PUT", HTTPRequestMethod::Put},
        {[&] { client->HttpMethodSet("Head"); }, "HEAD", HTTPRequestMethod::Head},
        {[&] { client->HttpMethodSet(HTTPRequestMethod::Delete); }, "DELETE", HTTPRequestMethod::Delete},
        {[&] { client->HttpMethodSet(HTTPRequestMethod::Get); }, "GET", HTTPRequestMethod::Get},
    };
    for (const auto& [set, text, method] : cases) {
        SCOPED_TRACE(text);
        Sim().clearJournal();
        set();
        EXPECT_EQ(client->HttpMethodGet(), method);
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{SetCall("SetMethod", *client, text)});
    }
    client->HttpMethodSet(HTTPRequestMethod::Post);
    Sim().clearJournal();
    // An unknown text and a value outside the enumeration are both refused before sending, and the
    // held Post stays.
    EXPECT_THROW(client->HttpMethodSet("FETCH"), API::PrivateExceptions::ParseEnumException);
    EXPECT_THROW(client->HttpMethodSet(static_cast<HTTPRequestMethod>(8)),
                 API::InvalidEnumException<HTTPRequestMethod>);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(client->HttpMethodGet(), HTTPRequestMethod::Post);
    // The description shows the held method in upper case.
    EXPECT_NE(client->DescriptionGet().find("Request.Method: POST"), std::string::npos);
}

TEST_F(HTTPClientSettingsTest, TheSimSplitsAUriOrRefusesIt) {
    struct Case {
        std::string uri;
        std::string error;  // empty: taken, with these parts
        std::string address;
        int port;
        std::string page;
    };
    // A URI is taken only as http with a numeric IP host, an optional numeric port and a path.
    // Without a port the port is 80, and an IPv6 host loses its brackets. A port out of range gets
    // its own message but is still caught as a ConfigError.
    const std::vector<Case> cases = {
        {"http://10.10.10.2:8080/project/index.html", "", "10.10.10.2", 8080, "/project/index.html"},
        {"http://10.10.10.2/", "", "10.10.10.2", 80, "/"},
        {"http://example.test/", "Invalid request URI: http://example.test/", "", 0, ""},  // no name resolution
        {"http://[2001:db8::2]:81/a?b=c", "", "2001:db8::2", 81, "/a?b=c"},
        {"https://10.10.10.2/", "Invalid request URI: https://10.10.10.2/", "", 0, ""},
        {"http://10.10.10.2", "Invalid request URI: http://10.10.10.2", "", 0, ""},
        {"http://10.10.10.2:port/", "Invalid request URI: http://10.10.10.2:port/", "", 0, ""},
        {"10.10.10.2/index.html", "Invalid request URI: 10.10.10.2/index.html", "", 0, ""},
        {"http://10.10.10.2:70000/", "Invalid port number 70000", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        // A fresh client per case keeps parts held from an earlier URI from answering the getters.
        API::HTTPClient* client = NewClient();
        if (!c.error.empty()) {
            try {
                client->RequestUriSet(c.uri);
                ADD_FAILURE() << "no error";
            } catch (const API::ConfigError& e) {
                EXPECT_EQ(e.getMessage(), c.error);
            }
            continue;
        }
        client->RequestUriSet(c.uri);
        Sim().clearJournal();
        // After an accepted URI its address, port and page are held, so these reads send nothing.
        EXPECT_EQ(client->RemoteAddressGet(), c.address);
        EXPECT_EQ(client->RemotePortGet(), c.port);
        EXPECT_EQ(client->RequestPageGet(), c.page);
        EXPECT_TRUE(Calls(Sim()).empty());
        // The URI itself is still asked, and the sim gives back the text as it was set.
        EXPECT_EQ(client->RequestUriGet(), c.uri);
    }
}

TEST_F(HTTPClientSettingsTest, AUriReplyUpdatesOnlyThePartsItHolds) {
    API::HTTPClient* client = NewClient();
    // A size held before the URI set shows that the URI reply leaves the size/duration slot alone.
    client->RequestSizeSet(5000);
    NextUriReply({30}, {"/only/page"});
    client->RequestUriSet("http://h/only/page");
    Sim().clearJournal();
    EXPECT_EQ(client->RequestPageGet(), "/only/page");
    EXPECT_EQ(client->RequestSizeGet(), 5000);
    EXPECT_EQ(client->RemotePortGet(), 80);  // not held: asked
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ClientCall("GetRemotePort", *client)});

    // A later key wins; unequal counts change nothing.
    NextUriReply({20, 20}, {"81", "82"});
    client->RequestUriSet("http://h:82/");
    EXPECT_EQ(client->RemotePortGet(), 82);
    // Two keys with one text fail to deserialise into a map before anything is applied. The port
    // held from the previous reply survives.
    NextUriReply({10, 20}, {"10.0.0.9"});
    try {
        client->RequestUriSet("http://10.0.0.9/");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Deserialization failed for std::map: number of keys != number of values.");
    }
    EXPECT_EQ(client->RemotePortGet(), 82);
}

TEST_F(HTTPClientSettingsTest, AUriPortThatIsNoNumberKeepsNothingAndDropsTheHeldAddressAndPort) {
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.10.10.1");
    client->RemotePortSet(8080);
    client->RequestPageSet("/before");
    NextUriReply({10, 20, 30}, {"10.10.10.2", "8080x", "/after"});
    // The port text "8080x" is no number, so the conversion throws while the reply is being
    // applied.
    EXPECT_THROW(client->RequestUriSet("http://10.10.10.2:8080x/after"), boost::bad_lexical_cast);
    Sim().clearJournal();
    // The sim still holds what was set before: the getters ask it.
    EXPECT_EQ(client->RemoteAddressGet(), "10.10.10.1");
    EXPECT_EQ(client->RemotePortGet(), 8080);
    EXPECT_EQ(client->RequestPageGet(), "/before");
    // Only address and port are asked. The page is still answered from what the client held,
    // without a call.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{ClientCall("GetRemoteAddress", *client),
                                                      ClientCall("GetRemotePort", *client)}));
}

TEST_F(HTTPClientSettingsTest, SettingsWhileTheRequestRunsAreRefused) {
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    client->RequestStart();
    // While the request is running, each of these setters is refused with the same error type.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"RequestSizeSet", [&] { client->RequestSizeSet(10); }},
        {"RequestDurationSet", [&] { client->RequestDurationSet(10); }},
        {"RequestUriSet", [&] { client->RequestUriSet("http://h/"); }},
        {"HttpMethodSet", [&] { client->HttpMethodSet(HTTPRequestMethod::Put); }},
        {"LocalPortSet", [&] { client->LocalPortSet(1); }},
        {"RemoteAddressSet", [&] { client->RemoteAddressSet("10.0.0.1"); }},
        {"RemotePortSet", [&] { client->RemotePortSet(1); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        EXPECT_THROW(set(), API::PrivateExceptions::ConfigAttemptedDuringRun);
    }
    // The refused values did not replace the held ones. Method and duration keep their defaults,
    // and the remote port, not held, is asked and is still 80.
    EXPECT_EQ(client->HttpMethodGet(), HTTPRequestMethod::Get);
    EXPECT_EQ(client->RequestDurationGet(), 0);
    EXPECT_EQ(client->RemotePortGet(), 80);
    // Once the request has ended, settings are taken again.
    Sim().clock().advance(kMillisecond);
    // One millisecond on the sim clock is enough here for the refusal to end the request.
    EXPECT_NO_THROW(client->RequestSizeSet(10));
}

}  // namespace
