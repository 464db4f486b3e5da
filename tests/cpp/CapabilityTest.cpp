/*
 * Tests the mapping between capability types and names, the descriptions taken from the capability
 * table, and how capability entries and lists are read from RPC trees. Name lookups are checked
 * against chosen cases and against every row of capability_name_mapping in both directions. The
 * read tests show which malformed entry shapes are tolerated and which throw std::bad_cast:
 * missing arrays, empty arrays and extra elements are tolerated, while wrong element kinds throw.
 * Reading into a vector appends to it, while reading a whole CapabilityList replaces its content.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "ValueTypesTestSupport.h"
#include "types/Capability.h"

namespace {

using namespace ValueTypesTest;
using Morvanta::Communication::BaseCapability;
using Morvanta::Communication::Capability;
using Morvanta::Communication::CapabilityList;
using Morvanta::Communication::CapabilityToName;
using Morvanta::Communication::CapabilityType;
using Morvanta::Communication::NameToCapability;

// Casts plain numbers into CapabilityType, including numbers with no enumerator such as -1 or 999,
// so the tables can list raw codes.
CapabilityType Type(int number) { return static_cast<CapabilityType>(number); }

TEST(Capability, TypeToName) {
    // Code 0 maps to "Unknown", while codes outside the table (5, 105, -1, 200) give the
    // differently spelled "UNKNOWN".
    const std::pair<int, const char*> cases[] = {
        {0, "Unknown"},
        {1, "IPv4"},
        {3, "Vlan.Stacking"},
        {103, "Combine.L4Checksum.TxTimestamp"},
        {104, "Rx.Latency.Distribution.OverTime"},
        {124, "Tcp.L4S"},
        {160, "Scenario.LiveResultUpdates"},
        {5, "UNKNOWN"},
        {105, "UNKNOWN"},
        {-1, "UNKNOWN"},
        {200, "UNKNOWN"},
    };
    for (const auto& c : cases) EXPECT_EQ(CapabilityToName(Type(c.first)), c.second) << c.first;
}

TEST(Capability, NameToType) {
    // Lookup is exact and case sensitive: "ipv4", a trailing space, the empty string and both
    // "UNKNOWN" and "Unknown" all give type 0.
    const std::pair<const char*, int> cases[] = {
        {"IPv4", 1}, {"Tcp.L4S", 124}, {"Http.Request.Uri", 123}, {"ipv4", 0}, {"UNKNOWN", 0}, {"Unknown", 0},
        {"", 0},     {"IPv4 ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NameToCapability(c.first), Type(c.second)) << c.first;

    // Both directions agree for every row of the table.
    for (const auto& row : Morvanta::Communication::capability_name_mapping()) {
        EXPECT_EQ(NameToCapability(row.second), row.first) << row.second;
    }
}

TEST(Capability, DescriptionsComeFromTheTable) {
    // A type missing from the table gets the description "Unknown capability" but keeps its own
    // type and version string.
    const BaseCapability unknown(Type(999), "2.0.0");
    EXPECT_EQ(unknown.getType(), Type(999));
    EXPECT_EQ(unknown.getDescription(), "Unknown capability");
    EXPECT_EQ(unknown.getVersionAdded(), "2.0.0");

    const Capability<long long> vlans(CapabilityType::VlanStacking, 2, "2.20.0");
    EXPECT_EQ(vlans.getDescription(), "Maximum number of stacked VLANs supported on this Loadspring interface");
    EXPECT_EQ(vlans.getValue(), 2);

    const Capability<bool> l4s(CapabilityType::TcpL4S, true, "2.24.0");
    EXPECT_EQ(l4s.getDescription(), "True when the device supports L4S flows");

    // A default-constructed capability has type Unknown and version "0.0.0", and its description
    // is empty rather than "Unknown capability".
    const Capability<std::string> fresh;
    EXPECT_EQ(fresh.getType(), CapabilityType::Unknown);
    EXPECT_EQ(fresh.getDescription(), "");
    EXPECT_EQ(fresh.getVersionAdded(), "0.0.0");
    EXPECT_EQ(fresh.getValue(), "");
}

// One entry of the boolean list: what a lenient read makes of it.
TEST(Capability, LenientEntryReader) {
    // Builds the expected capability through setters, so its description and version are set
    // directly and not taken from the table.
    auto made = [](int type, bool value, std::string description, std::string version) {
        Capability<bool> c;
        c.setType(Type(type));
        c.setValue(value);
        c.setDescription(std::move(description));
        c.setVersionAdded(std::move(version));
        return c;
    };
    struct Case {
        const char* what;
        Tree entry;
        Capability<bool> expected;
    };
    // An entry is read as type array, value array, description, version. Absent or empty arrays
    // fall back to type 0, false, "" and "0.0.0", and elements after the fourth are ignored. A
    // value of 7 reads as true. A type the table lacks keeps an empty description.
    const Case cases[] = {
        {"type and value only", List({Ints({124}), Ints({1})}), made(124, true, "", "0.0.0")},
        {"empty entry", List({}), made(0, false, "", "0.0.0")},
        {"empty type array", List({Ints({}), Ints({7}), Texts({"d"}), Texts({"1.2.3"})}), made(0, true, "d", "1.2.3")},
        {"empty version array", List({Ints({2}), Ints({0}), Texts({"d"}), Texts({})}), made(2, false, "d", "0.0.0")},
        {"extra elements", List({Ints({1}), Ints({1}), Texts({"d"}), Texts({"v"}), Texts({"x"})}),
         made(1, true, "d", "v")},
        {"type the table lacks", List({Ints({999}), Ints({1})}), made(999, true, "", "0.0.0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Capability<bool>> read;
        // Wraps the single entry in a list, the shape the boolean list has, and reads it into an
        // empty vector, so exactly one capability must come out.
        Morvanta::RPC::Unpack(OverWire(List({c.entry})), read);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], c.expected);
    }

    std::vector<Capability<bool>> booleans;
    // A list whose element is a bare int array rather than an entry list throws bad_cast. So does
    // a boolean entry whose value comes as 64-bit longs.
    EXPECT_THROW(Morvanta::RPC::Unpack(List({Ints({1})}), booleans), std::bad_cast);
    EXPECT_THROW(Morvanta::RPC::Unpack(List({List({Ints({1}), Longs({1})})}), booleans), std::bad_cast);
    std::vector<Capability<long long>> integers;
    // An integer capability whose value comes as plain ints throws, and so does a top-level int
    // array where a list is expected.
    EXPECT_THROW(Morvanta::RPC::Unpack(List({List({Ints({3}), Ints({1})})}), integers), std::bad_cast);
    EXPECT_THROW(Morvanta::RPC::Unpack(Ints({}), integers), std::bad_cast);
}

TEST(Capability, ReadingAppends) {
    std::vector<Capability<std::string>> texts{Capability<std::string>(CapabilityType::IPv6, "kept", "1.0.0")};
    // Unpack into a non-empty vector appends: the existing IPv6 entry stays first and the new
    // entry with type 140 follows it.
    Morvanta::RPC::Unpack(List({List({Ints({140}), Texts({"new"})})}), texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].getValue(), "kept");
    EXPECT_EQ(texts[1].getType(), CapabilityType::MonitorNetworkInfo);
    EXPECT_EQ(texts[1].getValue(), "new");
}

TEST(Capability, ListRoundTripsAndShortReplies) {
    // Includes a boolean capability with type 777, which the table lacks, so the round trip is
    // shown to keep unknown types and their values.
    const CapabilityList full(
        {Capability<bool>(CapabilityType::IPv4, true, "2.0.0"), Capability<bool>(Type(777), false, "9.9.9")},
        {Capability<long long>(CapabilityType::VlanStacking, 4, "2.20.0")},
        {Capability<std::string>(CapabilityType::PacketDump, "pcapng", "2.24.0")});
    EXPECT_EQ(RoundTrip(full), full);
    EXPECT_EQ(RoundTrip(CapabilityList()), CapabilityList());

    // A reply holding only the boolean list is accepted, and the integer and text lists are left
    // empty.
    const auto booleansOnly = Read<CapabilityList>(List({List({List({Ints({1}), Ints({1})})})}));
    EXPECT_EQ(booleansOnly.booleans.size(), 1u);
    EXPECT_TRUE(booleansOnly.integers.empty());
    EXPECT_TRUE(booleansOnly.texts.empty());

    // An empty list reads as an empty CapabilityList, while a non-list tree throws bad_cast.
    EXPECT_EQ(Read<CapabilityList>(List({})), CapabilityList());
    EXPECT_THROW(Read<CapabilityList>(Ints({1})), std::bad_cast);

    CapabilityList replaced = full;
    // Unlike the vector reader above, reading into a filled CapabilityList replaces its content,
    // so an empty reply empties it.
    Morvanta::Communication::Unpack(List({}), replaced);
    EXPECT_EQ(replaced, CapabilityList());
}

}  // namespace
