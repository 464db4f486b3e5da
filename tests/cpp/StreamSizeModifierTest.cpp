// Stream-level size modifiers: the values they write into the size modifier
// of every frame of their stream (and of one frame with ReCommitValues), the
// size check against 60 and the port's maximum MDL, values beyond 32 bits
// refused before anything is kept or sent, a failure while copying, the
// stream's single size slot and the order in which the stream releases its
// children.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/FrameSizeModifierRandom.h"
#include "api/stream/MultipleBurstModifier.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamGrowingSizeModifier.h"
#include "api/stream/StreamRandomSizeModifier.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "rpc/Logging.h"
#include "rpc/Pack.h"
#include "sim/stream/FrameArea.h"

namespace {

using namespace streamtest;
using loadspring::sim::FrameArea;
using Fault = SimServer::Fault;
using Growing = API::StreamGrowingSizeModifier;
using Random = API::StreamRandomSizeModifier;
using Values = std::vector<long long>;

const char kSetGrowing[] = "Frame.SetGrowingSizeModifier";
const char kSetRandom[] = "Frame.SetRandomSizeModifier";
constexpr long long kMaxMdl = 9014;  // the sim's maximum MDL

class StreamSizeModifierTest : public StreamFixture {
protected:
    // A stream with `frames` frames on a port whose MDL is its maximum (the sim
    // refuses sizes above the port's MDL); the requests so far are forgotten.
    API::Stream* StreamWithFrames(int frames) {
        API::Stream* stream = NewStream();
        fPort->MDLSet(fPort->MDLMaximumGet());
        for (int i = 0; i < frames; ++i) stream->FrameAdd();
        Sim().clearJournal();
        return stream;
    }
    std::string MaxMdlRead() {
        return Request("Port.GetMaximumMDL", {Morvanta::RPC::Pack(fPort->getRemoteId()).toString()});
    }
    using StreamFixture::Id;
    static std::string Id(const API::Frame& frame) { return Morvanta::RPC::Pack(frame.getRemoteId()).toString(); }
    // One frame-level setter: its two size checks, then the frame's whole setting.
    std::vector<std::string> FrameSetter(const char* command, const API::Frame& frame, const Values& values) {
        std::vector<std::string> args{Id(frame)};
        for (long long v : values) args.push_back("INT64[" + std::to_string(v) + "]");
        return {MaxMdlRead(), MaxMdlRead(), Request(command, args)};
    }
    FrameArea::SizeModifier OnServer(const API::Frame& frame) {
        return SimAreas().frames.find(frame.getRemoteId())->sizeModifier;
    }
    static Values ValuesOf(const API::FrameSizeModifierGrowing& m) {
        return {m.MinimumGet(), m.MaximumGet(), m.StepGet(), m.IterationGet()};
    }
    static Values ValuesOf(const Growing& m) { return {m.MinimumGet(), m.MaximumGet(), m.StepGet(), m.IterationGet()}; }
    static Values ValuesOf(const FrameArea::SizeModifier& m) { return {m.minimum, m.maximum, m.step, m.iteration}; }
    static Values GrowingOf(const API::Frame& frame) {
        const API::FrameSizeModifierGrowing* m = frame.ModifierSizeGrowingGet();
        return m == nullptr ? Values{} : ValuesOf(*m);
    }
};

TEST_F(StreamSizeModifierTest, GrowingAddWritesTheDefaultsIntoEveryFrame) {
    API::Stream* stream = StreamWithFrames(2);
    const std::vector<API::Frame*> frames = stream->FrameGet();

    Growing* growing = stream->GrowingSizeModifierAdd();

    // The stream's own checks, then per frame: a new growing modifier and the four setters.
    std::vector<std::string> expected{MaxMdlRead(), MaxMdlRead()};
    for (API::Frame* frame : frames) {
        for (int call = 0; call < 5; ++call) {
            for (const std::string& r : FrameSetter(kSetGrowing, *frame, {60, 1514, 1, 1})) expected.push_back(r);
        }
    }
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(ValuesOf(*growing), (Values{60, 1514, 1, 1}));
    for (API::Frame* frame : frames) {
        EXPECT_EQ(GrowingOf(*frame), (Values{60, 1514, 1, 1}));
        EXPECT_EQ(OnServer(*frame).kind, FrameArea::SizeModifier::Growing);
    }
    EXPECT_EQ(stream->ModifierFrameGet(), growing);
    EXPECT_EQ(growing->TypeGet(), API::ModifierType::GrowingSize);
    EXPECT_EQ(growing->GetLoadspringStream(), stream);
    EXPECT_EQ(growing->ParentGet(), stream);
    const std::string description = growing->DescriptionGet();
    for (const char* line : {"Minimum: 60", "Maximum: 1514", "Step: 1", "Iteration: 1"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << " in " << description;
    }

    // A change writes all four values into every frame's modifier, which stays the same object.
    API::FrameSizeModifierGrowing* first = frames[0]->ModifierSizeGrowingGet();
    EXPECT_THROW(growing->StepSet(0), API::PrivateExceptions::InvalidConfig);  // the client leaves steps to the sim
    growing->StepSet(3);
    EXPECT_EQ(frames[0]->ModifierSizeGrowingGet(), first);
    EXPECT_EQ(OnServer(*frames[1]).step, 3);
}

TEST_F(StreamSizeModifierTest, WithoutFramesOnlyTheSizesAreCheckedAndLaterFramesWaitForReCommit) {
    API::Stream* stream = StreamWithFrames(0);
    Growing* growing = stream->GrowingSizeModifierAdd();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{MaxMdlRead(), MaxMdlRead()}));

    growing->MaximumSet(1000);
    API::Frame* later = stream->FrameAdd();
    EXPECT_EQ(later->ModifierSizeGet(), nullptr);

    Sim().clearJournal();
    growing->ReCommitValues(*later);
    EXPECT_EQ(Sim().requests(kSetGrowing).size(), 5u);
    EXPECT_EQ(GrowingOf(*later), (Values{60, 1000, 1, 1}));
    EXPECT_EQ(ValuesOf(OnServer(*later)), (Values{60, 1000, 1, 1}));

    // The random kind re-commits into a random frame modifier, replacing the growing one.
    Random* random = stream->RandomSizeModifierAdd();
    random->MinimumSet(100);
    API::Frame* other = stream->FrameAdd();
    random->ReCommitValues(*other);
    ASSERT_NE(other->ModifierSizeRandomGet(), nullptr);
    EXPECT_EQ(other->ModifierSizeRandomGet()->MinimumGet(), 100);
    EXPECT_EQ(later->ModifierSizeRandomGet()->MinimumGet(), 100);
}

// Sizes refused by the client: the error, how many maximum-MDL reads went out
// before it, and nothing else sent or kept.
struct SizeRefusal {
    const char* name;
    std::function<void(Growing&)> set;
    std::string message;
    std::size_t mdlReads;
};

class StreamSizeRefusalTest : public StreamSizeModifierTest, public ::testing::WithParamInterface<SizeRefusal> {};

TEST_P(StreamSizeRefusalTest, IsRefusedBeforeAnythingIsKeptOrSent) {
    API::Stream* stream = StreamWithFrames(1);
    Growing* growing = stream->GrowingSizeModifierAdd();
    Sim().clearJournal();
    try {
        GetParam().set(*growing);
        FAIL() << "accepted";
    } catch (const API::ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(GetParam().mdlReads, MaxMdlRead()));
    EXPECT_EQ(ValuesOf(*growing), (Values{60, 1514, 1, 1}));
    EXPECT_EQ(GrowingOf(*stream->FrameGet()[0]), (Values{60, 1514, 1, 1}));
}

const std::string kOutside = " (allowed: -2147483648 to 2147483647)";

INSTANTIATE_TEST_SUITE_P(
    Sizes, StreamSizeRefusalTest,
    ::testing::Values(SizeRefusal{"MinimumBelowSixty", [](Growing& g) { g.MinimumSet(59); }, "Frame too small: 59", 0},
                      SizeRefusal{"MaximumAboveMaximumMDL", [](Growing& g) { g.MaximumSet(kMaxMdl + 1); },
                                  "Frame size exceeds MDL of 9015", 2},
                      SizeRefusal{"NegativeMinimumReadsAsAHugeSize", [](Growing& g) { g.MinimumSet(-1); },
                                  "Frame size exceeds MDL of 18446744073709551615", 1},
                      // Values the frames' 32-bit setters cannot take: refused whole, not cut to their low bits.
                      SizeRefusal{"StepBeyond32Bits", [](Growing& g) { g.StepSet(4294967296LL + 2); },
                                  "Value outside of allowed range: Step 4294967298" + kOutside, 0},
                      SizeRefusal{"IterationBelow32Bits", [](Growing& g) { g.IterationSet(-2147483649LL); },
                                  "Value outside of allowed range: Iteration -2147483649" + kOutside, 0},
                      // A size beyond 32 bits exceeds every maximum MDL: refused by the size check.
                      SizeRefusal{"MinimumBeyond32Bits", [](Growing& g) { g.MinimumSet(4294967296LL + 60); },
                                  "Frame size exceeds MDL of 4294967356", 1},
                      SizeRefusal{"MaximumBeyond32Bits", [](Growing& g) { g.MaximumSet(1LL << 40); },
                                  "Frame size exceeds MDL of 1099511627776", 2}),
    [](const ::testing::TestParamInfo<SizeRefusal>& info) { return std::string(info.param.name); });

TEST_F(StreamSizeModifierTest, SizesUpToTheMaximumMDLAndStepsUpTo32BitsPass) {
    API::Stream* stream = StreamWithFrames(1);
    API::Frame* frame = stream->FrameGet()[0];
    Growing* growing = stream->GrowingSizeModifierAdd();
    growing->MaximumSet(kMaxMdl);
    growing->MinimumSet(2000);  // above no maximum here, but the client would not compare them
    growing->StepSet(std::numeric_limits<int>::max());
    EXPECT_EQ(ValuesOf(*growing), (Values{2000, kMaxMdl, 2147483647, 1}));
    EXPECT_EQ(ValuesOf(OnServer(*frame)), (Values{2000, kMaxMdl, 2147483647, 1}));

    // Where the port's maximum MDL itself lies beyond 31 bits, a size past them
    // passes the size check: it is still refused, whole, after that check.
    Ports().setMaximumMDL(fPort->getRemoteId(), -1);  // read back as 4294967295
    Random* random = stream->RandomSizeModifierAdd();
    Sim().clearJournal();
    EXPECT_THROW(random->MaximumSet(4294967295LL), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{MaxMdlRead(), MaxMdlRead()}));
    EXPECT_EQ(random->MaximumGet(), 1514);
}

TEST_F(StreamSizeModifierTest, AFailureWhileCopyingStopsAtThatFrameWithTheValueKept) {
    API::Stream* stream = StreamWithFrames(3);
    const std::vector<API::Frame*> frames = stream->FrameGet();
    Growing* growing = stream->GrowingSizeModifierAdd();
    Sim().clearJournal();
    // The first frame's four commands pass, the second frame's first one is refused.
    Sim().inject(kSetGrowing, Fault::delayed(std::chrono::milliseconds(0)), 4);
    Sim().inject(kSetGrowing, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);

    EXPECT_THROW(growing->StepSet(5), API::PrivateExceptions::InvalidConfig);

    EXPECT_EQ(growing->StepGet(), 5);
    EXPECT_EQ(Sim().requests(kSetGrowing).size(), 5u);
    EXPECT_EQ(GrowingOf(*frames[0]), (Values{60, 1514, 5, 1}));
    for (API::Frame* later : {frames[1], frames[2]}) {
        EXPECT_EQ(GrowingOf(*later), (Values{60, 1514, 1, 1}));
        EXPECT_EQ(OnServer(*later).step, 1);
    }
}

TEST_F(StreamSizeModifierTest, OneSlotRandomReplacesGrowingAndRemovingSendsNothing) {
    API::Stream* stream = StreamWithFrames(2);
    stream->ModifierFrameDestroy();  // empty: nothing
    EXPECT_EQ(stream->ModifierFrameGet(), nullptr);
    API::MultipleBurstModifier* burst = stream->MultipleBurstModifierAdd();
    proxy::Proxy<Growing> growing(stream->GrowingSizeModifierAdd());
    Sim().clearJournal();

    Random* random = stream->RandomSizeModifierAdd();

    EXPECT_TRUE(growing.IsNull());
    EXPECT_EQ(stream->ModifierFrameGet(), random);
    EXPECT_EQ(stream->ModifierTimingGet(), burst);  // the two slots are apart
    EXPECT_EQ(random->TypeGet(), API::ModifierType::RandomSize);
    EXPECT_NE(random->DescriptionGet().find("Maximum: 1514"), std::string::npos);
    EXPECT_TRUE(Sim().requests(kSetGrowing).empty());
    for (API::Frame* frame : stream->FrameGet()) {
        EXPECT_EQ(frame->ModifierSizeGrowingGet(), nullptr);
        ASSERT_NE(frame->ModifierSizeRandomGet(), nullptr);
        EXPECT_EQ(frame->ModifierSizeRandomGet()->MinimumGet(), 60);
        EXPECT_EQ(frame->ModifierSizeRandomGet()->MaximumGet(), 1514);
        EXPECT_EQ(OnServer(*frame).kind, FrameArea::SizeModifier::Random);
    }
    EXPECT_EQ(Sim().requests(kSetRandom).size(), 6u);  // per frame: the new one, then two setters

    Sim().clearJournal();
    proxy::Proxy<Random> removed(random);
    stream->ModifierFrameDestroy();
    EXPECT_TRUE(removed.IsNull());
    EXPECT_EQ(stream->ModifierFrameGet(), nullptr);
    EXPECT_EQ(stream->ModifierTimingGet(), burst);
    EXPECT_TRUE(Calls(Sim()).empty());
    for (API::Frame* frame : stream->FrameGet()) EXPECT_NE(frame->ModifierSizeRandomGet(), nullptr);
}

TEST_F(StreamSizeModifierTest, AFailedAddKeepsTheHeldModifier) {
    API::Stream* stream = StreamWithFrames(2);
    Growing* growing = stream->GrowingSizeModifierAdd();
    API::Frame* first = stream->FrameGet()[0];

    Sim().inject(kSetRandom, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(stream->RandomSizeModifierAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(stream->ModifierFrameGet(), growing);
    EXPECT_NE(first->ModifierSizeGrowingGet(), nullptr);

    // Defaults that do not fit the port: refused before any frame is touched.
    Ports().setMaximumMDL(fPort->getRemoteId(), 1000);
    Sim().clearJournal();
    try {
        stream->GrowingSizeModifierAdd();
        FAIL() << "accepted";
    } catch (const API::PrivateExceptions::FrameSizeExceedsMDL& e) {
        EXPECT_STREQ(e.what(), "Frame size exceeds MDL of 1514");
    }
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{MaxMdlRead(), MaxMdlRead()}));
    EXPECT_EQ(stream->ModifierFrameGet(), growing);
}

// Calls `seen` with every "Finalizing ..." line, on the releasing thread, while it lives.
class FinalizingWatch {
public:
    explicit FinalizingWatch(std::function<void(const std::string&)> seen) {
        using Morvanta::Logging::Logger;
        Logger::Instance().setTreshold(Morvanta::Logging::TRACE);
        Logger::Instance().setFlushFunction([this, seen](const Logger::Line& line) {
            if (line.second.rfind("Finalizing ", 0) != 0) return;
            std::lock_guard<std::mutex> lock(fMutex);
            seen(line.second.substr(std::string("Finalizing ").size()));
        });
    }
    ~FinalizingWatch() {
        using Morvanta::Logging::Logger;
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(Morvanta::Logging::WARNING);
    }

private:
    std::mutex fMutex;
};

const std::string kModifierHandle = "API::ChildObject<API::AbstractModifier>*";

TEST_F(StreamSizeModifierTest, AReplacementReleasesTheOldOneOnlyOnceTheNewOneIsInitializedInTheSlot) {
    API::Stream* stream = StreamWithFrames(1);
    Growing* old = stream->GrowingSizeModifierAdd();
    std::vector<std::string> slotWhileReleasing;
    {
        FinalizingWatch watch([&](const std::string& handle) {
            if (handle != kModifierHandle) return;
            API::AbstractModifier* held = stream->ModifierFrameGet();
            slotWhileReleasing.push_back(held == nullptr ? "empty" : held == old ? "old" : held->DescriptionGet());
        });
        stream->RandomSizeModifierAdd();
    }
    ASSERT_EQ(slotWhileReleasing.size(), 1u);
    EXPECT_NE(slotWhileReleasing[0].find("Minimum: 60"), std::string::npos) << slotWhileReleasing[0];
}

TEST_F(StreamSizeModifierTest, ReleasingTheStreamReleasesStatusResultsTimingSizeThenFramesThenDestroys) {
    API::Stream* stream = StreamWithFrames(1);
    const std::string frameId = Id(*stream->FrameGet()[0]);
    const std::string streamId = Id(*stream);
    // Made in another order than they go.
    stream->ResultGet();
    stream->StatusGet();
    stream->ResultHistoryGet();
    proxy::Proxy<API::MultipleBurstModifier> timing(stream->MultipleBurstModifierAdd());
    proxy::Proxy<Growing> size(stream->GrowingSizeModifierAdd());
    Sim().clearJournal();

    // Both modifiers share a handle type: which one goes shows in what is still alive.
    std::vector<std::string> released;
    {
        FinalizingWatch watch([&](const std::string& handle) {
            std::string name = handle.substr(std::string("API::ChildObject<API::").size());
            name = name.substr(0, name.find('>'));
            if (handle == kModifierHandle) name = timing.IsNull() ? "size" : "timing";
            released.push_back(name);
        });
        fPort->TxStreamRemove(*stream);
    }
    // The history's two entries (one per list) go with it.
    EXPECT_EQ(released, (std::vector<std::string>{"Stream", "StreamRuntimeStatus", "StreamResultHistory",
                                                  "StreamResultData", "StreamResultData", "StreamResultSnapshot",
                                                  "timing", "size", "Frame", "FrameSizeModifier"}));
    EXPECT_TRUE(size.IsNull());
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, std::chrono::seconds(5)));
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Frame.Destroy", {frameId}), Request("Stream.Destroy", {streamId})}));
}

}  // namespace
