// Size modifiers of frames: the defaults sent at construction, every size
// checked against 60 and the port's maximum MDL before anything is sent,
// setters sending the whole setting, the server's refusals, replacement of
// either kind, destroying only the held modifier, and the setting that stays
// on the server after a release.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/FrameSizeModifierRandom.h"
#include "rpc/Pack.h"
#include "sim/stream/FrameArea.h"

namespace {

using namespace streamtest;
using loadspring::sim::FrameArea;
using Fault = SimServer::Fault;
using Growing = API::FrameSizeModifierGrowing;
using Random = API::FrameSizeModifierRandom;

// Gives each test a frame on one shared stream with the journal cleared. It also reads the sim's
// own record of a frame's size modifier and the packed text that requests carry, so expected calls
// compare as strings.
class FrameSizeModifierTest : public StreamFixture {
protected:
    API::Frame* NewFrame() {
        // The stream is made on the first call only; a later call, as in the replacement test,
        // adds a second frame to the same stream.
        if (fStream == nullptr) fStream = NewStream();
        // The sim refuses sizes above the port's MDL, the client above its maximum MDL.
        fPort->MDLSet(fPort->MDLMaximumGet());
        // Read after raising the MDL so tests can build the upper bound and the error text from
        // it; it stays 0 until NewFrame runs.
        fMaxMdl = fPort->MDLMaximumGet();
        API::Frame* frame = fStream->FrameAdd();
        // Cleared after FrameAdd so Calls(Sim()) holds only what the test itself sends next.
        Sim().clearJournal();
        return frame;
    }
    static std::string Id(const API::Frame& frame) { return Morvanta::RPC::Pack(frame.getRemoteId()).toString(); }
    // Reads the modifier straight from the sim's frame area by remote id, so server state is
    // checked without going through the client.
    FrameArea::SizeModifier OnServer(const API::Frame& frame) {
        return SimAreas().frames.find(frame.getRemoteId())->sizeModifier;
    }
    // The request text of one maximum-MDL query for the port; the expectations below show two of
    // these ahead of every growing-modifier set.
    std::string MaxMdlRead() {
        return Request("Port.GetMaximumMDL", {Morvanta::RPC::Pack(fPort->getRemoteId()).toString()});
    }
    // Both overloads list minimum, maximum, step and iteration in the same order, so one EXPECT_EQ
    // compares client and server.
    static std::vector<long long> Values(const Growing& m) {
        return {m.MinimumGet(), m.MaximumGet(), m.StepGet(), m.IterationGet()};
    }
    static std::vector<long long> Values(const FrameArea::SizeModifier& m) {
        return {m.minimum, m.maximum, m.step, m.iteration};
    }

    API::Stream* fStream = nullptr;
    long long fMaxMdl = 0;
};

TEST_F(FrameSizeModifierTest, GrowingSetChecksTheDefaultsThenSendsThem) {
    API::Frame* frame = NewFrame();
    // The first set sends the defaults 60, 1514, 1 and 1 in a single command, and the frame then
    // holds this object as its size modifier, with no random one.
    Growing* m = frame->ModifierSizeGrowingSet();
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{MaxMdlRead(), MaxMdlRead(),
                                        Request("Frame.SetGrowingSizeModifier",
                                                {Id(*frame), "INT64[60]", "INT64[1514]", "INT64[1]", "INT64[1]"})}));
    EXPECT_EQ(Values(*m), (std::vector<long long>{60, 1514, 1, 1}));
    EXPECT_EQ(OnServer(*frame).kind, FrameArea::SizeModifier::Growing);
    EXPECT_EQ(Values(OnServer(*frame)), Values(*m));
    EXPECT_EQ(frame->ModifierSizeGet(), m);
    EXPECT_EQ(frame->ModifierSizeGrowingGet(), m);
    EXPECT_EQ(frame->ModifierSizeRandomGet(), nullptr);
    EXPECT_EQ(m->ParentGet(), frame);

    Sim().clearJournal();
    // Only the step changes, yet the command carries all four values again, so the server is sent
    // the whole setting each time.
    m->StepSet(4);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{MaxMdlRead(), MaxMdlRead(),
                                        Request("Frame.SetGrowingSizeModifier",
                                                {Id(*frame), "INT64[60]", "INT64[1514]", "INT64[4]", "INT64[1]"})}));
    const std::string description = m->DescriptionGet();
    for (const char* line : {"Minimum: 60", "Maximum: 1514", "Step: 4", "Iteration: 1"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << " in " << description;
    }
}

TEST_F(FrameSizeModifierTest, SizesAreCheckedAgainstSixtyAndTheMaximumMDLBeforeSending) {
    API::Frame* frame = NewFrame();
    Growing* g = frame->ModifierSizeGrowingSet();
    Sim().clearJournal();

    try {
        // 59 is one below the floor of 60; the message names the refused size.
        g->MinimumSet(59);
        FAIL() << "59 accepted";
    } catch (const API::PrivateExceptions::FrameTooSmall& e) {
        EXPECT_STREQ(e.what(), "Frame too small: 59");
    }
    EXPECT_THROW(g->MinimumSet(-1), API::PrivateExceptions::FrameTooSmall);
    try {
        // One above the maximum MDL: the error text names the refused size, fMaxMdl + 1, not the
        // MDL itself.
        g->MaximumSet(static_cast<int>(fMaxMdl + 1));
        FAIL() << "MDL + 1 accepted";
    } catch (const API::PrivateExceptions::FrameSizeExceedsMDL& e) {
        EXPECT_EQ(std::string(e.what()), "Frame size exceeds MDL of " + std::to_string(fMaxMdl + 1));
    }
    // Each refusal above happened on the client: no set command went out and the defaults stand.
    EXPECT_TRUE(Sim().requests("Frame.SetGrowingSizeModifier").empty());
    EXPECT_EQ(Values(*g), (std::vector<long long>{60, 1514, 1, 1}));

    // Both bounds are inclusive: a maximum equal to the maximum MDL and a minimum of exactly 60
    // are accepted and reach the sim.
    g->MaximumSet(static_cast<int>(fMaxMdl));
    g->MinimumSet(60);
    EXPECT_EQ(Values(OnServer(*frame)), (std::vector<long long>{60, fMaxMdl, 1, 1}));
}

// One server-side refusal: name becomes the test name through the lambda at the instantiation, and
// set applies one setter.
struct Refusal {
    const char* name;
    std::function<void(Growing&)> set;
};

class FrameSizeModifierRefusalTest : public FrameSizeModifierTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FrameSizeModifierRefusalTest, ServerRefusalKeepsTheValues) {
    API::Frame* frame = NewFrame();
    Growing* g = frame->ModifierSizeGrowingSet();
    Sim().clearJournal();
    // Each case passes the client's checks and is refused by the sim, which the client reports as
    // InvalidConfig; exactly one command went out, and neither side's values moved.
    EXPECT_THROW(GetParam().set(*g), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Sim().requests("Frame.SetGrowingSizeModifier").size(), 1u);
    EXPECT_EQ(Values(*g), (std::vector<long long>{60, 1514, 1, 1}));
    EXPECT_EQ(Values(OnServer(*frame)), Values(*g));
}

// A step or iteration of 0 is not a size, and a minimum of 1515 is above the current maximum of
// 1514, so only the server refuses these.
INSTANTIATE_TEST_SUITE_P(Values, FrameSizeModifierRefusalTest,
                         ::testing::Values(Refusal{"StepZero", [](Growing& g) { g.StepSet(0); }},
                                           Refusal{"IterationZero", [](Growing& g) { g.IterationSet(0); }},
                                           Refusal{"MinimumAboveMaximum", [](Growing& g) { g.MinimumSet(1515); }}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(FrameSizeModifierTest, SetReplacesEitherKindAndAFailedSetKeepsTheHeldOne) {
    API::Frame* frame = NewFrame();
    Growing* growing = frame->ModifierSizeGrowingSet();
    // The proxy reads null once the growing modifier is released, which shows the random set
    // destroyed it.
    proxy::Proxy<Growing> watch(growing);

    Random* random = frame->ModifierSizeRandomSet();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(frame->ModifierSizeGet(), random);
    EXPECT_EQ(frame->ModifierSizeGrowingGet(), nullptr);
    EXPECT_EQ(random->StreamGet(), fStream);
    EXPECT_EQ(OnServer(*frame).kind, FrameArea::SizeModifier::Random);

    // Faults only the next growing set; the failed set throws and the random modifier stays held.
    Sim().inject("Frame.SetGrowingSizeModifier", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"),
                 1);
    EXPECT_THROW(frame->ModifierSizeGrowingSet(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(frame->ModifierSizeGet(), random);

    // A value to look for on the server after the release below.
    random->MaximumSet(100);
    Sim().clearJournal();
    Random* other = NewFrame()->ModifierSizeRandomSet();
    Sim().clearJournal();
    // other belongs to a second frame, so this call leaves this frame's modifier in place.
    frame->ModifierSizeRandomDestroy(*other);  // not this frame's
    EXPECT_EQ(frame->ModifierSizeGet(), random);

    frame->ModifierSizeRandomDestroy(*random);
    EXPECT_EQ(frame->ModifierSizeGet(), nullptr);
    // Releasing sends nothing; the server keeps the setting.
    EXPECT_TRUE(Sim().journal().empty());
    // The sim still reports the random kind with the maximum of 100 set before the release.
    EXPECT_EQ(OnServer(*frame).kind, FrameArea::SizeModifier::Random);
    EXPECT_EQ(OnServer(*frame).maximum, 100);
}

TEST_F(FrameSizeModifierTest, ReleasingTheFrameReleasesTheSizeModifierWithoutACommand) {
    API::Frame* frame = NewFrame();
    frame->ModifierSizeGrowingSet();
    // Taken before the destroy, since the frame object is released by it.
    const std::string frameId = Id(*frame);
    Sim().clearJournal();
    fStream->FrameDestroy(*frame);
    // Waits up to five seconds for the destroy command before reading the journal, then expects it
    // to be the only call: the held size modifier sends nothing of its own.
    ASSERT_TRUE(Sim().waitFor("Frame.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.Destroy", {frameId})});
}

// ---- faults ------------------------------------------------------------------------------------------------

using namespace areatest;

// The first frame of the first transmit stream, which the setup below makes.
API::Frame& FirstFrame(API::LoadspringPort& p) { return *p.TxStreamGet().front()->FrameGet().front(); }

// Each case pairs an action on that frame with the command it sends, so the shared fault test can
// fault exactly that command.
INSTANTIATE_TEST_SUITE_P(
    FrameSizeModifier, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases([](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd(); },
                                       {
                                           {"GrowingSet", "Frame.SetGrowingSizeModifier",
                                            [](API::LoadspringPort& p) { FirstFrame(p).ModifierSizeGrowingSet(); }},
                                           {"RandomSet", "Frame.SetRandomSizeModifier",
                                            [](API::LoadspringPort& p) { FirstFrame(p).ModifierSizeRandomSet(); }},
                                       })),
    AreaFaultName);

}  // namespace
