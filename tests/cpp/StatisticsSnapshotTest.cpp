// The table template of snapshot-only statistics on its own: what a row
// shows, how a missing counter raises under each rule, and what a released
// snapshot still does. The statistics classes built on it (IGMP, MLD, DHCP)
// are tested end to end in their areas' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "api/core/MetaData.h"
#include "api/core/PrivateExceptions.h"
#include "api/core/StatisticsSnapshot.h"

namespace {

enum class Id : std::int32_t { Sent = 3, Received = 7, Delay = 12 };

const API::StatisticsRow<Id> kIdRows[] = {
    {Id::Sent, "Tx"},
    {Id::Received, "Rx"},
    {Id::Delay, "Delay", API::TextForm::Duration},
};
const API::StatisticsRow<const char*> kNameRows[] = {{"Tx", "Tx"}, {"Reply.Timestamp.Last", "Reply.Last"}};

std::string Shown(const API::MetaData& object, const std::string& attribute) {
    return object.GetAttributeGetters().at(attribute)();
}

TEST(StatisticsSnapshot, RowsShowTheirCountersAsTheLastReplyHoldsThem) {
    API::MetaData object(nullptr, "Info");
    API::StatisticsSnapshot<Id, API::MissingCounter::NotFound> snapshot("Info", kIdRows);
    snapshot.Register(object);
    snapshot.Replace(100, {{Id::Sent, 5}, {Id::Received, 6}, {Id::Delay, 1500000}});
    snapshot.Replace(200, {{Id::Sent, 9}, {Id::Delay, 2000000000}});

    EXPECT_EQ(snapshot.Timestamp(), 200);
    EXPECT_EQ(Shown(object, "Refresh timestamp"), "200");
    EXPECT_EQ(Shown(object, "Tx"), "9");
    EXPECT_EQ(Shown(object, "Delay"), API::Detail::AttributeText(API::TextForm::Duration, 2000000000));
    // The newer reply lacks Received: it is gone, not kept from the older one.
    EXPECT_EQ(object.GetAttributeGetters().size(), 4u);
    try {
        snapshot.Count(Id::Received);
        FAIL() << "a counter the last reply lacks was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Key not found in stats: 7");
    }
}

TEST(StatisticsSnapshot, NamedCountersRaiseUnavailableAndAReleasedSnapshotRefusesReads) {
    API::MetaData object(nullptr, "Info");
    API::StatisticsSnapshot<const char*> snapshot("DHCPv6SessionInfo", kNameRows);
    snapshot.Register(object);
    snapshot.Replace(50, {{"Tx", 2}});
    EXPECT_EQ(snapshot.Count("Tx"), 2);
    EXPECT_EQ(Shown(object, "Tx"), "2");
    EXPECT_THROW(snapshot.Count("Reply.Timestamp.Last"), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(Shown(object, "Reply.Last"), API::PrivateExceptions::CounterUnavailable);

    snapshot.Release();
    snapshot.Replace(60, {{"Tx", 3}});  // a reply after the release is dropped
    EXPECT_EQ(snapshot.Timestamp(), 0);
    try {
        snapshot.Count("Tx");
        FAIL() << "a released snapshot was read";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DHCPv6SessionInfo used after it was finalized");
    }
}

}  // namespace
