// The receive tag and the receive bases, against a receiver of the test's
// own that records the tag operations it is asked for: which kept format and
// metrics objects each change drops (only once the receiver accepted it), the
// format checks, the receiver's tag made once and released with it, and
// FrameTagSet copying a frame's tag from the sim.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/LeakChecker.h"
#include "api/core/Proxy.h"
#include "api/rx/TaggedRx.h"
#include "api/rx/Trigger.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/rx/FrameTagRx.h"
#include "api/stream/FrameTagTx.h"

namespace {

using API::FrameTagRx;
using API::FrameTagType;
using packet::TagFormat;
using packet::TagMetrics;
using packet::TagType;
using servertest::Calls;
using servertest::Request;

// Renders a format as {type, format} with the type as its integer, so a time-stamp format 2 reads
// "{0, 2}" in the recorded calls.
std::string Text(const TagFormat& f) {
    return "{" + std::to_string(static_cast<int>(f.type)) + ", " + std::to_string(f.format) + "}";
}
// Renders metrics as {length, alignment}; the receiver's defaults give "{8, 1}".
std::string Text(const TagMetrics& m) {
    return "{" + std::to_string(m.length) + ", " + std::to_string(m.alignment) + "}";
}

// A receiver that keeps its tag settings itself and notes each operation;
// `refuse` makes the next change throw instead.
class TestReceiver : public API::TaggedRx {
public:
    // A time-stamp receiver starts with format {TimeStamp, 2}, any other type with
    // {SequenceNumber, 1}.
    TestReceiver(API::AbstractObject& owner, FrameTagType type)
        : TaggedRx(owner, "TestReceiver", type),
          format{type == FrameTagType::TimeStamp ? TagFormat{TagType::TimeStamp, 2}
                                                 : TagFormat{TagType::SequenceNumber, 1}} {}

    bool Initialize() override { return TaggedRx::Initialize(); }
    bool Finalize() override { return TaggedRx::Finalize(); }

    // TaggedRx's own setup calls this with an empty string, which is why the fixture's first
    // recorded call is FilterSet "".
    void FilterSet(const std::string& text) override {
        calls.push_back("FilterSet \"" + text + "\"");
        filter = text;
    }
    std::string FilterGet() const override { return filter; }

    // Records through change() first, so a refused change still appears in calls while the stored
    // value stays as it was.
    void SetTagFormat(const TagFormat& f) override {
        change("SetTagFormat " + Text(f));
        format = f;
    }
    void SetTagMetrics(const TagMetrics& m) override {
        change("SetTagMetrics " + Text(m));
        metrics = m;
    }
    void SetTagPosition(unsigned int p) override {
        change("SetTagPosition " + std::to_string(p));
        position = p;
    }
    // The default setters only record; the stored format, metrics and position do not change.
    void SetDefaultTagFormat() override { change("SetDefaultTagFormat"); }
    void SetDefaultTagMetrics() override { change("SetDefaultTagMetrics"); }
    void SetDefaultTagPosition() override { change("SetDefaultTagPosition"); }
    // The getters are const yet record each read, which lets tests count how often the tag asks
    // the receiver.
    TagFormat GetTagFormat() const override {
        calls.push_back("GetTagFormat");
        return format;
    }
    TagMetrics GetTagMetrics() const override {
        calls.push_back("GetTagMetrics");
        return metrics;
    }
    unsigned int GetTagPosition() const override {
        calls.push_back("GetTagPosition");
        return position;
    }

    // Mutable so the const getters can record.
    mutable std::vector<std::string> calls;
    // Nothing in the receiver resets it: once set, every later change throws.
    bool refuse = false;
    // Stays "unset" only until Initialize sets the empty filter.
    std::string filter = "unset";
    TagFormat format;
    // The values the receiver reports until a test changes them: length 8 and alignment 1 here,
    // position 8 below.
    TagMetrics metrics{8, 1};
    unsigned int position = 8;

private:
    // Pushes before throwing, so expected call lists include the refused operation.
    void change(const std::string& call) {
        calls.push_back(call);
        if (refuse) throw std::runtime_error("refused");
    }
};

// A root object with no parent, used as owner for test receivers and for formats built inside a
// test.
class Owner : public API::AbstractObject {
public:
    Owner() : API::AbstractObject(nullptr, "Owner") {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
};

class FrameTagRxTest : public ::testing::Test {
protected:
    // Initialize runs here so the receiver's setup, with its FilterSet call, is done before any
    // test body; the sequence-number fixture passes its type instead.
    explicit FrameTagRxTest(FrameTagType type = FrameTagType::TimeStamp) : fReceiver(new TestReceiver(fOwner, type)) {
        fReceiver->Initialize();
    }
    TestReceiver& Receiver() { return *fReceiver; }
    // The receive tag with its format and metrics kept; the calls so far are forgotten.
    FrameTagRx* TagWithValuesKept() {
        FrameTagRx* tag = Receiver().FrameTagGet();
        // Each first read asks the receiver once and keeps the object, so the change tests can see
        // which change drops which.
        tag->FormatGet();
        tag->MetricsGet();
        Receiver().calls.clear();
        return tag;
    }

    // Declared before fReceiver, so it is built first and destroyed after the receiver it owns.
    Owner fOwner;
    API::ChildObject<TestReceiver> fReceiver;
};

TEST_F(FrameTagRxTest, ReceiverStartsWithAnEmptyFilterAndMakesItsTagOnce) {
    EXPECT_EQ(Receiver().calls, std::vector<std::string>{"FilterSet \"\""});
    EXPECT_EQ(Receiver().FilterGet(), "");
    Receiver().calls.clear();

    FrameTagRx* tag = Receiver().FrameTagGet();
    // The tag is made on the first call and the same object is returned after.
    EXPECT_EQ(Receiver().FrameTagGet(), tag);
    EXPECT_EQ(tag->ParentGet(), &Receiver());
    EXPECT_EQ(tag->GetLoadspringTaggedRx(), &Receiver());
    EXPECT_EQ(tag->TypeGet(), FrameTagType::TimeStamp);
    EXPECT_TRUE(Receiver().calls.empty());  // the tag asks nothing until used

    // PositionGet asks the receiver each time; FormatStringGet asks once and keeps the format, so
    // the description that follows asks only for the position again.
    EXPECT_EQ(tag->PositionGet(), 8u);
    EXPECT_EQ(tag->FormatStringGet(), "TimeStamp-10Nanoseconds");
    EXPECT_EQ(tag->DescriptionGet(),
              "FrameTagRx: {\n  Position: 8\n  Type: TimeStamp\n"
              "  FrameTagFormat: {\n    Format: TimeStamp-10Nanoseconds\n    Type: TimeStamp\n  }\n}\n");
    EXPECT_EQ(Receiver().calls, (std::vector<std::string>{"GetTagPosition", "GetTagFormat", "GetTagPosition"}));

    // Released with the receiver.
    proxy::Proxy<FrameTagRx> watch(tag);
    // Resetting the handle releases the receiver, and the tag goes with it.
    fReceiver.Reset();
    EXPECT_EQ(watch.get(), nullptr);
}

// forwarded lists the receiver calls one change should make; the two flags say whether the kept
// format and metrics objects survive it.
struct ChangeCase {
    const char* name;
    std::function<void(FrameTagRx&)> change;
    std::vector<std::string> forwarded;
    bool formatKept;
    bool metricsKept;
};

class FrameTagRxChangeTest : public FrameTagRxTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameTagRxChangeTest, ChangeDropsTheObjectsItMayAlter) {
    const ChangeCase& c = GetParam();
    FrameTagRx* tag = TagWithValuesKept();
    const API::AbstractObject* format = tag->FormatGet();
    // The format is checked through LeakChecker by its address and the id taken now; the metrics
    // are checked through a proxy that reads null once released.
    const std::uint32_t formatId = format->ObjectIdGet();
    proxy::Proxy<API::FrameTagMetrics> metrics(tag->MetricsGet());

    c.change(*tag);
    EXPECT_EQ(Receiver().calls, c.forwarded);
    EXPECT_EQ(metrics.get() != nullptr, c.metricsKept);
    EXPECT_EQ(API::LeakChecker::Instance().IsAlive(format, formatId), c.formatKept);
    // What was dropped is read again.
    Receiver().calls.clear();
    tag->FormatGet();
    tag->MetricsGet();
    std::vector<std::string> reads;
    if (!c.formatKept) reads.push_back("GetTagFormat");
    if (!c.metricsKept) reads.push_back("GetTagMetrics");
    EXPECT_EQ(Receiver().calls, reads);
}

TEST_P(FrameTagRxChangeTest, RefusedChangeKeepsEveryObject) {
    const ChangeCase& c = GetParam();
    FrameTagRx* tag = TagWithValuesKept();
    API::FrameTagFormat* format = tag->FormatGet();
    proxy::Proxy<API::FrameTagMetrics> metrics(tag->MetricsGet());
    // From here every change throws inside the receiver; the objects must still be the kept ones
    // and nothing is read again, so drops happen only after the receiver accepted.
    Receiver().refuse = true;
    EXPECT_THROW(c.change(*tag), std::runtime_error);
    Receiver().calls.clear();
    EXPECT_EQ(tag->FormatGet(), format);
    EXPECT_EQ(tag->MetricsGet(), metrics.get());
    EXPECT_TRUE(Receiver().calls.empty());  // nothing read again
}

// Position changes drop nothing, metrics changes drop only the metrics, and format changes drop
// both; a metrics set with the tag's own object is still forwarded.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameTagRxChangeTest,
    ::testing::Values(
        ChangeCase{"PositionSet", [](FrameTagRx& t) { t.PositionSet(24); }, {"SetTagPosition 24"}, true, true},
        ChangeCase{
            "PositionDefaultSet", [](FrameTagRx& t) { t.PositionDefaultSet(); }, {"SetDefaultTagPosition"}, true, true},
        ChangeCase{"MetricsSetWithItsOwn",
                   [](FrameTagRx& t) { t.MetricsSet(*t.MetricsGet()); },
                   {"SetTagMetrics {8, 1}"},
                   true,
                   false},
        ChangeCase{
            "MetricsDefaultSet", [](FrameTagRx& t) { t.MetricsDefaultSet(); }, {"SetDefaultTagMetrics"}, true, false},
        // The current format's own text is still sent.
        ChangeCase{"FormatSetFromStringAnyCase",
                   [](FrameTagRx& t) { t.FormatSetFromString("timestamp-10NANOSECONDS"); },
                   {"SetTagFormat {0, 2}"},
                   false,
                   false},
        ChangeCase{"FormatSetOtherFormat",
                   [](FrameTagRx& t) {
                       // A format of the same type but another value, {TimeStamp, 1}, against the
                       // kept {TimeStamp, 2}; it and its owner go away when the lambda returns,
                       // after FormatSet.
                       Owner owner;
                       API::FrameTagFormat other(&owner, TagFormat{TagType::TimeStamp, 1});
                       t.FormatSet(other);
                   },
                   {"SetTagFormat {0, 1}"},
                   false,
                   false},
        ChangeCase{
            "FormatDefaultSet", [](FrameTagRx& t) { t.FormatDefaultSet(); }, {"SetDefaultTagFormat"}, false, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameTagRxTest, FormatSetForwardsOnlyAChangeOfTheSameTagType) {
    FrameTagRx* tag = TagWithValuesKept();
    API::FrameTagFormat* format = tag->FormatGet();
    Owner owner;

    // The kept object itself, or another holding the same format: nothing happens.
    tag->FormatSet(*format);
    API::FrameTagFormat same(&owner, TagFormat{TagType::TimeStamp, 2});
    tag->FormatSet(same);
    EXPECT_EQ(tag->FormatGet(), format);
    EXPECT_TRUE(Receiver().calls.empty());

    // A format of another tag type is refused by the tag before the receiver is asked.
    API::FrameTagFormat sequence(&owner, TagFormat{TagType::SequenceNumber, 1});
    try {
        tag->FormatSet(sequence);
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(e.getInfo(), "FrameTagFormat is for different Frame Tag Type");
    }
    try {
        // Text of the other type fails to parse: the error names the time-stamp parser used for
        // this tag's type.
        tag->FormatSetFromString("SequenceNumber-0_CRC");
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.getInfo(), "TimeStampFormat: SequenceNumber-0_CRC");
    }
    // Neither refusal touched the kept format or called the receiver.
    EXPECT_EQ(tag->FormatGet(), format);
    EXPECT_TRUE(Receiver().calls.empty());
}

class SequenceTagRxTest : public FrameTagRxTest {
protected:
    // The same fixture with a sequence-number receiver.
    SequenceTagRxTest() : FrameTagRxTest(FrameTagType::SequenceNumber) {}
};

TEST_F(SequenceTagRxTest, FormatTextsAreThoseOfTheTagsType) {
    FrameTagRx* tag = Receiver().FrameTagGet();
    // Parsing ignores case, so "sequencenumber-0" gives {SequenceNumber, 0}.
    EXPECT_EQ(tag->GetFormatFromString("sequencenumber-0"), (TagFormat{TagType::SequenceNumber, 0}));
    try {
        tag->FormatSetFromString("TimeStamp-10Nanoseconds");
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.getInfo(), "SequenceNumberFormat: TimeStamp-10Nanoseconds");
    }
    // The calls are not cleared in this test, so the setup's FilterSet stays first; the two
    // parsing calls add a single GetTagFormat.
    EXPECT_EQ(Receiver().calls, (std::vector<std::string>{"FilterSet \"\"", "GetTagFormat"}));
}

TEST_F(FrameTagRxTest, DefaultSetMakesTheTagAndResetsFormatMetricsPositionInOrder) {
    Receiver().calls.clear();
    // Makes the tag when there is none and resets format, metrics and position in that order.
    Receiver().FrameTagDefaultSet();
    ASSERT_NE(Receiver().FrameTagGet(), nullptr);
    EXPECT_EQ(Receiver().calls,
              (std::vector<std::string>{"SetDefaultTagFormat", "SetDefaultTagMetrics", "SetDefaultTagPosition"}));
}

// ---- FrameTagSet from a frame's tag on the sim -----------------------------------------------------------

using FrameTagSetTest = streamtest::FrameFixture;

TEST_F(FrameTagSetTest, OtherTypeIsRefusedBeforeAnythingElse) {
    API::Frame* frame = NewFrame();
    // Making the sequence tag sends its own command, which the journal clear below drops.
    API::FrameTagTx* sequence = frame->FrameTagSequenceGet();
    Owner owner;
    // Unlike the fixture's receiver, this one is never initialized, so it records no FilterSet and
    // calls starts empty.
    API::ChildObject<TestReceiver> receiver(new TestReceiver(owner, FrameTagType::TimeStamp));
    Sim().clearJournal();
    try {
        // The type check comes before any request to the sim or call to the receiver.
        receiver->FrameTagSet(*sequence);
        ADD_FAILURE() << "accepted";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(e.getInfo(), "FrameTag is of incorrect Type");
    }
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_TRUE(receiver->calls.empty());
    // No receive tag was made: the owner's tree shows the receiver alone.
    EXPECT_EQ(receiver->DescriptionGet(), "TestReceiver: {\n}\n");
}

TEST_F(FrameTagSetTest, CopiesFormatWhenItDiffersThenMetricsAndPosition) {
    API::Frame* frame = NewFrame();
    API::FrameTagTx* time = frame->FrameTagTimeGet();
    time->Enable(true);
    time->PositionSet(20);
    const std::string id = Id(*frame);
    Owner owner;
    API::ChildObject<TestReceiver> receiver(new TestReceiver(owner, FrameTagType::TimeStamp));
    // A time-stamp format that differs from the frame's TimeStamp-10Nanoseconds, {0, 2}, so the
    // copy must send it.
    receiver->format = TagFormat{TagType::TimeStamp, 1};
    Sim().clearJournal();

    // The receiver's format is read and compared first; only because it differs does SetTagFormat
    // follow, then metrics and position as read from the sim.
    receiver->FrameTagSet(*time);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Frame.GetTagFormat", {id, "INT32[0]"}),
                                                      Request("Frame.GetTagMetrics", {id, "INT32[0]"}),
                                                      Request("Frame.GetTagPosition", {id, "INT32[0]"})}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"GetTagFormat", "SetTagFormat {0, 2}", "SetTagMetrics {8, 1}",
                                                         "SetTagPosition 20"}));

    // Now the formats agree: only metrics and position go again, and the frame's
    // tag answers its format and metrics from the objects it kept.
    receiver->calls.clear();
    Sim().clearJournal();
    // SetTagFormat stored {0, 2} in the receiver, so this time the comparison finds the formats
    // equal.
    receiver->FrameTagSet(*time);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("Frame.GetTagPosition", {id, "INT32[0]"})});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"GetTagFormat", "SetTagMetrics {8, 1}", "SetTagPosition 20"}));
}

}  // namespace
