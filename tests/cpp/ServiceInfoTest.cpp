// The service information of a test-server connection: which commands it
// sends for each text (with and without the optional ones), the split of the
// older combined type text, caching and retries, and the connection's own
// host, address and port.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using Fault = SimServer::Fault;

// Each test connects through Info, which clears the connect requests from the journal, so Calls
// shows only what the getters send.
class ServiceInfoTest : public ServerFixture {
protected:
    API::LoadspringServerServiceInfo& Info(const std::string& host = "127.0.0.1") {
        return *Connect(host)->ServiceInfoGet();
    }
};

// ---- what each getter sends ------------------------------------------------------------------

TEST_F(ServiceInfoTest, NothingIsAskedUntilAGetterRunsAndEachTextOnlyOnce) {
    API::LoadspringServerServiceInfo& info = Info();
    // Getting the info object sends nothing. Each text is fetched by its getter.
    EXPECT_TRUE(Sim().journal().empty());

    // The second round must be served from the cache, so the journal holds each command once, in
    // getter order.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(info.TypeGet(), "LoadspringServer");
        EXPECT_EQ(info.SeriesGet(), "SIM-1000");
        EXPECT_EQ(info.VersionGet(), "2.24.0");
        EXPECT_EQ(info.MachineIDGet(), "sim-machine-1");
        EXPECT_EQ(info.ServiceIDGet(), "sim-service-1");
    }
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{"Server.GetServiceType []", "Server.GetSeries []", "Server.GetVersion []",
                                        "Server.GetMachineId []", "Server.GetServiceID []"}));
}

// hidden lists the commands left out of the sim's command list, and calls lists the requests
// expected from the four getters.
struct HiddenCase {
    const char* name;
    std::vector<std::string> hidden;
    std::string type, series, machineId, serviceId;
    std::vector<std::string> calls;  // for TypeGet, SeriesGet, MachineIDGet, ServiceIDGet in that order
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class ServiceInfoHiddenTest : public ServiceInfoTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(ServiceInfoHiddenTest, OptionalCommandsAreSentOnlyWhenListed) {
    const HiddenCase& c = GetParam();
    // Hidden before Info, since Connect is meant to run after the sim is prepared.
    for (const std::string& command : c.hidden) Sim().hideCommand(command);
    // The expectations read these texts as version, machine ID, service ID, type, series, and the
    // older combined type text.
    Area().setServiceTexts({"2.24.0", "m-7", "s-7", "Fresh", "F-1", "Old O-9 Rev"});
    API::LoadspringServerServiceInfo& info = Info();
    EXPECT_EQ(info.TypeGet(), c.type);
    EXPECT_EQ(info.SeriesGet(), c.series);
    EXPECT_EQ(info.MachineIDGet(), c.machineId);
    EXPECT_EQ(info.ServiceIDGet(), c.serviceId);
    EXPECT_EQ(Calls(Sim()), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    ServiceInfo, ServiceInfoHiddenTest,
    ::testing::Values(HiddenCase{"AllListed",
                                 {},
                                 "Fresh",
                                 "F-1",
                                 "m-7",
                                 "s-7",
                                 {"Server.GetServiceType []", "Server.GetSeries []", "Server.GetMachineId []",
                                  "Server.GetServiceID []"}},
                      HiddenCase{"NoMachineId",
                                 {"Server.GetMachineId"},
                                 "Fresh",
                                 "F-1",
                                 "127.0.0.1",
                                 "s-7",
                                 {"Server.GetServiceType []", "Server.GetSeries []", "Server.GetServiceID []"}},
                      HiddenCase{"NoServiceId",
                                 {"Server.GetServiceID"},
                                 "Fresh",
                                 "F-1",
                                 "m-7",
                                 "Fresh:127.0.0.1",
                                 {"Server.GetServiceType []", "Server.GetSeries []", "Server.GetMachineId []"}},
                      HiddenCase{"NoSeries",
                                 {"Server.GetSeries"},
                                 "Old",
                                 "O-9 Rev",
                                 "m-7",
                                 "s-7",
                                 {"Server.GetType []", "Server.GetMachineId []", "Server.GetServiceID []"}},
                      HiddenCase{"NoServiceType",
                                 {"Server.GetServiceType"},
                                 "Old",
                                 "O-9 Rev",
                                 "m-7",
                                 "s-7",
                                 {"Server.GetType []", "Server.GetMachineId []", "Server.GetServiceID []"}},
                      HiddenCase{
                          "NoneOfThem",
                          {"Server.GetServiceType", "Server.GetSeries", "Server.GetMachineId", "Server.GetServiceID"},
                          "Old",
                          "O-9 Rev",
                          "127.0.0.1",
                          "Old:127.0.0.1",
                          {"Server.GetType []"}}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// ---- the older combined type text ------------------------------------------------------------

struct SplitCase {
    const char* name;
    std::string text, type, series;
    std::vector<std::string> warnings;
    // An empty type counts as not fetched: asking for it fetches the pair again.
    std::size_t requests = 1;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ServiceInfoSplitTest : public ServiceInfoTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ServiceInfoSplitTest, SplitsAtTheFirstBlank) {
    const SplitCase& c = GetParam();
    // With both commands hidden, type and series can only come from Server.GetType. Only its text
    // is set here.
    Sim().hideCommand("Server.GetServiceType");
    Sim().hideCommand("Server.GetSeries");
    ServerArea::ServiceTexts texts;
    texts.type = c.text;
    Area().setServiceTexts(texts);
    API::LoadspringServerServiceInfo& info = Info();

    // Created after Info, so only the getters' warnings are captured, at the default WARNING
    // threshold.
    LogCapture log;
    // SeriesGet goes first and fetches the pair. TypeGet is then answered from the cache unless
    // the type came out empty.
    EXPECT_EQ(info.SeriesGet(), c.series);
    EXPECT_EQ(info.TypeGet(), c.type);
    EXPECT_EQ(log.lines("WARNING"), c.warnings);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(c.requests, "Server.GetType []"));
}

// After the first blank, further blanks are dropped: "LSX   50 00" gives series "50 00". A single
// word gives both texts the whole string, with a warning. A trailing blank gives series UNKNOWN. A
// tab does not count as a separator.
INSTANTIATE_TEST_SUITE_P(
    ServiceInfo, ServiceInfoSplitTest,
    ::testing::Values(
        SplitCase{"TwoWords", "LSX 5000", "LSX", "5000", {}},
        SplitCase{"SeveralBlanksThenTwoWords", "LSX   50 00", "LSX", "50 00", {}},
        SplitCase{"OneWord", "LSX", "LSX", "LSX", {"WARNING Unable to parse Server type and series 'LSX'"}},
        SplitCase{
            "WordAndBlank", "LSX ", "LSX", "UNKNOWN", {"WARNING Server series unavailable in type string 'LSX '"}},
        SplitCase{"BlankThenWord", " 5000", "", "5000", {}, 2},
        SplitCase{"TabIsNoSeparator",
                  "LSX\t5000",
                  "LSX\t5000",
                  "LSX\t5000",
                  {"WARNING Unable to parse Server type and series 'LSX\t5000'"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// ---- failures ----------------------------------------------------------------------------------

TEST_F(ServiceInfoTest, AFailedFetchIsTriedAgainOnTheNextCall) {
    API::LoadspringServerServiceInfo& info = Info();
    // The fault hits only the next request.
    Sim().inject("Server.GetVersion", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(info.VersionGet(), API::TechnicalError);
    EXPECT_EQ(info.VersionGet(), "2.24.0");
    EXPECT_EQ(info.VersionGet(), "2.24.0");
    // One failed request and one retry. The third call is answered from the cache.
    EXPECT_EQ(Sim().requests("Server.GetVersion").size(), 2u);
}

TEST_F(ServiceInfoTest, TypeKeptWhenTheSeriesFailsAndTheSeriesFetchesBothAgain) {
    API::LoadspringServerServiceInfo& info = Info();
    Sim().inject("Server.GetSeries", Fault::error({"TechnicalError"}, "busy"), 1);
    // Type and series are fetched as a pair. The type answer is kept even though the series
    // request failed.
    EXPECT_THROW(info.SeriesGet(), API::TechnicalError);
    EXPECT_EQ(info.TypeGet(), "LoadspringServer");  // stored by the failed pair
    // The series fetches the pair again, which is why GetServiceType appears twice in the journal.
    EXPECT_EQ(info.SeriesGet(), "SIM-1000");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Server.GetServiceType []", "Server.GetSeries []",
                                                      "Server.GetServiceType []", "Server.GetSeries []"}));
}

TEST_F(ServiceInfoTest, VersionMissingFromTheListIsUnsupported) {
    Sim().hideCommand("Server.GetVersion");
    API::LoadspringServerServiceInfo& info = Info();
    // With the command missing from the list, the getter refuses without sending a request.
    EXPECT_THROW(info.VersionGet(), API::UnsupportedFeature);
    EXPECT_TRUE(Sim().journal().empty());
}

// ---- connection texts and the description ----------------------------------------------------------

TEST_F(ServiceInfoTest, ConnectionTextsAreAnsweredLocally) {
    // The host comes back as given and the address as resolved, with a single management address.
    // All four are answered without any request.
    API::LoadspringServerServiceInfo& info = Info("localhost");
    EXPECT_EQ(info.ConnectionHostGet(), "localhost");
    EXPECT_EQ(info.ConnectionIPAddressGet(), "127.0.0.1");
    EXPECT_EQ(info.ManagementIPAddressGet(), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(info.ConnectionPortNumberGet(), Sim().port());
    EXPECT_TRUE(Sim().journal().empty());
}

// Finalize releases what the texts were fetched through; the connection's
// own texts are kept by the object itself and still answer.
TEST_F(ServiceInfoTest, ConnectionTextsOutliveFinalize) {
    API::LoadspringServerServiceInfo& info = Info("localhost");
    info.Finalize();
    EXPECT_EQ(info.ConnectionHostGet(), "localhost");
    EXPECT_EQ(info.ConnectionIPAddressGet(), "127.0.0.1");
    EXPECT_EQ(info.ManagementIPAddressGet(), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(info.ConnectionPortNumberGet(), Sim().port());
}

// IPv4 and IPv6 literals come back unchanged, and localhost resolves to 127.0.0.1. A name that
// cannot be resolved is returned as given, with no error.
TEST(ServiceInfoResolve, HostTextsAndUnresolvableNames) {
    EXPECT_EQ(API::ServiceInfo::ResolveHostname("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(API::ServiceInfo::ResolveHostname("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(API::ServiceInfo::ResolveHostname("localhost"), "127.0.0.1");
    EXPECT_EQ(API::ServiceInfo::ResolveHostname("no such host"), "no such host");
    EXPECT_EQ(API::ServiceInfo::ResolveHostname("::1"), "::1");
}

TEST_F(ServiceInfoTest, DescriptionHoldsTheNineAttributesAndFetchesWhatIsMissing) {
    API::LoadspringServerServiceInfo& info = Info();
    EXPECT_EQ(info.VersionGet(), "2.24.0");
    Sim().clearJournal();
    const std::string port = std::to_string(Sim().port());
    // The attributes are listed by name, while the fetches below follow a different order.
    EXPECT_EQ(info.DescriptionGet(),
              "LoadspringServerServiceInfo: {\n"
              "  Connection.Host: 127.0.0.1\n"
              "  Connection.IPAddress: 127.0.0.1\n"
              "  Connection.PortNumber: " +
                  port +
                  "\n"
                  "  MachineID: sim-machine-1\n"
                  "  Management.IPAddress: 127.0.0.1\n"
                  "  Series: SIM-1000\n"
                  "  ServiceID: sim-service-1\n"
                  "  Type: LoadspringServer\n"
                  "  Version: 2.24.0\n"
                  "}\n");
    // The version was already cached, so only the four missing texts are fetched.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Server.GetMachineId []", "Server.GetServiceType []",
                                                      "Server.GetSeries []", "Server.GetServiceID []"}));
    Sim().clearJournal();
    info.DescriptionGet();
    // Everything is cached now, so a second description sends nothing.
    EXPECT_TRUE(Sim().journal().empty());
}

}  // namespace
