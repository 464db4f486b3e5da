// The field modifiers of a frame: adding the incremental one (seven
// exchanges, values the server's) and the random one (five), their setters
// (offset, length and step kept as sent, the range read back),
// the server's refusals, the frame's one slot, destroying only the held
// modifier, release with the frame, and an add whose read-back fails.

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
#include "api/stream/FrameFieldModifierIncremental.h"
#include "api/stream/FrameFieldModifierRandom.h"
#include "rpc/Pack.h"
#include "sim/stream/FrameModifierArea.h"
#include "types/ServerErrors.h"

namespace {

using namespace streamtest;
using loadspring::sim::FrameModifierArea;
using Fault = SimServer::Fault;
using Modifier = API::FrameFieldModifierIncremental;

// These are the six reads the incremental add performs after the add command, in the order the
// journal must show them. Their order matches Values and the server's record fields.
const char* const kReadBack[] = {
    "FrameModifier.GetFieldModifierOffset",       "FrameModifier.GetFieldModifierLength",
    "FrameModifier.GetFieldModifierInitialValue", "FrameModifier.GetFieldModifierMinimumValue",
    "FrameModifier.GetFieldModifierMaximumValue", "FrameModifier.GetFieldModifierValueStep"};
// A MaximumSet or MinimumSet on the incremental modifier can move the other values on the server,
// so these three reads follow it.
const char* const kValueReads[] = {"FrameModifier.GetFieldModifierInitialValue",
                                   "FrameModifier.GetFieldModifierMinimumValue",
                                   "FrameModifier.GetFieldModifierMaximumValue"};

// FrameFixture supplies NewFrame, fStream, fPort and Sim; this fixture adds a frame holding one
// incremental modifier.
class FrameFieldModifierTest : public FrameFixture {
protected:
    // The modifier's id is taken before the journal is cleared, because ModifierId reads it from
    // the journal. Each test's Calls then shows only its own requests.
    Modifier* NewModifier() {
        fFrame = NewFrame();
        Modifier* modifier = fFrame->ModifierFieldIncrementalAdd();
        fModifierId = ModifierId();
        Sim().clearJournal();
        return modifier;
    }
    // The remote id of the modifier added last, as the journal shows it (the reply to the add command).
    std::string ModifierId() {
        // The offset read carries only the modifier's id, printed in brackets, so dropping the
        // first and last characters leaves the id: "[X]" gives "X". `back()` takes the latest such
        // read, that of the last add.
        const std::string args = Sim().requests("FrameModifier.GetFieldModifierOffset").back().args.toString();
        return args.substr(1, args.size() - 2);
    }
    // This is the server's record of the modifier added last.
    FrameModifierArea::FieldModifier OnServer() { return SimAreas().frameModifiers.fieldModifiers().back(); }
    static std::vector<std::int64_t> Values(const Modifier& m) {
        return {m.OffsetGet(), m.LengthGet(), m.InitialValueGet(), m.MinimumGet(), m.MaximumGet(), m.StepGet()};
    }

    API::Frame* fFrame = nullptr;
    std::string fModifierId;  // of the modifier NewModifier added last
};

// The add is one request with the frame's id, then six reads with the new modifier's id. The
// defaults 56, 2, 0, 0, 65535 and 1 are the values the server returns. The untyped getter, the
// typed one and the incremental list all give the same pointer.
TEST_F(FrameFieldModifierTest, AddSendsTheAddThenReadsTheSixValuesInOrder) {
    API::Frame* frame = NewFrame();
    Modifier* modifier = frame->ModifierFieldIncrementalAdd();

    const std::string id = ModifierId();
    std::vector<std::string> expected{Request("FrameModifier.AddIncrementalFieldModifier", {Id(*frame)})};
    for (const char* read : kReadBack) expected.push_back(Request(read, {id}));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(Values(*modifier), (std::vector<std::int64_t>{56, 2, 0, 0, 65535, 1}));
    EXPECT_EQ(modifier->FrameGet(), frame);
    EXPECT_EQ(modifier->ParentGet(), frame);
    EXPECT_EQ(frame->ModifierFieldGet(), modifier);
    EXPECT_EQ(frame->ModifierFieldGet<Modifier>(), modifier);
    EXPECT_EQ(frame->ModifierFieldIncrementalGet(), std::vector<Modifier*>{modifier});

    // The description is built from the cached values: the journal stays empty.
    Sim().clearJournal();
    const std::string description = modifier->DescriptionGet();
    for (const char* line :
         {"Offset: 56", "Length: 2", "Initial value: 0", "Minimum value: 0", "Maximum value: 65535", "Step: 1"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << " in " << description;
    }
    EXPECT_TRUE(Sim().journal().empty());
}

// Offset, length and step each send one request and keep the sent value without reading it back.
// Offset and length travel as INT32, step as INT64.
TEST_F(FrameFieldModifierTest, SettersSendTheValueAndKeepItOrReadTheRangeBack) {
    Modifier* m = NewModifier();
    const std::string& id = fModifierId;
    const std::int64_t big = std::int64_t(1) << 40;

    m->OffsetSet(14);
    m->LengthSet(7);
    m->StepSet(-3);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("FrameModifier.SetFieldModifierOffset", {id, "INT32[14]"}),
                                        Request("FrameModifier.SetFieldModifierLength", {id, "INT32[7]"}),
                                        Request("FrameModifier.SetFieldModifierValueStep", {id, "INT64[-3]"})}));

    // A new maximum below the initial value: the server moves it, the client reads it back.
    m->InitialValueSet(big);
    // Clearing here leaves only MaximumSet's traffic in the journal. Trace: the initial value is
    // 2^40, the maximum is set to 1000 below it, and the server lowers the initial value to 1000,
    // so the reads give 14, 7, 1000, 0, 1000, -3.
    Sim().clearJournal();
    m->MaximumSet(1000);
    std::vector<std::string> expected{Request("FrameModifier.SetFieldModifierMaximumValue", {id, "INT64[1000]"})};
    for (const char* read : kValueReads) expected.push_back(Request(read, {id}));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(Values(*m), (std::vector<std::int64_t>{14, 7, 1000, 0, 1000, -3}));

    Sim().clearJournal();
    // -2^40 is -1099511627776, so the minimum travels as a full 64-bit value, not cut to 32 bits.
    m->MinimumSet(-big);
    EXPECT_EQ(Calls(Sim()).front(),
              Request("FrameModifier.SetFieldModifierMinimumValue", {id, "INT64[-1099511627776]"}));
    // -5 lies between the new minimum -2^40 and the maximum 1000, so it is kept as sent.
    m->InitialValueSet(-5);
    EXPECT_EQ(Values(*m), (std::vector<std::int64_t>{14, 7, -5, -big, 1000, -3}));
    // The server's record must match the client's cached values field for field.
    const FrameModifierArea::FieldModifier server = OnServer();
    EXPECT_EQ((std::vector<std::int64_t>{server.offset, server.length, server.initial, server.minimum, server.maximum,
                                         server.step}),
              Values(*m));
}

// A Refusal is a named setter call, given the port's MDL, and the one command that call must send.
struct Refusal {
    const char* name;
    std::function<void(Modifier&, int mdl)> set;
    const char* command;
};

class FrameFieldModifierRefusalTest : public FrameFieldModifierTest, public ::testing::WithParamInterface<Refusal> {};

// For each refused setter: exactly one request, the named command, and an InvalidConfig. Client
// and server both keep the defaults.
TEST_P(FrameFieldModifierRefusalTest, RefusedValueRaisesAndChangesNothing) {
    Modifier* m = NewModifier();
    const int mdl = static_cast<int>(fPort->MDLGet());
    // The journal is cleared after MDLGet, so any request it makes stays out of the count of one.
    Sim().clearJournal();
    EXPECT_THROW(GetParam().set(*m, mdl), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()).size(), 1u);
    EXPECT_EQ(Sim().requests(GetParam().command).size(), 1u);
    EXPECT_EQ(Values(*m), (std::vector<std::int64_t>{56, 2, 0, 0, 65535, 1}));
    const FrameModifierArea::FieldModifier server = OnServer();
    EXPECT_EQ((std::vector<std::int64_t>{server.offset, server.length, server.initial, server.minimum, server.maximum,
                                         server.step}),
              Values(*m));
}

// Against the defaults (minimum 0, maximum 65535), these cases are refused: an offset below 0 or
// at the MDL, length 0 or 8, step 0, a minimum equal to the maximum, and a maximum equal to the
// minimum.
const Refusal kRefusals[] = {
    {"NegativeOffset", [](Modifier& m, int) { m.OffsetSet(-1); }, "FrameModifier.SetFieldModifierOffset"},
    {"OffsetAtMDL", [](Modifier& m, int mdl) { m.OffsetSet(mdl); }, "FrameModifier.SetFieldModifierOffset"},
    {"LengthZero", [](Modifier& m, int) { m.LengthSet(0); }, "FrameModifier.SetFieldModifierLength"},
    {"LengthEight", [](Modifier& m, int) { m.LengthSet(8); }, "FrameModifier.SetFieldModifierLength"},
    {"StepZero", [](Modifier& m, int) { m.StepSet(0); }, "FrameModifier.SetFieldModifierValueStep"},
    {"MinimumAtMaximum", [](Modifier& m, int) { m.MinimumSet(65535); }, "FrameModifier.SetFieldModifierMinimumValue"},
    {"MaximumAtMinimum", [](Modifier& m, int) { m.MaximumSet(0); }, "FrameModifier.SetFieldModifierMaximumValue"},
};

// Each instance is named by its case's name field.
INSTANTIATE_TEST_SUITE_P(Values, FrameFieldModifierRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// MDL minus 1 is accepted and stored on both sides, so the MDL bound in OffsetAtMDL is exclusive.
TEST_F(FrameFieldModifierTest, LastOffsetBelowTheMDLIsAccepted) {
    Modifier* m = NewModifier();
    const int mdl = static_cast<int>(fPort->MDLGet());
    m->OffsetSet(mdl - 1);
    EXPECT_EQ(m->OffsetGet(), mdl - 1);
    EXPECT_EQ(OnServer().offset, mdl - 1);
}

TEST_F(FrameFieldModifierTest, FrameHoldsOneFieldModifierAndDestroysOnlyTheHeldOne) {
    Modifier* held = NewModifier();
    const std::string heldId = fModifierId;
    API::Frame* other = NewFrame();
    Modifier* foreign = other->ModifierFieldIncrementalAdd();
    // The proxy shows when the held modifier's object goes away: watch.get() becomes null once it
    // is destroyed.
    proxy::Proxy<Modifier> watch(held);
    Sim().clearJournal();

    // A second add on a full slot raises UnsupportedConfig with this message and type chain, and
    // sends no request (the empty journal below covers it).
    try {
        fFrame->ModifierFieldIncrementalAdd();
        FAIL() << "a second field modifier was added";
    } catch (const Morvanta::Communication::UnsupportedConfig& e) {
        EXPECT_EQ(e.getMessage(), "Multiple Frame Field Modifiers");
        EXPECT_EQ(e.getTypeNames(), (std::vector<std::string>{"DomainError", "ConfigError", "UnsupportedConfig"}));
    }
    // Another frame's modifier is not this frame's: nothing goes.
    fFrame->ModifierFieldIncrementalDestroy(*foreign);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(fFrame->ModifierFieldGet(), held);
    EXPECT_EQ(other->ModifierFieldGet(), foreign);

    // The client clears its pointer and slot at once. The DestroyFieldModifier request is awaited
    // with waitFor because it can reach the server after the call returns. Afterwards the server
    // holds only the other frame's modifier.
    fFrame->ModifierFieldIncrementalDestroy(*held);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(fFrame->ModifierFieldGet(), nullptr);
    EXPECT_TRUE(fFrame->ModifierFieldIncrementalGet().empty());
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("FrameModifier.DestroyFieldModifier", {heldId})});
    EXPECT_EQ(SimAreas().frameModifiers.fieldModifiers().size(), 1u);

    // Once the slot is empty, a new add succeeds.
    EXPECT_NE(fFrame->ModifierFieldIncrementalAdd(), nullptr);
}

// FrameDestroy sends Frame.Destroy first, then the modifier's own destroy. The server ends with no
// modifier.
TEST_F(FrameFieldModifierTest, ReleasingTheFrameDestroysTheFrameThenItsModifier) {
    NewModifier();
    const std::string modifierId = fModifierId;
    const std::string frameId = Id(*fFrame);
    Sim().clearJournal();

    fStream->FrameDestroy(*fFrame);

    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Frame.Destroy", {frameId}),
                                                      Request("FrameModifier.DestroyFieldModifier", {modifierId})}));
    EXPECT_TRUE(SimAreas().frameModifiers.fieldModifiers().empty());
}

TEST_F(FrameFieldModifierTest, ServerModifiersGoWithTheirFrame) {
    NewModifier();
    // The modifier's own destroy fails: the frame's took it along already.
    Sim().inject("FrameModifier.DestroyFieldModifier",
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    // FrameDestroy runs outside EXPECT_THROW, so the refused modifier destroy must not surface
    // from it. The server's list is still empty.
    fStream->FrameDestroy(*fFrame);
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    EXPECT_TRUE(SimAreas().frameModifiers.fieldModifiers().empty());
}

// The fault hits the fifth read (maximum). The requests are the add, the reads of offset, length,
// initial and minimum, the failing maximum read, then a destroy whose argument equals the offset
// read's, the new modifier's id.
TEST_F(FrameFieldModifierTest, FailingReadBackDestroysTheNewServerModifierBeforeRaising) {
    API::Frame* frame = NewFrame();
    Sim().inject("FrameModifier.GetFieldModifierMaximumValue",
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(frame->ModifierFieldIncrementalAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(frame->ModifierFieldGet(), nullptr);
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    const std::string args = Sim().requests("FrameModifier.GetFieldModifierOffset").front().args.toString();
    EXPECT_EQ(Calls(Sim()).back(), "FrameModifier.DestroyFieldModifier " + args);
    EXPECT_EQ(Calls(Sim()).size(), 7u);  // add, five reads, destroy
    EXPECT_TRUE(SimAreas().frameModifiers.fieldModifiers().empty());
}

// hideCommand withholds the add command from the server, and the client raises UnsupportedFeature
// before sending anything.
TEST_F(FrameFieldModifierTest, ServerWithoutFieldModifiersIsNotAsked) {
    Sim().hideCommand("FrameModifier.AddIncrementalFieldModifier");
    API::Frame* frame = NewFrame();
    try {
        frame->ModifierFieldIncrementalAdd();
        FAIL() << "no error";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(std::string(e.what()), "Feature not supported by Loadspring server: Frame Field Modifiers");
    }
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(frame->ModifierFieldGet(), nullptr);
}

// ---- random ------------------------------------------------------------------------------------------------

using Random = API::FrameFieldModifierRandom;

// The random add reads four values, with no initial value or step. MaximumSet is followed by reads
// of both bounds, while LengthSet reads nothing back. A minimum equal to the maximum (2^33) is
// refused and the minimum stays 0. The description has no Step line.
TEST_F(FrameFieldModifierTest, RandomModifierReadsFourValuesAndBothBoundsAfterEitherSet) {
    API::Frame* frame = NewFrame();
    Random* m = frame->ModifierFieldRandomAdd();
    const std::string id = ModifierId();
    std::vector<std::string> expected{Request("FrameModifier.AddRandomFieldModifier", {Id(*frame)})};
    for (const char* read :
         {"FrameModifier.GetFieldModifierOffset", "FrameModifier.GetFieldModifierLength",
          "FrameModifier.GetFieldModifierMinimumValue", "FrameModifier.GetFieldModifierMaximumValue"})
        expected.push_back(Request(read, {id}));
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ((std::vector<std::int64_t>{m->OffsetGet(), m->LengthGet(), m->MinimumGet(), m->MaximumGet()}),
              (std::vector<std::int64_t>{56, 2, 0, 65535}));
    EXPECT_TRUE(OnServer().random);
    EXPECT_EQ(frame->ModifierFieldRandomGet(), std::vector<Random*>{m});
    EXPECT_TRUE(frame->ModifierFieldIncrementalGet().empty());
    EXPECT_EQ(frame->ModifierFieldGet<Modifier>(), nullptr);

    Sim().clearJournal();
    m->MaximumSet(std::int64_t(1) << 33);
    m->LengthSet(5);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("FrameModifier.SetFieldModifierMaximumValue", {id, "INT64[8589934592]"}),
                                Request("FrameModifier.GetFieldModifierMinimumValue", {id}),
                                Request("FrameModifier.GetFieldModifierMaximumValue", {id}),
                                Request("FrameModifier.SetFieldModifierLength", {id, "INT32[5]"})}));
    EXPECT_EQ(m->MaximumGet(), std::int64_t(1) << 33);
    EXPECT_EQ(m->LengthGet(), 5);
    EXPECT_THROW(m->MinimumSet(std::int64_t(1) << 33), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(m->MinimumGet(), 0);

    const std::string description = m->DescriptionGet();
    for (const char* line : {"Offset: 56", "Length: 5", "Minimum value: 0", "Maximum value: 8589934592"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << " in " << description;
    }
    EXPECT_EQ(description.find("Step"), std::string::npos) << description;
}

// A random modifier fills the same single slot, so either kind of add is refused while it is held.
// Destroying another frame's modifier sends nothing.
TEST_F(FrameFieldModifierTest, EitherKindFillsTheOneSlotAndOnlyTheHeldRandomModifierIsDestroyed) {
    API::Frame* frame = NewFrame();
    Random* held = frame->ModifierFieldRandomAdd();
    EXPECT_THROW(frame->ModifierFieldIncrementalAdd(), Morvanta::Communication::UnsupportedConfig);
    EXPECT_THROW(frame->ModifierFieldRandomAdd(), Morvanta::Communication::UnsupportedConfig);
    Random* foreign = NewFrame()->ModifierFieldRandomAdd();
    Sim().clearJournal();

    frame->ModifierFieldRandomDestroy(*foreign);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(frame->ModifierFieldGet(), held);

    frame->ModifierFieldRandomDestroy(*held);
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    EXPECT_EQ(frame->ModifierFieldGet(), nullptr);
    EXPECT_NE(frame->ModifierFieldIncrementalAdd(), nullptr);
}

// The fault hits the second read (length), so the requests are the add, the offset read, the
// failing length read and the destroy, which makes four.
TEST_F(FrameFieldModifierTest, RandomModifierWhoseReadBackFailsIsDestroyedBeforeRaising) {
    API::Frame* frame = NewFrame();
    Sim().inject("FrameModifier.GetFieldModifierLength",
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(frame->ModifierFieldRandomAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(frame->ModifierFieldRandomGet().empty());
    ASSERT_TRUE(Sim().waitFor("FrameModifier.DestroyFieldModifier", 1, 5s));
    EXPECT_EQ(Calls(Sim()).size(), 4u);  // add, two reads, destroy
    EXPECT_TRUE(SimAreas().frameModifiers.fieldModifiers().empty());
}

// The client refuses without sending any request, as with the incremental add.
TEST_F(FrameFieldModifierTest, ServerWithoutRandomFieldModifiersIsNotAsked) {
    Sim().hideCommand("FrameModifier.AddRandomFieldModifier");
    API::Frame* frame = NewFrame();
    EXPECT_THROW(frame->ModifierFieldRandomAdd(), API::UnsupportedFeature);
    EXPECT_TRUE(Sim().journal().empty());
}

// ---- faults ------------------------------------------------------------------------------------------------

using namespace areatest;

// This follows the layout the setup lambda builds: the first stream, its first frame, and that
// frame's one incremental modifier.
Modifier& FirstModifier(API::LoadspringPort& p) {
    return *p.TxStreamGet().front()->FrameGet().front()->ModifierFieldIncrementalGet().front();
}

// AreaFaultCases and AreaFaultTest come from AreaFaultTable.h. Each entry names a call on the
// modifier that the setup built and the command that call sends.
INSTANTIATE_TEST_SUITE_P(FrameFieldModifierIncremental, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd()->ModifierFieldIncrementalAdd(); },
                             {
                                 {"OffsetSet", "FrameModifier.SetFieldModifierOffset",
                                  [](API::LoadspringPort& p) { FirstModifier(p).OffsetSet(1); }},
                                 {"LengthSet", "FrameModifier.SetFieldModifierLength",
                                  [](API::LoadspringPort& p) { FirstModifier(p).LengthSet(1); }},
                                 {"InitialValueSet", "FrameModifier.SetFieldModifierInitialValue",
                                  [](API::LoadspringPort& p) { FirstModifier(p).InitialValueSet(1); }},
                                 {"MinimumSet", "FrameModifier.SetFieldModifierMinimumValue",
                                  [](API::LoadspringPort& p) { FirstModifier(p).MinimumSet(1); }},
                                 {"MaximumSet", "FrameModifier.SetFieldModifierMaximumValue",
                                  [](API::LoadspringPort& p) { FirstModifier(p).MaximumSet(1); }},
                                 {"StepSet", "FrameModifier.SetFieldModifierValueStep",
                                  [](API::LoadspringPort& p) { FirstModifier(p).StepSet(1); }},
                             })),
                         AreaFaultName);

// This is the random counterpart of FirstModifier, over the same stream and frame layout.
Random& FirstRandom(API::LoadspringPort& p) {
    return *p.TxStreamGet().front()->FrameGet().front()->ModifierFieldRandomGet().front();
}

// The random modifier has four setters, with no initial value or step.
INSTANTIATE_TEST_SUITE_P(FrameFieldModifierRandom, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd()->ModifierFieldRandomAdd(); },
                             {
                                 {"OffsetSet", "FrameModifier.SetFieldModifierOffset",
                                  [](API::LoadspringPort& p) { FirstRandom(p).OffsetSet(1); }},
                                 {"LengthSet", "FrameModifier.SetFieldModifierLength",
                                  [](API::LoadspringPort& p) { FirstRandom(p).LengthSet(1); }},
                                 {"MinimumSet", "FrameModifier.SetFieldModifierMinimumValue",
                                  [](API::LoadspringPort& p) { FirstRandom(p).MinimumSet(1); }},
                                 {"MaximumSet", "FrameModifier.SetFieldModifierMaximumValue",
                                  [](API::LoadspringPort& p) { FirstRandom(p).MaximumSet(1); }},
                             })),
                         AreaFaultName);

// The setup stops at the frame, so the add itself is the call under test, one case for each kind.
INSTANTIATE_TEST_SUITE_P(
    FrameFieldModifierAdd, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](API::LoadspringPort& p) { p.TxStreamAdd()->FrameAdd(); },
        {{"ModifierFieldIncrementalAdd", "FrameModifier.AddIncrementalFieldModifier",
          [](API::LoadspringPort& p) { p.TxStreamGet().front()->FrameGet().front()->ModifierFieldIncrementalAdd(); }},
         {"ModifierFieldRandomAdd", "FrameModifier.AddRandomFieldModifier",
          [](API::LoadspringPort& p) { p.TxStreamGet().front()->FrameGet().front()->ModifierFieldRandomAdd(); }}})),
    AreaFaultName);

}  // namespace
