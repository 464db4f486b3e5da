// The run-time status of a port stream: one request when it is first asked
// for, the server's codes mapped onto the public values and texts, replies
// that leave parts out, failed refreshes, the batched refresh and the text
// conversions.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/server/Loadspring.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "rpc/Pack.h"
#include "sim/stream/StreamArea.h"

namespace {

using namespace streamtest;
using Status = API::StreamRuntimeStatus;
using Id = Morvanta::Communication::Stream::RuntimeStatusId;
using Codes = std::map<Id, int>;
using Tree = SimServer::Tree;
using Morvanta::RPC::Pack;

// Fixture for the run-time status tests, adding two helpers on top of StreamFixture: one sets the
// codes the sim keeps for a stream, the other replaces the sim's next answer.
class StreamRuntimeStatusTest : public StreamFixture {
protected:
    void SetCodes(const API::Stream& stream, const Codes& codes) {
        ASSERT_TRUE(SimAreas().streams.setRuntimeStatus(stream.getRemoteId(), codes));
    }
    // A reply [100, value] in place of the server's next answer.
    void NextReply(Tree value) {
        // The count of 1 replaces only the next GetRuntimeStatus answer; later requests again read
        // the codes the sim keeps for the stream.
        Sim().inject("Stream.GetRuntimeStatus", SimServer::Fault::rawReply(Tree(std::vector<Tree>{Pack(100), value})),
                     1);
    }
};

TEST_F(StreamRuntimeStatusTest, FirstCallAsksOnceAndANewStreamIsInactiveWithoutError) {
    API::Stream* stream = NewStream();
    Status* status = stream->StatusGet();
    // A second StatusGet hands back the same object, and the journal check below shows it sent
    // nothing more.
    EXPECT_EQ(stream->StatusGet(), status);
    EXPECT_EQ(status->ParentGet(), stream);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.GetRuntimeStatus", {Id(*stream)})});
    EXPECT_EQ(status->StatusGet(), Status::transmit_status::INACTIVE);
    EXPECT_EQ(status->ErrorStatusGet(), Status::transmit_error_status::NONE);
    EXPECT_EQ(status->ErrorSourceGet(), Status::transmit_error_source::NONE);
    // With nothing set on the sim, the timestamp is the sim clock's reading.
    EXPECT_EQ(status->RefreshTimestampGet(), Sim().clock().now());

    // Each field is looked for as a substring, so the order of the lines and any other lines in
    // the description are left open.
    const std::string description = status->DescriptionGet();
    EXPECT_NE(description.find("Status: Inactive"), std::string::npos) << description;
    EXPECT_NE(description.find("ErrorStatus: None"), std::string::npos) << description;
    EXPECT_NE(description.find("ErrorSource: None"), std::string::npos) << description;
    EXPECT_NE(description.find("Refresh timestamp: " + std::to_string(Sim().clock().now())), std::string::npos)
        << description;
}

// One row of the code table: the codes the sim keeps for the stream, the public values they should
// become, and the three texts they should convert to.
struct CodeCase {
    const char* name;
    Codes codes;
    Status::transmit_status status;
    Status::transmit_error_status errorStatus;
    Status::transmit_error_source errorSource;
    const char* texts;  // "Status ErrorStatus ErrorSource"
};

class StreamRuntimeStatusCodeTest : public StreamRuntimeStatusTest, public ::testing::WithParamInterface<CodeCase> {};

// Parametrized over the code table below, one test per row.
TEST_P(StreamRuntimeStatusCodeTest, ServerCodesMapOntoThePublicValues) {
    const CodeCase& c = GetParam();
    API::Stream* stream = NewStream();
    Status* status = stream->StatusGet();
    SetCodes(*stream, c.codes);
    // The status was fetched by StatusGet before SetCodes, so the new codes only show after this
    // refresh.
    status->Refresh();
    EXPECT_EQ(status->StatusGet(), c.status);
    EXPECT_EQ(status->ErrorStatusGet(), c.errorStatus);
    EXPECT_EQ(status->ErrorSourceGet(), c.errorSource);
    EXPECT_EQ(API::ConvertRuntimeTransmitStatus(status->StatusGet()) + " " +
                  API::ConvertRuntimeTransmitErrorStatus(status->ErrorStatusGet()) + " " +
                  API::ConvertRuntimeTransmitErrorSource(status->ErrorSourceGet()),
              c.texts);
}

using S = Status::transmit_status;
using E = Status::transmit_error_status;
using R = Status::transmit_error_source;

// Reading the rows: transmit status 2 is ACTIVE and 1 is INACTIVE. Error status 1 is
// OUT_OF_RESOURCES. Error source 1, 2 and 3 are interface hardware, scheduling conflict and
// TxUser. A code left out of the map reads as INACTIVE or NONE. Codes such as 0 or 3 for the
// status, 2 or -1 for the error status, and -1 or 4 for the source all become UNKNOWN. Each row's
// name is its test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Codes, StreamRuntimeStatusCodeTest,
    ::testing::Values(
        CodeCase{"Active", {{Id::TransmitStatus, 2}}, S::ACTIVE, E::NONE, R::NONE, "Active None None"},
        CodeCase{"OutOfResources",
                 {{Id::TransmitStatus, 1}, {Id::TransmitErrorStatus, 1}, {Id::TransmitErrorSource, 2}},
                 S::INACTIVE,
                 E::OUT_OF_RESOURCES,
                 R::SCHEDULING_CONFLICT,
                 "Inactive OutOfResources SchedulingConflict"},
        CodeCase{"InterfaceAndTxUser",
                 {{Id::TransmitErrorStatus, 1}, {Id::TransmitErrorSource, 1}},
                 S::INACTIVE,
                 E::OUT_OF_RESOURCES,
                 R::INTERFACE_HARDWARE,
                 "Inactive OutOfResources Interface"},
        CodeCase{"TxUser", {{Id::TransmitErrorSource, 3}}, S::INACTIVE, E::NONE, R::TXUSER, "Inactive None TxUser"},
        CodeCase{"UnknownLow",
                 {{Id::TransmitStatus, 0}, {Id::TransmitErrorStatus, 2}, {Id::TransmitErrorSource, -1}},
                 S::UNKNOWN,
                 E::UNKNOWN,
                 R::UNKNOWN,
                 "UnknownTransmitStatus UnknownErrorStatus UnknownErrorSource"},
        CodeCase{"UnknownHigh",
                 {{Id::TransmitStatus, 3}, {Id::TransmitErrorStatus, -1}, {Id::TransmitErrorSource, 4}},
                 S::UNKNOWN,
                 E::UNKNOWN,
                 R::UNKNOWN,
                 "UnknownTransmitStatus UnknownErrorStatus UnknownErrorSource"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// ---- replies that leave parts out, and failures -------------------------------------------------------

TEST_F(StreamRuntimeStatusTest, ReplyWithoutPartsKeepsTheDefaultsOfWhatItLacks) {
    API::Stream* stream = NewStream();
    // The codes are set before the first StatusGet, so the first fetch already reads ACTIVE.
    SetCodes(*stream, {{Id::TransmitStatus, 2}, {Id::TransmitErrorStatus, 1}, {Id::TransmitErrorSource, 3}});
    Status* status = stream->StatusGet();
    ASSERT_EQ(status->StatusGet(), S::ACTIVE);

    // Only the timestamp: the codes are the defaults, not the last answer.
    NextReply(Tree(std::vector<Tree>{Pack(77LL)}));
    status->Refresh();
    // The first element of the reply is the refresh timestamp, taken as given.
    EXPECT_EQ(status->RefreshTimestampGet(), 77);
    EXPECT_EQ(status->StatusGet(), S::INACTIVE);
    EXPECT_EQ(status->ErrorStatusGet(), E::NONE);
    EXPECT_EQ(status->ErrorSourceGet(), R::NONE);

    // Only the transmit status in the map: the other two keep their defaults.
    NextReply(Tree(
        std::vector<Tree>{Pack(78LL), Tree(std::vector<Tree>{Pack(std::vector<int>{1}), Pack(std::vector<int>{2})})}));
    // The reply's second element pairs a list of ids with a list of codes. Here id 1, the transmit
    // status, carries code 2, which reads as ACTIVE, while the unlisted error status and source
    // stay NONE.
    status->Refresh();
    EXPECT_EQ(status->RefreshTimestampGet(), 78);
    EXPECT_EQ(status->StatusGet(), S::ACTIVE);
    EXPECT_EQ(status->ErrorStatusGet(), E::NONE);
    EXPECT_EQ(status->ErrorSourceGet(), R::NONE);

    // An empty list: the client's clock at the refresh, and the default codes.
    const std::int64_t before =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    NextReply(Tree(std::vector<Tree>{}));
    status->Refresh();
    // The client clock is read in nanoseconds since the epoch, matching how `before` is taken, so
    // the stamp can only be equal or later.
    EXPECT_GE(status->RefreshTimestampGet(), before);
    EXPECT_EQ(status->StatusGet(), S::INACTIVE);
}

TEST_F(StreamRuntimeStatusTest, FailedRefreshKeepsTheLastAnswer) {
    API::Stream* stream = NewStream();
    SetCodes(*stream, {{Id::TransmitStatus, 2}});
    Status* status = stream->StatusGet();
    // The stamp of the first answer, made when StatusGet first fetched.
    const std::int64_t stamp = status->RefreshTimestampGet();

    // Ids and codes that do not pair up.
    NextReply(Tree(std::vector<Tree>{
        Pack(5LL), Tree(std::vector<Tree>{Pack(std::vector<int>{1, 100}), Pack(std::vector<int>{1})})}));
    // Two ids against one code: the pairing fails and Refresh throws std::runtime_error.
    EXPECT_THROW(status->Refresh(), std::runtime_error);
    // A server error whose class path ends in InvalidConfig reaches the caller as the client's
    // InvalidConfig exception.
    Sim().inject("Stream.GetRuntimeStatus",
                 SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    EXPECT_THROW(status->Refresh(), API::PrivateExceptions::InvalidConfig);

    // Neither failure overwrote the status or stamp kept from the first answer.
    EXPECT_EQ(status->StatusGet(), S::ACTIVE);
    EXPECT_EQ(status->RefreshTimestampGet(), stamp);
}

TEST_F(StreamRuntimeStatusTest, FailedFirstCallKeepsNothingAndTheNextTriesAgain) {
    API::Stream* stream = NewStream();
    Sim().inject("Stream.GetRuntimeStatus",
                 SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    // When the first fetch fails, StatusGet throws and keeps no status object.
    EXPECT_THROW(stream->StatusGet(), API::PrivateExceptions::InvalidConfig);
    Status* status = stream->StatusGet();
    EXPECT_NE(status, nullptr);
    // The second StatusGet sent its own request rather than reusing the failed one, making two in
    // all.
    EXPECT_EQ(Sim().requests("Stream.GetRuntimeStatus").size(), 2u);
}

TEST_F(StreamRuntimeStatusTest, ReleasingTheStreamSendsNothingForItsStatus) {
    API::Stream* stream = NewStream();
    stream->StatusGet();
    const std::string id = Id(*stream);
    Sim().clearJournal();
    // The status was fetched before the journal was cleared, so any request its release sent would
    // show in the journal.
    fPort->TxStreamRemove(*stream);
    // Waits up to five seconds for the destroy request before the journal is compared.
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Stream.Destroy", {id})});
}

// ---- batched refresh ------------------------------------------------------------------------------------

class StreamRuntimeStatusBatchTest : public StreamRuntimeStatusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StreamRuntimeStatusBatchTest, ThreeStatusesOfOneConnectionInOneRequestWhenTheServerOffersIt) {
    const bool batched = GetParam();
    // With the batch forms hidden, the client has to fall back to one request per stream.
    Sim().hideBatchForms(!batched);
    std::vector<API::Stream*> streams{NewStream(), NewStream(), NewStream()};
    std::vector<API::AbstractRefreshableResult*> results;
    for (API::Stream* s : streams) results.push_back(s->StatusGet());
    // These codes are set after the statuses were fetched, so only the refresh can show ACTIVE for
    // the middle stream.
    SetCodes(*streams[1], {{Id::TransmitStatus, 2}});
    Sim().clearJournal();

    Root().ResultsRefresh(results);

    std::vector<std::string> expected;
    if (batched) {
        std::string ids;
        // Takes the number out of each packed id and joins the numbers with ", ". For example,
        // "INT64[12]" has size 9, and substr(6, 2) gives "12". Three streams then give "INT64[12,
        // 13, 14]" as the one argument.
        for (API::Stream* s : streams) ids += (ids.empty() ? "" : ", ") + Id(*s).substr(6, Id(*s).size() - 7);
        expected.push_back(Request("Stream.GetRuntimeStatus/Batch", {"INT64[" + ids + "]"}));
    } else {
        for (API::Stream* s : streams) expected.push_back(Request("Stream.GetRuntimeStatus", {Id(*s)}));
    }
    EXPECT_EQ(Calls(Sim()), expected);
    // After one batched or three single refreshes, only the middle stream reads ACTIVE.
    EXPECT_EQ(streams[0]->StatusGet()->StatusGet(), S::INACTIVE);
    EXPECT_EQ(streams[1]->StatusGet()->StatusGet(), S::ACTIVE);
    EXPECT_EQ(streams[2]->StatusGet()->StatusGet(), S::INACTIVE);
}

INSTANTIATE_TEST_SUITE_P(Stream, StreamRuntimeStatusBatchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two instances Batched and Single.
                             return std::string(info.param ? "Batched" : "Single");
                         });

// ---- texts -----------------------------------------------------------------------------------------------

TEST(StreamRuntimeStatusTexts, ValuesOutsideTheirEnumerationAreRefused) {
    // The catch block lets the test check the message: the enum's type name, then the raw value.
    try {
        API::ConvertRuntimeTransmitErrorSource(static_cast<R>(4));
        FAIL() << "converted";
    } catch (const API::InvalidEnumException<R>& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "API::StreamRuntimeStatus::transmit_error_source: 4");
    }
    // Server code 2 means ACTIVE, yet 2 cast straight to the public enum is refused, so the public
    // values are not the server codes.
    EXPECT_THROW(API::ConvertRuntimeTransmitStatus(static_cast<S>(2)), API::InvalidEnumException<S>);
    EXPECT_THROW(API::ConvertRuntimeTransmitErrorStatus(static_cast<E>(-2)), API::InvalidEnumException<E>);
}

// ---- faults ----------------------------------------------------------------------------------------------

using namespace areatest;

// Adds this status to the shared fault table. A tx stream is added first, then the "StatusGet"
// case reads the status of the port's first stream against the Stream.GetRuntimeStatus command.
INSTANTIATE_TEST_SUITE_P(
    StreamStatus, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases([](API::LoadspringPort& p) { p.TxStreamAdd(); },
                                       {{"StatusGet", "Stream.GetRuntimeStatus",
                                         [](API::LoadspringPort& p) { p.TxStreamGet().front()->StatusGet(); }}})),
    AreaFaultName);

}  // namespace
