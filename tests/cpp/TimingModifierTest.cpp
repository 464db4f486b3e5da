// Timing modifiers of a stream: the defaults each one sends when added, the
// full setting sent on every change (kept only once accepted), the stream's
// single timing slot (replacement, removal, a failed add), and what the sim
// keeps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/stream/Frame.h"
#include "api/stream/Modifier.h"
#include "api/stream/MultipleBurstModifier.h"
#include "api/stream/NormalDistributionTimingModifier.h"
#include "api/stream/Stream.h"
#include "sim/stream/StreamArea.h"

namespace {

using namespace streamtest;
using loadspring::sim::StreamArea;
using Fault = SimServer::Fault;
using Timing = StreamArea::Stream::Timing;

// The sim journals these two command names. Adding a modifier, or changing one of its values,
// sends its whole setting through one of them.
const char kBurst[] = "Stream.SetMultipleBurstModifier";
const char kNormal[] = "Stream.SetNormalDistributionModifier";

class TimingModifierTest : public StreamFixture {
protected:
    // Returns a copy of the sim's record for the stream, found by its remote id. The stream must
    // exist on the sim, since find's result is dereferenced directly.
    StreamArea::Stream OnServer(const API::Stream& stream) { return *SimAreas().streams.find(stream.getRemoteId()); }
    // The form the journal gives a 64-bit argument, e.g. Int64(100) is "INT64[100]".
    static std::string Int64(std::int64_t v) { return "INT64[" + std::to_string(v) + "]"; }
};

TEST_F(TimingModifierTest, EmptySlotRaisesOnGetAndRemovingNothingDoesNothing) {
    API::Stream* stream = NewStream();
    // With nothing in the timing slot, the getter raises a runtime_error, and destroying the empty
    // slot sends no request.
    try {
        stream->ModifierTimingGet();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "API::ChildObject<API::AbstractModifier>*: value not set.");
    }
    stream->ModifierTimingDestroy();
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(TimingModifierTest, BurstModifierSendsItsDefaultsThenTheWholeSettingOnEachChange) {
    API::Stream* stream = NewStream();
    // The add puts the modifier in the stream's single timing slot and sends its defaults at once:
    // a gap of 1000000000 ns (shown as 1.00s) and a burst size of 100.
    API::MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
    EXPECT_EQ(stream->ModifierTimingGet(), burst);
    EXPECT_EQ(burst->GetLoadspringStream(), stream);
    EXPECT_EQ(burst->ParentGet(), stream);
    EXPECT_EQ(burst->TypeGet(), API::ModifierType::MultiBurst);
    EXPECT_EQ(burst->BurstSizeGet(), 100);
    EXPECT_EQ(burst->InterBurstGapGet(), 1000000000);
    const std::string description = burst->DescriptionGet();
    EXPECT_NE(description.find("BurstSize: 100"), std::string::npos) << description;
    EXPECT_NE(description.find("InterBurstGap: 1.00s"), std::string::npos) << description;

    burst->BurstSizeSet(10);
    burst->InterBurstGapSet(5000000000LL);  // beyond 32 bits, whole
    // The arguments are stream id, gap, size. There is one request for the add and one per setter,
    // and each setter resends both values, so the gap change still carries the size 10 set before
    // it.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request(kBurst, {Id(*stream), Int64(1000000000), Int64(100)}),
                                Request(kBurst, {Id(*stream), Int64(1000000000), Int64(10)}),
                                Request(kBurst, {Id(*stream), Int64(5000000000LL), Int64(10)}),
                            }));
    EXPECT_EQ(burst->BurstSizeGet(), 10);
    EXPECT_EQ(burst->InterBurstGapGet(), 5000000000LL);
    // The copy is taken after every call, so it shows the last values the sim accepted.
    const StreamArea::Stream server = OnServer(*stream);
    EXPECT_EQ(server.timing, Timing::MultipleBurst);
    EXPECT_EQ(server.interBurstGap, 5000000000LL);
    EXPECT_EQ(server.burstSize, 10);
}

TEST_F(TimingModifierTest, NormalDistributionSendsItsVarianceAndKeepsItOnceAccepted) {
    API::Stream* stream = NewStream();
    API::NormalDistributionTimingModifier* normal = stream->NormalDistributionTimingModifierAdd();
    EXPECT_EQ(normal->VarianceGet(), 10000000);
    EXPECT_EQ(normal->TypeGet(), API::ModifierType::NormalDistributionTiming);
    EXPECT_NE(normal->DescriptionGet().find("Variance: 10000000"), std::string::npos);
    // A variance of 0 is accepted, while -1 is refused in the next test.
    normal->VarianceSet(0);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(kNormal, {Id(*stream), Int64(10000000)}),
                                                      Request(kNormal, {Id(*stream), Int64(0)})}));
    EXPECT_EQ(normal->VarianceGet(), 0);
    EXPECT_EQ(OnServer(*stream).timing, Timing::NormalDistribution);
    EXPECT_EQ(OnServer(*stream).variance, 0);
}

// Values the sim refuses: the getters keep the last accepted values.
TEST_F(TimingModifierTest, RefusedSettingsLeaveTheKeptValues) {
    API::Stream* stream = NewStream();
    API::MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
    // The sim refuses a burst size of 0 and a negative gap. The getters still give the add's
    // defaults, because a value is kept locally only after the sim accepts it.
    EXPECT_THROW(burst->BurstSizeSet(0), API::PrivateExceptions::InvalidConfig);
    EXPECT_THROW(burst->InterBurstGapSet(-1), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(burst->BurstSizeGet(), 100);
    EXPECT_EQ(burst->InterBurstGapGet(), 1000000000);

    API::NormalDistributionTimingModifier* normal = stream->NormalDistributionTimingModifierAdd();
    EXPECT_THROW(normal->VarianceSet(-1), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(normal->VarianceGet(), 10000000);
    EXPECT_EQ(OnServer(*stream).variance, 10000000);
}

TEST_F(TimingModifierTest, OneSlotTheNewModifierReplacesTheOldWithoutACommandOfItsOwn) {
    API::Stream* stream = NewStream();
    // The proxy watches the first modifier. After the second add it reads null, so that modifier
    // is gone and the slot holds the new one.
    proxy::Proxy<API::MultipleBurstModifier> first(stream->MultipleBurstModifierAdd());
    API::MultipleBurstModifier* second = stream->MultipleBurstModifierAdd();
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(stream->ModifierTimingGet(), second);

    Sim().clearJournal();
    API::NormalDistributionTimingModifier* normal = stream->NormalDistributionTimingModifierAdd();
    // The journal shows only the new add; replacing the old modifier sends no removal request.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request(kNormal, {Id(*stream), Int64(10000000)})});
    EXPECT_EQ(stream->ModifierTimingGet(), normal);
    // The timing modifier is the stream's only metadata child here.
    EXPECT_EQ(stream->GetMetaDataChildren().size(), 1u);

    // Removal sends nothing; the server keeps the last timing.
    Sim().clearJournal();
    proxy::Proxy<API::NormalDistributionTimingModifier> removed(normal);
    stream->ModifierTimingDestroy();
    EXPECT_TRUE(removed.IsNull());
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_THROW(stream->ModifierTimingGet(), std::runtime_error);
    EXPECT_EQ(OnServer(*stream).timing, Timing::NormalDistribution);
}

TEST_F(TimingModifierTest, RefusedAddKeepsThePreviousModifier) {
    API::Stream* stream = NewStream();
    API::MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
    // The fault applies to the next call only. The refused add must leave the burst modifier in
    // the slot with its values unchanged.
    Sim().inject(kNormal, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(stream->NormalDistributionTimingModifierAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(stream->ModifierTimingGet(), burst);
    EXPECT_EQ(burst->BurstSizeGet(), 100);
}

TEST_F(TimingModifierTest, ReleasingTheStreamReleasesItsModifierBeforeTheFramesWithoutACommand) {
    API::Stream* stream = NewStream();
    API::Frame* frame = stream->FrameAdd();
    proxy::Proxy<API::MultipleBurstModifier> burst(stream->MultipleBurstModifierAdd());
    // The frame id is read while the frame still exists, to build the expected Frame.Destroy
    // request.
    const std::string frameId = Morvanta::RPC::Pack(frame->getRemoteId()).toString();
    const std::vector<std::string> expected{Request("Frame.Destroy", {frameId}),
                                            Request("Stream.Destroy", {Id(*stream)})};
    Sim().clearJournal();

    // Removing the stream releases the modifier at once. The destroy requests may arrive later,
    // hence waitFor. The journal shows the frame destroyed before the stream and no request for
    // the modifier.
    fPort->TxStreamRemove(*stream);

    EXPECT_TRUE(burst.IsNull());
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, std::chrono::seconds(5)));
    EXPECT_EQ(Calls(Sim()), expected);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// front() needs a non-empty list; the setup lambda's TxStreamAdd provides the stream.
API::Stream& FirstStream(API::LoadspringPort& p) { return *p.TxStreamGet().front(); }

// The setters send the same command as the add, so the add's cases cover it.
INSTANTIATE_TEST_SUITE_P(TimingModifier, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.TxStreamAdd(); },
                             {
                                 {"MultipleBurstModifierAdd", kBurst,
                                  [](API::LoadspringPort& p) { FirstStream(p).MultipleBurstModifierAdd(); }},
                                 {"NormalDistributionTimingModifierAdd", kNormal,
                                  [](API::LoadspringPort& p) { FirstStream(p).NormalDistributionTimingModifierAdd(); }},
                             })),
                         AreaFaultName);

}  // namespace
