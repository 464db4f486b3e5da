/*
 * Tests the RPC packing of the two frame-tag value types and of PhysicalInterfaceDescriptor, using
 * the ValueTypesTest helpers. Write packs a value, Read unpacks into a value-initialised one,
 * OverWire serialises and deserialises a tree, and RoundTrip chains all three. Each type packs as
 * a list with one element per field. A list that is too short throws out_of_range, and a
 * descriptor being read keeps its old value when that happens.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "ValueTypesTestSupport.h"
#include "types/FrameTag.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace {

using namespace ValueTypesTest;
using packet::TagFormat;
using packet::TagMetrics;
using packet::TagType;

// ---- frame tags ------------------------------------------------------------------------

TEST(FrameTag, PackingAndTheTagTypeGuard) {
    // TagFormat packs as [type, second field], with the tag type as an INT32 (SequenceNumber gives
    // 1); TagMetrics packs its two fields in order.
    EXPECT_EQ(Write(TagFormat{TagType::SequenceNumber, 0}), List({Ints({1}), Ints({0})}));
    EXPECT_EQ(Write(TagMetrics{4, 1}), List({Ints({4}), Ints({1})}));
    // 2, -1 and INT_MAX are not tag types, so Write throws logic_error with this text instead of
    // packing.
    for (int type : {2, -1, 0x7fffffff}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ThrownText<std::logic_error>([&] {
                      Write(TagFormat{static_cast<TagType>(type), 0});
                  }),
                  "Invalid tag format");
    }
}

// An unknown type number (2 or -1) leaves the whole TagFormat as it was, second field included,
// while a known type sets both fields. Elements past the second are ignored, as the three-element
// row shows.
TEST(FrameTag, ReadingKeepsTheTargetForAnUnknownType) {
    struct Case {
        Tree tree;
        TagFormat expected;
    };
    const Case cases[] = {
        {List({Ints({2}), Ints({5})}), TagFormat{TagType::TimeStamp, 1}},
        {List({Ints({-1}), Ints({5})}), TagFormat{TagType::TimeStamp, 1}},
        {List({Ints({1}), Ints({1})}), TagFormat{TagType::SequenceNumber, 1}},
        {List({Ints({0}), Ints({7}), Ints({9})}), TagFormat{TagType::TimeStamp, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree.toString());
        TagFormat format{TagType::TimeStamp, 1};
        // The tree is sent over the wire first, so reading is checked on what Deserialize returns
        // rather than on the hand-built tree.
        packet::Unpack(OverWire(c.tree), format);
        EXPECT_EQ(format, c.expected);
    }
}

TEST(FrameTag, RoundTripsAndShortLists) {
    EXPECT_EQ(RoundTrip(TagFormat{TagType::SequenceNumber, 3}), (TagFormat{TagType::SequenceNumber, 3}));
    EXPECT_EQ(RoundTrip(TagMetrics{16, 8}), (TagMetrics{16, 8}));
    EXPECT_EQ(Read<TagMetrics>(List({Ints({4}), Ints({1})})), (TagMetrics{4, 1}));

    // A list shorter than the field count throws out_of_range. An INT64 where an INT32 is expected
    // throws bad_cast, because Unpack never converts kinds.
    EXPECT_THROW(Read<TagMetrics>(List({Ints({4})})), std::out_of_range);
    EXPECT_THROW(Read<TagFormat>(List({Ints({1})})), std::out_of_range);
    EXPECT_THROW(Read<TagMetrics>(List({Longs({4}), Ints({1})})), std::bad_cast);
}

// ---- physical interface descriptor ------------------------------------------------------

using Morvanta::Communication::Server::PhysicalInterfaceDescriptor;
using Morvanta::RPC::RemoteId;

// Covers numeric and text RemoteIds, zero to two interface ids, and empty strings in the text
// fields.
TEST(ValueTypesInterfaceDescriptor, RoundTrips) {
    const PhysicalInterfaceDescriptor cases[] = {
        {RemoteId(1LL),
         RemoteId(2LL),
         {RemoteId(3LL), RemoteId(4LL)},
         "ethernet",
         "up",
         "00:ff:23:00:00:01",
         "Vendor",
         "Card"},
        {RemoteId("srv"), RemoteId("phy-0"), {RemoteId("if-a")}, "wifi", "down", "", "", ""},
        {RemoteId(1LL), RemoteId(2LL), {}, "", "unknown", "x", "", "product"},
    };
    for (const auto& descriptor : cases) {
        SCOPED_TRACE(Write(descriptor).toString());
        EXPECT_EQ(RoundTrip(descriptor), descriptor);
    }
}

TEST(ValueTypesInterfaceDescriptor, WireFormAndGetters) {
    const PhysicalInterfaceDescriptor none(RemoteId(7LL), RemoteId(8LL), {}, "t", "l", "m", "v", "p");
    const Tree tree = Write(none);
    // There are eight elements in field order: the two ids as INT64, the interface ids, then five
    // STRING fields. An empty id list packs as a default Tree.
    EXPECT_EQ(tree, List({Longs({7}), Longs({8}), Tree(), Texts({"t"}), Texts({"l"}), Texts({"m"}), Texts({"v"}),
                          Texts({"p"})}));

    // The id list is read from an INT64 array with one value per id, and empty strings come back
    // empty.
    const auto read = Read<PhysicalInterfaceDescriptor>(List(
        {Longs({1}), Longs({2}), Longs({10, 11}), Texts({"T"}), Texts({"L"}), Texts({"M"}), Texts({""}), Texts({""})}));
    EXPECT_EQ(read.getServerId(), RemoteId(1LL));
    EXPECT_EQ(read.getPhysicalInterfaceId(), RemoteId(2LL));
    EXPECT_EQ(read.getInterfaceIds(), (std::vector<RemoteId>{RemoteId(10LL), RemoteId(11LL)}));
    EXPECT_EQ(read.getInterfaceType(), "T");
    EXPECT_EQ(read.getLinkStatus(), "L");
    EXPECT_EQ(read.getMACAddress(), "M");
    EXPECT_EQ(read.getVendorName(), "");
    EXPECT_EQ(read.getProductName(), "");
}

// Seven elements are one short, so the read throws out_of_range. The target still equals its
// earlier copy, meaning the elements that were read did not overwrite any field.
TEST(ValueTypesInterfaceDescriptor, SevenElementsFailAndLeaveTheTarget) {
    PhysicalInterfaceDescriptor target(RemoteId(1LL), RemoteId(2LL), {}, "a", "b", "c", "d", "e");
    const PhysicalInterfaceDescriptor before = target;
    const Tree seven = List({Longs({5}), Longs({6}), Tree(), Texts({"T"}), Texts({"L"}), Texts({"M"}), Texts({"V"})});
    EXPECT_THROW(Morvanta::Communication::Server::Unpack(seven, target), std::out_of_range);
    EXPECT_EQ(target, before);
}

}  // namespace
