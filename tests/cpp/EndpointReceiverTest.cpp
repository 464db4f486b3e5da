// The receive objects of an endpoint device (basic trigger, basic latency
// receiver, latency distribution receiver) against the simulated meeting
// server: creation and release, the receive filter settings they share,
// their results, tags and range.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "EndpointTestSupport.h"
#include "api/core/PrivateExceptions.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/endpoint/TriggerBasicMobile.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "rpc/Pack.h"
#include "types/ServerErrors.h"

namespace {

using namespace endpointtest;
using Fault = SimServer::Fault;
using Morvanta::RPC::Pack;

// These helpers build the text the journal shows for packed arguments; for example, Int32(70000)
// gives "INT32[70000]", and Text wraps the string in quotes.
std::string Int64(long long value) { return "INT64[" + std::to_string(value) + "]"; }
std::string Int32(int value) { return "INT32[" + std::to_string(value) + "]"; }
std::string Text(const std::string& text) { return "STRING[\"" + text + "\"]"; }
// Answer makes a fault that scripts a reply carrying value; the tests use it to feed getters
// chosen replies.
Fault Answer(Morvanta::RPC::RecursiveAttribute value) { return Fault::resultCode(100, std::move(value)); }
// Refusal scripts an error reply whose names end in InvalidConfig, with the message "refused"; the
// tests expect API::PrivateExceptions::InvalidConfig or InvalidConfig on the client.
Fault Refusal() { return Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"); }

// One receiver of any of the three kinds, seen through what they share.
struct Receiver {
    // id is the packed remote id as text; expected requests are built from it.
    std::string id;  // as the journal shows it
    std::function<void(const std::string&)> addressSet;
    std::function<std::string()> addressGet;
    std::function<void(int)> sourcePortSet;
    std::function<int()> sourcePortGet;
    std::function<void(int)> destinationPortSet;
    std::function<int()> destinationPortGet;
    std::function<void(long long)> durationSet;
    std::function<long long()> durationGet;
    std::function<void(const std::string&)> filterSet;
    std::function<std::string()> filterGet;
    std::function<std::size_t()> listed;  // how many of its kind the device lists
    std::function<void()> remove;
};

// Adapt is given the device's add, list and remove members for one kind. It creates the receiver
// at once, so the creation requests are sent when Adapt runs.
template <class T, T* (API::Roamlet::*Add)(), std::vector<T*> (API::Roamlet::*Get)() const,
          void (API::Roamlet::*Remove)(T&)>
Receiver Adapt(API::Roamlet& device) {
    T* r = (device.*Add)();
    Receiver a;
    // The id is read right after creation, so it matches the arguments of every later request for
    // this receiver.
    a.id = Pack(r->getRemoteId()).toString();
    a.addressSet = [r](const std::string& v) { r->FilterSourceAddressSet(v); };
    a.addressGet = [r] { return r->FilterSourceAddressGet(); };
    a.sourcePortSet = [r](int v) { r->FilterUdpSourcePortSet(v); };
    a.sourcePortGet = [r] { return r->FilterUdpSourcePortGet(); };
    a.destinationPortSet = [r](int v) { r->FilterUdpDestinationPortSet(v); };
    a.destinationPortGet = [r] { return r->FilterUdpDestinationPortGet(); };
    a.durationSet = [r](long long v) { r->DurationSet(v); };
    a.durationGet = [r] { return r->DurationGet(); };
    a.filterSet = [r](const std::string& v) { r->FilterSet(v); };
    a.filterGet = [r] { return r->FilterGet(); };
    // listed and remove capture the device by reference, so a Receiver must not outlive its
    // device.
    a.listed = [&device] { return (device.*Get)().size(); };
    a.remove = [&device, r] { (device.*Remove)(*r); };
    return a;
}

// family is the prefix of every command name of the kind; createCommands are the requests creation
// sends, in order.
struct Kind {
    const char* family;  // the command family, "Trigger" ...
    std::vector<const char*> createCommands;
    std::function<Receiver(API::Roamlet&)> add;
};

const std::vector<Kind>& Kinds() {
    // The table is a function-local static, built on first use and shared by all tests.
    static const std::vector<Kind> kinds = {
        {"Trigger",
         {"Trigger.CreateBasic"},
         Adapt<API::TriggerBasicMobile, &API::Roamlet::RxTriggerBasicAdd, &API::Roamlet::RxTriggerBasicGet,
               &API::Roamlet::RxTriggerBasicRemove>},
        {"Latency.Basic",
         {"Latency.Basic.Create"},
         Adapt<API::LatencyBasicMobile, &API::Roamlet::RxLatencyBasicAdd, &API::Roamlet::RxLatencyBasicGet,
               &API::Roamlet::RxLatencyBasicRemove>},
        {"Latency.Tracker",
         {"Latency.Tracker.Create", "Latency.Tracker.GetRange"},
         Adapt<API::LatencyDistributionMobile, &API::Roamlet::RxLatencyDistributionAdd,
               &API::Roamlet::RxLatencyDistributionGet, &API::Roamlet::RxLatencyDistributionRemove>},
    };
    return kinds;
}

class EndpointReceiverTest : public EndpointFixture {
protected:
    // A new receiver of the kind on the first default device; its creation is forgotten.
    Receiver Add(const Kind& kind) {
        // The journal is cleared after creation, so later checks see only the requests the test's
        // own calls send.
        Receiver r = kind.add(*Device());
        Sim().clearJournal();
        return r;
    }
    // For example, Cmd(Latency.Basic kind, "Destroy") gives "Latency.Basic.Destroy".
    static std::string Cmd(const Kind& kind, const std::string& name) { return std::string(kind.family) + "." + name; }
};

// ---- creation and release ------------------------------------------------------------------------

TEST_F(EndpointReceiverTest, EachKindIsCreatedOnTheDeviceWithoutFilterOrClearAndDestroyedOnRemoval) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.family);
        API::Roamlet* device = Device();
        Receiver r = kind.add(*device);
        std::vector<std::string> expected;
        // The create request carries the device's id; the tracker's GetRange that follows carries
        // the new receiver's id.
        expected.push_back(Request(kind.createCommands[0], {IdText(*device)}));
        if (kind.createCommands.size() > 1) expected.push_back(Request(kind.createCommands[1], {r.id}));
        EXPECT_EQ(Calls(Sim()), expected);
        EXPECT_EQ(r.listed(), 1u);

        Sim().clearJournal();
        r.remove();
        // The test waits up to 5 s for the Destroy request before checking the journal, so the
        // check does not depend on when the request is sent.
        ASSERT_TRUE(Sim().waitFor(Cmd(kind, "Destroy"), 1, 5s));
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(Cmd(kind, "Destroy"), {r.id})}));
        EXPECT_EQ(r.listed(), 0u);
        Sim().clearJournal();
    }
}

TEST_F(EndpointReceiverTest, AFailingCreateAddsNothingAndDestroysNothing) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.family);
        API::Roamlet* device = Device();
        // Only the next create request of this kind is refused, so the other kinds and later
        // creations are not affected.
        Sim().inject(kind.createCommands[0], Refusal(), 1);
        EXPECT_THROW(kind.add(*device), API::PrivateExceptions::InvalidConfig);
        // Only the refused create was sent; nothing is destroyed because nothing was created.
        EXPECT_EQ(Commands(), (std::vector<std::string>{kind.createCommands[0]}));
        // All three lists are summed, so no kind may keep a receiver from the failed create.
        EXPECT_EQ(device->RxTriggerBasicGet().size() + device->RxLatencyBasicGet().size() +
                      device->RxLatencyDistributionGet().size(),
                  0u);
    }
}

TEST_F(EndpointReceiverTest, ATrackerWhoseRangeCannotBeReadIsDestroyedBeforeTheErrorLeaves) {
    API::Roamlet* device = Device();
    // Here creation succeeds and only the range read is refused, so a remote receiver exists when
    // the error arrives.
    Sim().inject("Latency.Tracker.GetRange", Refusal(), 1);
    EXPECT_THROW(device->RxLatencyDistributionAdd(), API::PrivateExceptions::InvalidConfig);
    ASSERT_TRUE(Sim().waitFor("Latency.Tracker.Destroy", 1, 5s));
    const std::vector<SimServer::Request> created = Sim().requests("Latency.Tracker.GetRange");
    ASSERT_EQ(created.size(), 1u);
    // The Destroy request's arguments must equal GetRange's, meaning the receiver that was created
    // is the one destroyed.
    EXPECT_EQ(Sim().requests("Latency.Tracker.Destroy").front().args.toString(), created.front().args.toString());
    EXPECT_TRUE(device->RxLatencyDistributionGet().empty());
}

TEST_F(EndpointReceiverTest, ReleasingTheDeviceReleasesItsReceivers) {
    API::Roamlet* device = Device();
    for (const Kind& kind : Kinds()) kind.add(*device);
    Sim().clearJournal();
    // Destroying the device is expected to send one Destroy for each of its receivers as well as
    // MobileDevice.Destroy.
    Meeting()->DeviceDestroy(*device);
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
    for (const Kind& kind : Kinds()) EXPECT_EQ(Count(Cmd(kind, "Destroy")), 1u) << kind.family;
}

// ---- the receive filter settings, the same for the three kinds ---------------------------------------

TEST_F(EndpointReceiverTest, SettersRefuseValuesBelowOneLocallyAndSendTheRest) {
    struct Case {
        const char* what;
        std::function<void(Receiver&)> set;
        const char* refused;  // the InvalidConfig message, or null when sent
        const char* command;  // when sent
        std::string argument;
    };
    // Values below 1 are refused locally, and the message is the refused value's text. Everything
    // else is sent as it is; 70000 goes out unchanged, and so does an empty address.
    const Case cases[] = {
        {"source port 0", [](Receiver& r) { r.sourcePortSet(0); }, "0", nullptr, ""},
        {"destination port -5", [](Receiver& r) { r.destinationPortSet(-5); }, "-5", nullptr, ""},
        {"duration 0", [](Receiver& r) { r.durationSet(0); }, "0", nullptr, ""},
        {"duration -1", [](Receiver& r) { r.durationSet(-1); }, "-1", nullptr, ""},
        {"destination port 70000", [](Receiver& r) { r.destinationPortSet(70000); }, nullptr,
         "SetFilterDestinationUdpPort", Int32(70000)},
        {"source port 1", [](Receiver& r) { r.sourcePortSet(1); }, nullptr, "SetFilterSourceUdpPort", Int32(1)},
        {"duration 1", [](Receiver& r) { r.durationSet(1); }, nullptr, "SetDuration", Int64(1)},
        {"address", [](Receiver& r) { r.addressSet("10.0.0.7"); }, nullptr, "SetFilterSourceAddress", Text("10.0.0.7")},
        {"empty address", [](Receiver& r) { r.addressSet(""); }, nullptr, "SetFilterSourceAddress", Text("")},
    };
    for (const Kind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.family) + ": " + c.what);
            // Each case gets a new receiver, so an earlier case's setting cannot affect what is
            // sent.
            Receiver r = Add(kind);
            if (c.refused != nullptr) {
                try {
                    c.set(r);
                    ADD_FAILURE() << "no error";
                } catch (const Morvanta::Communication::InvalidConfig& e) {
                    EXPECT_EQ(e.getMessage(), c.refused);
                }
                // An empty journal shows that a refused value sent no request.
                EXPECT_TRUE(Sim().journal().empty());
            } else {
                c.set(r);
                // A sent value makes exactly one request, carrying the receiver id and the value.
                EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(Cmd(kind, c.command), {r.id, c.argument})}));
            }
        }
    }
}

TEST_F(EndpointReceiverTest, GettersAskUntilTheyHoldAValidValue) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.family);
        Receiver r = Add(kind);
        // A new receiver's filter text asks for the three settings, in order.
        EXPECT_EQ(r.filterGet(), " ip src  && udp src 4096 && udp dst 4096");
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{Cmd(kind, "GetFilterSourceAddress"), Cmd(kind, "GetFilterSourceUdpPort"),
                                            Cmd(kind, "GetFilterDestinationUdpPort")}));
        // The ports are held now; the empty address is asked again.
        Sim().clearJournal();
        r.filterGet();
        // Only the address is asked again because its held value is empty, and that does not count
        // as valid; the two ports were kept.
        EXPECT_EQ(Commands(), (std::vector<std::string>{Cmd(kind, "GetFilterSourceAddress")}));

        // Replies below 1 are refused and not kept: the next call asks again.
        Sim().clearJournal();
        // A single 0 reply is scripted; the next GetDuration request gets the server's normal
        // answer.
        Sim().inject(Cmd(kind, "GetDuration"), Answer(Pack(0LL)), 1);
        try {
            r.durationGet();
            ADD_FAILURE() << "no error";
        } catch (const Morvanta::Communication::InvalidConfig& e) {
            EXPECT_EQ(e.getMessage(), "0");
        }
        // The second read asks the server and keeps the default duration, so the third read is
        // answered locally, making two GetDuration requests in all.
        EXPECT_EQ(r.durationGet(), EndpointArea::Defaults().at(0).scenarioDuration);
        EXPECT_EQ(r.durationGet(), EndpointArea::Defaults().at(0).scenarioDuration);
        EXPECT_EQ(Count(Cmd(kind, "GetDuration")), 2u);
    }
}

TEST_F(EndpointReceiverTest, PortRepliesBelowOneAreRefused) {
    for (const Kind& kind : Kinds()) {
        for (const char* getter : {"GetFilterSourceUdpPort", "GetFilterDestinationUdpPort"}) {
            SCOPED_TRACE(std::string(kind.family) + " " + getter);
            Receiver r = Add(kind);
            // A -1 reply to either port getter is refused, just as a duration reply below 1 is.
            Sim().inject(Cmd(kind, getter), Answer(Pack(-1)), 1);
            EXPECT_THROW(std::string(getter) == "GetFilterSourceUdpPort" ? r.sourcePortGet() : r.destinationPortGet(),
                         Morvanta::Communication::InvalidConfig);
        }
    }
}

TEST_F(EndpointReceiverTest, SetValuesAreAnsweredLocallyAndARefusedSetterChangesNothing) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.family);
        Receiver r = Add(kind);
        // Each setter sends its request, and the values it sets are then kept locally.
        r.addressSet("1.1.1.1");
        r.sourcePortSet(4096);
        r.destinationPortSet(5000);
        r.durationSet(7);
        Sim().clearJournal();
        EXPECT_EQ(r.filterGet(), " ip src 1.1.1.1 && udp src 4096 && udp dst 5000");
        EXPECT_EQ(r.durationGet(), 7);
        // FilterSet does not change the filter text built from the three settings, and it sends
        // nothing.
        r.filterSet("udp port 9");
        EXPECT_EQ(r.filterGet(), " ip src 1.1.1.1 && udp src 4096 && udp dst 5000");
        EXPECT_TRUE(Sim().journal().empty());

        // When the server refuses the new source port, the setter throws and the port kept locally
        // stays 4096.
        Sim().inject(Cmd(kind, "SetFilterSourceUdpPort"), Refusal(), 1);
        EXPECT_THROW(r.sourcePortSet(10), API::PrivateExceptions::InvalidConfig);
        EXPECT_EQ(r.sourcePortGet(), 4096);
    }
}

// The address setter sends the script's text as it is; the filter text, which
// scripts may hand on to a port's filter, carries the address as parsed, or
// nothing: a text that is no IPv4 address as a whole is refused there.
TEST_F(EndpointReceiverTest, TheFilterTextCarriesTheParsedSourceAddressOrRefusesIt) {
    struct Case {
        const char* what;
        bool set;  // set by the script, else answered by the server
        std::string address;
        const char* source;  // in the filter text; null: refused
    };
    // The expected results: leading whitespace, a sign, repeated dots and leading zeros are
    // accepted and normalised. Anything after the fourth number, a fifth number, a number above
    // 255, a negative number or fewer than four numbers is refused.
    const Case cases[] = {
        {"plain", true, "1.1.1.1", "1.1.1.1"},
        {"leading blank", true, " 1.1.1.1", "1.1.1.1"},
        {"sign", true, "+1.2.3.4", "1.2.3.4"},
        {"repeated dot", true, "1..2.3.4", "1.2.3.4"},
        {"leading line break", true, "\n10.0.0.1", "10.0.0.1"},
        {"leading zeros", true, "010.000.0.1", "10.0.0.1"},
        {"answered with a blank", false, " 10.0.0.2", "10.0.0.2"},
        {"filter words after it", true, "10.0.0.1 or ip", nullptr},
        {"trailing line break", true, "10.0.0.1\n", nullptr},
        {"trailing blank", true, "10.0.0.1 ", nullptr},
        {"five numbers", true, "1.2.3.4.5", nullptr},
        {"a number above 255", true, "256.1.1.1", nullptr},
        {"a negative number", true, "1.-2.3.4", nullptr},
        {"answered, a host name", false, "host1.example", nullptr},
        {"answered, three numbers", false, "1.2.3", nullptr},
    };
    for (const Kind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.family) + ": " + c.what);
            Receiver r = Add(kind);
            // Setting both ports first means the filter text asks only about the address, so the
            // journal holds just one request.
            r.sourcePortSet(4096);
            r.destinationPortSet(5000);
            Sim().clearJournal();
            if (c.set) {
                r.addressSet(c.address);
            } else {
                Sim().inject(Cmd(kind, "GetFilterSourceAddress"), Answer(Pack(c.address)), 1);
            }
            // sent is the single request expected: the set request when the script sets the
            // address, otherwise the get request that the filter text triggers.
            const std::string sent =
                c.set ? Request(Cmd(kind, "SetFilterSourceAddress"), {r.id, Pack(c.address).toString()})
                      : Request(Cmd(kind, "GetFilterSourceAddress"), {r.id});
            if (c.source != nullptr) {
                EXPECT_EQ(r.filterGet(), std::string(" ip src ") + c.source + " && udp src 4096 && udp dst 5000");
            } else {
                try {
                    r.filterGet();
                    ADD_FAILURE() << "no error";
                } catch (const API::PrivateExceptions::BadIPv4Address& e) {
                    // The message carries the raw text, not a parsed form.
                    EXPECT_EQ(e.getMessage(), "Bad IPv4 address: " + c.address);
                }
            }
            EXPECT_EQ(Calls(Sim()), std::vector<std::string>{sent});
            // The address kept is the one the setter sent or the server answered.
            EXPECT_EQ(r.addressGet(), c.address);
            // Each case removes its receiver, so receivers do not build up on the device across
            // cases.
            r.remove();
        }
    }
}

// ---- results --------------------------------------------------------------------------------------

// The basic trigger and the basic latency receiver: results made once, and a
// clear that empties them only once the server cleared.
template <class T, class Snapshot, class History>
void CheckKeptResultsAndClear(SimServer& sim, T& receiver, const std::string& family) {
    // ResultGet returns the same snapshot each time, and only the first call sends GetCounters.
    Snapshot* snapshot = receiver.ResultGet();
    EXPECT_EQ(receiver.ResultGet(), snapshot);
    EXPECT_EQ(sim.requests(family + ".GetCounters").size(), 1u);
    // The history is likewise made once, with a single GetHistoryCounters request.
    History* history = receiver.ResultHistoryGet();
    EXPECT_EQ(receiver.ResultHistoryGet(), history);
    EXPECT_EQ(sim.requests(family + ".GetHistoryCounters").size(), 1u);
    // The simulated clock is advanced before the refreshes so they give at least one history entry
    // and a nonzero timestamp, as the asserts below need.
    sim.clock().advance(2500000000LL);
    history->Refresh();
    snapshot->Refresh();
    const std::size_t kept = history->CumulativeGet().size();
    const long long refreshed = snapshot->RefreshTimestampGet();
    ASSERT_GT(kept, 0u);
    ASSERT_GT(refreshed, 0);

    // A refused clear leaves the local results as they were.
    sim.inject(family + ".ClearCounters", Refusal(), 1);
    EXPECT_THROW(receiver.ResultClear(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(history->CumulativeGet().size(), kept);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);

    // Only after the server accepts the clear are the cumulative and interval histories emptied
    // and the snapshot's timestamp set to 0.
    receiver.ResultClear();
    EXPECT_TRUE(history->CumulativeGet().empty());
    EXPECT_TRUE(history->IntervalGet().empty());
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
}

TEST_F(EndpointReceiverTest, TriggerResultsAreMadeOnceAndClearedAfterTheServer) {
    API::TriggerBasicMobile* trigger = Device()->RxTriggerBasicAdd();
    CheckKeptResultsAndClear<API::TriggerBasicMobile, API::TriggerBasicResultSnapshot, API::TriggerBasicResultHistory>(
        Sim(), *trigger, "Trigger");
}

TEST_F(EndpointReceiverTest, LatencyResultsAreMadeOnceAndClearedAfterTheServer) {
    API::LatencyBasicMobile* receiver = Device()->RxLatencyBasicAdd();
    CheckKeptResultsAndClear<API::LatencyBasicMobile, API::LatencyBasicResultSnapshot, API::LatencyBasicResultHistory>(
        Sim(), *receiver, "Latency.Basic");
}

TEST_F(EndpointReceiverTest, ClearingWithoutResultsMakesNone) {
    API::TriggerBasicMobile* trigger = Device()->RxTriggerBasicAdd();
    API::LatencyBasicMobile* latency = Device()->RxLatencyBasicAdd();
    Sim().clearJournal();
    trigger->ResultClear();
    latency->ResultClear();
    // The clear request is sent even when no result objects exist, and no result objects are made
    // for it.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Trigger.ClearCounters", "Latency.Basic.ClearCounters"}));
}

TEST_F(EndpointReceiverTest, ADistributionGivesANewSnapshotEachTimeAndResetsOnlyOnTheServer) {
    API::LatencyDistributionMobile* tracker = Device()->RxLatencyDistributionAdd();
    Sim().clearJournal();
    // Unlike the basic receivers, each ResultGet makes a new snapshot and sends its own
    // GetCounters.
    API::LatencyDistributionResultSnapshot* first = tracker->ResultGet();
    API::LatencyDistributionResultSnapshot* second = tracker->ResultGet();
    EXPECT_NE(first, second);
    EXPECT_EQ(Count("Latency.Tracker.GetCounters"), 2u);
    API::LatencyDistributionResultHistory* history = tracker->ResultHistoryGet();
    EXPECT_EQ(tracker->ResultHistoryGet(), history);
    EXPECT_EQ(Count("Latency.Tracker.GetHistoryCounters"), 1u);

    Sim().clock().advance(2500000000LL);
    history->Refresh();
    const std::size_t kept = history->CumulativeGet().size();
    Sim().clearJournal();
    // A distribution clear sends only Reset, and the local history keeps its entries.
    tracker->ResultClear();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Latency.Tracker.Reset"}));
    EXPECT_EQ(history->CumulativeGet().size(), kept);
}

TEST_F(EndpointReceiverTest, TheRangeIsKeptLocallyAndTheBucketsAreAskedEachTime) {
    API::LatencyDistributionMobile* tracker = Device()->RxLatencyDistributionAdd();
    Sim().clearJournal();
    // The static_assert checks at compile time that RangeGet returns a LatencyDistributionRange.
    static_assert(std::is_same<decltype(tracker->RangeGet()), API::LatencyDistributionRange>::value,
                  "RangeGet gives the range type");
    // The range read at creation is kept, so reading it sends no request.
    EXPECT_EQ(tracker->RangeGet(), API::LatencyDistributionRange(0, 1000000000));
    EXPECT_TRUE(Sim().journal().empty());

    // RangeSet sends the id and both bounds as 64-bit values, then keeps the new range.
    tracker->RangeSet(0, 5000000000LL);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Latency.Tracker.SetRange", {Pack(tracker->getRemoteId()).toString(),
                                                                             Int64(0), Int64(5000000000LL)})}));
    EXPECT_EQ(tracker->RangeGet(), API::LatencyDistributionRange(0, 5000000000LL));

    // A minimum above the maximum throws API::Exception, and the kept range stays unchanged.
    EXPECT_THROW(tracker->RangeSet(10, 5), API::Exception);
    EXPECT_EQ(tracker->RangeGet(), API::LatencyDistributionRange(0, 5000000000LL));
    EXPECT_EQ(tracker->RangeMinimumGet(), 0);
    EXPECT_EQ(tracker->RangeMaximumGet(), 5000000000LL);

    // The reply [minimum, maximum] as the device writes it: two one-element 64-bit arrays.
    using Tree = Morvanta::RPC::RecursiveAttribute;
    // Only the next GetRange reply is scripted, so the new tracker created below reads [-100, 400]
    // from it.
    Sim().inject("Latency.Tracker.GetRange",
                 Answer(Tree(std::vector<Tree>{Tree(std::vector<long long>{-100}), Tree(std::vector<long long>{400})})),
                 1);
    API::LatencyDistributionMobile* read = Device()->RxLatencyDistributionAdd();
    EXPECT_EQ(read->RangeGet(), API::LatencyDistributionRange(-100, 400));
    EXPECT_EQ(read->RangeMinimumGet(), -100);
    EXPECT_EQ(read->RangeMaximumGet(), 400);

    Sim().clearJournal();
    // Bucket width and count are not kept: each call sends its own request, as the journal below
    // shows.
    EXPECT_EQ(tracker->BucketWidthGet(), 5000000);
    EXPECT_EQ(tracker->BucketWidthGet(), 5000000);
    EXPECT_EQ(tracker->BucketCountGet(), 1000);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Latency.Tracker.GetBucketWidth", "Latency.Tracker.GetBucketWidth",
                                                    "Latency.Tracker.GetBucketCount"}));
}

// ---- tags -----------------------------------------------------------------------------------------

TEST_F(EndpointReceiverTest, EveryTagCallIsOneRequest) {
    API::Roamlet* device = Device();
    // Only the latency basic receiver and the tracker are used here, both through the TaggedRx
    // base.
    std::vector<std::pair<std::string, API::TaggedRx*>> receivers = {
        {"Latency.Basic", device->RxLatencyBasicAdd()}, {"Latency.Tracker", device->RxLatencyDistributionAdd()}};
    for (auto& entry : receivers) {
        SCOPED_TRACE(entry.first);
        API::TaggedRx* r = entry.second;
        Sim().clearJournal();
        // Repeated tag calls are not answered locally; each one sends a request, in call order.
        r->GetTagFormat();
        r->GetTagFormat();
        r->GetTagMetrics();
        r->SetTagPosition(12);
        // The position read back is the 12 just set; the read and the set are each a separate
        // request.
        EXPECT_EQ(r->GetTagPosition(), 12u);
        EXPECT_EQ(Commands(), (std::vector<std::string>{entry.first + ".GetTagFormat", entry.first + ".GetTagFormat",
                                                        entry.first + ".GetTagMetrics", entry.first + ".SetTagPosition",
                                                        entry.first + ".GetTagPosition"}));
    }
}

}  // namespace
