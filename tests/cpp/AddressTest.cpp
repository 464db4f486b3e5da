/*
 * Checks how the IPv4, IPv6, MAC and combined IP address types read and print text, how they write
 * to streams, and how they pack to and unpack from the RPC wire. Each text test runs a table of
 * strings through assign, IsValidAddress and FromString and checks that the three agree. An
 * accepted text must give the expected bytes and a fixed printed form. A refused text must make
 * assign return false and make FromString throw a ParseError that carries the text. Marker values
 * set before each assign show whether a refused parse kept the old value or reset it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "types/IPAddress.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/MACAddress.h"

using Morvanta::IPAddress;
using Morvanta::IPv4Address;
using Morvanta::IPv6Address;
using Morvanta::MACAddress;
namespace RPC = Morvanta::RPC;

namespace {

// A non-default starting value: a refused IPv4 assign must leave it in place, and a default value
// could not be told apart from a reset.
const IPv4Address kV4Marker(9, 8, 7, 6);
// Plays the same marker role for the MAC tests; only its equality with the result matters.
const MACAddress kMacMarker(MACAddress::Bytes{{0xde, 0xad, 0xbe, 0xef, 0x00, 0x01}});

// Builds the 16 IPv6 bytes from 16-bit groups, high byte first, so expected bytes can be written
// as groups; e.g. group 0x2001 becomes bytes 0x20 then 0x01. With fewer than eight groups the
// remaining bytes stay zero, so callers pass at most eight.
IPv6Address::Bytes V6Bytes(std::initializer_list<unsigned> groups) {
    IPv6Address::Bytes b{};
    std::size_t i = 0;
    for (unsigned g : groups) {
        // The shift moves the high byte down, and the cast keeps only the low eight bits for the
        // second byte.
        b[i++] = static_cast<std::uint8_t>(g >> 8);
        b[i++] = static_cast<std::uint8_t>(g);
    }
    return b;
}

}  // namespace

// ---- IPv4 ------------------------------------------------------------------

TEST(IPv4AddressText, AcceptedTextsParseAndPrintBack) {
    struct Case {
        std::string text;
        IPv4Address::Bytes bytes;
        std::string printed;
    };
    // The accepted forms show a lenient reader: repeated dots, blanks after a dot, plus signs,
    // "-0" read as 0, and leading zeros read as decimal ("010" gives 10, not octal 8). Printing
    // always gives the plain dotted form.
    const std::vector<Case> cases = {
        {"0.0.0.0", {{0, 0, 0, 0}}, "0.0.0.0"},
        {"255.255.255.255", {{255, 255, 255, 255}}, "255.255.255.255"},
        {"192.168.1.10", {{192, 168, 1, 10}}, "192.168.1.10"},
        {"010.1.1.1", {{10, 1, 1, 1}}, "10.1.1.1"},  // leading zeros are decimal
        {"1..2.3.4", {{1, 2, 3, 4}}, "1.2.3.4"},
        {" 1.2.3.4", {{1, 2, 3, 4}}, "1.2.3.4"},
        {"1. 2.\t3.\n4", {{1, 2, 3, 4}}, "1.2.3.4"},
        {"+1.+2.3.4", {{1, 2, 3, 4}}, "1.2.3.4"},
        {"-0.1.2.3", {{0, 1, 2, 3}}, "0.1.2.3"},
        {"00000000000000000000001.2.3.255", {{1, 2, 3, 255}}, "1.2.3.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from the marker shows that a successful assign replaces all four bytes.
        IPv4Address a = kV4Marker;
        ASSERT_TRUE(a.assign(c.text));
        EXPECT_EQ(a.bytes(), c.bytes);
        EXPECT_EQ(a.toString(), c.printed);
        EXPECT_TRUE(IPv4Address::IsValidAddress(c.text));
        // FromString must give the same value as assign for every accepted text.
        EXPECT_EQ(IPv4Address::FromString(c.text), a);
    }
}

TEST(IPv4AddressText, RefusedTextsLeaveValueAndThrowFromFromString) {
    // The refused texts include a trailing blank, a negative number other than -0, a hex prefix
    // and an embedded NUL, which the length-8 constructor keeps where a literal would cut it off.
    // The wrap cases check that range is tested on the full number: 4294967297 would become 1 if
    // cut to 32 bits, yet it must be refused.
    const std::vector<std::string> texts = {
        "256.1.1.1",
        "1.2.3",
        "1.2.3.4.5",
        "1.2.3.4 ",
        "-1.2.3.4",
        "",
        "1.2.3.",
        ".1.2.3.4",
        "1 .2.3.4",
        "1.2.3.4x",
        "0x1.2.3.4",
        "1.+.2.3",
        "1.2.3.-4",
        "a.b.c.d",
        std::string("1.2.3.4\0", 8),
        // numbers that wrap into the byte range in a 32- or 64-bit int
        "4294967297.0.0.1",
        "4294967296.0.0.1",
        "-4294967295.1.1.1",
        "1.2.3.18446744073709551617",
        "1.2.3.99999999999999999999999999999999999999999",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        IPv4Address a = kV4Marker;
        EXPECT_FALSE(a.assign(text));
        // A refused IPv4 assign keeps the earlier value; IPv6 behaves differently below.
        EXPECT_EQ(a, kV4Marker);
        EXPECT_FALSE(IPv4Address::IsValidAddress(text));
        // FromString must throw a ParseError whose text() is the input unchanged and whose what()
        // is the fixed class name.
        try {
            IPv4Address::FromString(text);
            ADD_FAILURE() << "no ParseError";
        } catch (const IPv4Address::ParseError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_STREQ(e.what(), "IPv4Address.ParseError");
        }
    }
}

// ---- IPv6 ------------------------------------------------------------------

TEST(IPv6AddressText, AcceptedTextsParseAndPrintFullForm) {
    struct Case {
        std::string text;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"::", "0000:0000:0000:0000:0000:0000:0000:0000"},
        {"::1", "0000:0000:0000:0000:0000:0000:0000:0001"},
        {"1::", "0001:0000:0000:0000:0000:0000:0000:0000"},
        {"FE80::A:B", "fe80:0000:0000:0000:0000:0000:000a:000b"},
        {"1:2:3:4:5:6:7:8", "0001:0002:0003:0004:0005:0006:0007:0008"},
        {"2001:DB8:0:0:0:0:0:1", "2001:0db8:0000:0000:0000:0000:0000:0001"},
        {"1:2:3:4:5:6:1.2.3.4", "0001:0002:0003:0004:0005:0006:0102:0304"},
        {"::1.2.3.4", "0000:0000:0000:0000:0000:0000:0102:0304"},
        {"::ffff:10.0.0.1", "0000:0000:0000:0000:0000:ffff:0a00:0001"},
        {"1:2::ffff:1.2.3.4", "0001:0002:0000:0000:0000:ffff:0102:0304"},
        {"1:2:3:4:5::255.0.0.9", "0001:0002:0003:0004:0005:0000:ff00:0009"},
        {"::1:2:3:4:5:1.2.3.4", "0000:0001:0002:0003:0004:0005:0102:0304"},
        {"1:2:3:4:5:6:7::", "0001:0002:0003:0004:0005:0006:0007:0000"},
        {"::1:2:3:4:5:6:7", "0000:0001:0002:0003:0004:0005:0006:0007"},
        {"a:b:c:d:e:f::1", "000a:000b:000c:000d:000e:000f:0000:0001"},
        {"1:2:3::4:5:6:7", "0001:0002:0003:0000:0004:0005:0006:0007"},
        {"abcd:ef01::2345:6789", "abcd:ef01:0000:0000:0000:0000:2345:6789"},
        // a single colon may stand for the double colon
        {":1", "0000:0000:0000:0000:0000:0000:0000:0001"},
        {"1:", "0001:0000:0000:0000:0000:0000:0000:0000"},
        {":", "0000:0000:0000:0000:0000:0000:0000:0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IPv6Address a;
        ASSERT_TRUE(a.assign(c.text));
        EXPECT_EQ(a.toString(), c.printed);
        EXPECT_TRUE(IPv6Address::IsValidAddress(c.text));
        EXPECT_EQ(IPv6Address::FromString(c.text), a);
        // The full printed form must parse back to the same value, so toString output round-trips.
        EXPECT_EQ(IPv6Address::FromString(c.printed), a);
    }
}

// Expects 2001:db8 to put 0x20, 0x01, 0x0d, 0xb8 into the first four bytes, i.e. each group in
// network order.
TEST(IPv6AddressText, GroupsLandInNetworkOrder) {
    EXPECT_EQ(IPv6Address::FromString("2001:db8::8a2e:370:7334").bytes(),
              V6Bytes({0x2001, 0x0db8, 0, 0, 0, 0x8a2e, 0x0370, 0x7334}));
}

TEST(IPv6AddressText, RefusedTextsClearValueAndThrowFromFromString) {
    // Not const, because two very long texts are appended below. The refused forms include
    // surrounding blanks, a bare IPv4 text, a prefix length, a dotted part with a leading zero,
    // and groups that overflow sixteen bytes once the double colon is counted.
    std::vector<std::string> texts = {
        "1:2:3:4:5:6:7",
        "1:2:3:4:5:6:7:8:9",
        "12345::",
        "1::2::3",
        ":::",
        " ::1",
        "::1 ",
        "1.2.3.4",
        "::256.1.1.1",
        "g::1",
        "::1/64",
        "1:2:3:4:5:6:7:1.2.3.4",
        "::01.2.3.4",
        std::string("::1\0", 4),
        // more groups than sixteen bytes hold around a double colon
        "1:2:3:4:5:6:7::8",
        "::1:2:3:4:5:6:7:8",
        "1:2:3:4:5:6:7:8:",
        "1:2:3:4:5:6:7:8::",
        ":1:2:3:4:5:6:7:8",
        "1:2:3:4::5:6:7:8",
        "1:2:3:4:5:6::1.2.3.4",
        "::1:2:3:4:5:6:1.2.3.4",
        "1:2:3::4:5:6:1.2.3.4",
        "1:2:3:4:5:6:7:8:9:a:b:c:d:e:f:10:11::",
    };
    // Two hundred "ffff:" groups, far more than an address holds, check that an overlong run is
    // refused whether it comes before or after the double colon.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "ffff:";
    texts.push_back(many + ":");
    texts.push_back("::" + many + "1");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Starts from a non-default value, so the next check can show that a refused assign resets
        // the target.
        IPv6Address a = IPv6Address::FromString("1:2:3:4:5:6:7:8");
        EXPECT_FALSE(a.assign(text));
        // Unlike IPv4 and MAC, a refused IPv6 assign leaves the default-constructed value, not the
        // earlier one.
        EXPECT_EQ(a, IPv6Address());
        EXPECT_FALSE(IPv6Address::IsValidAddress(text));
        try {
            IPv6Address::FromString(text);
            ADD_FAILURE() << "no ParseError";
        } catch (const IPv6Address::ParseError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_STREQ(e.what(), "IPv6Address.ParseError");
        }
    }
}

// Empty text is the one special case: assign throws instead of returning false and keeps the old
// value, and even IsValidAddress throws.
TEST(IPv6AddressText, EmptyTextThrowsEvenFromIsValidAndKeepsValue) {
    IPv6Address a = IPv6Address::FromString("::1");
    EXPECT_THROW(a.assign(""), IPv6Address::ParseError);
    EXPECT_EQ(a, IPv6Address::FromString("::1"));
    EXPECT_THROW(IPv6Address::IsValidAddress(""), IPv6Address::ParseError);
    EXPECT_THROW(IPv6Address::FromString(""), IPv6Address::ParseError);
}

// Eight threads each parse 300 texts, each thread starting at a different place in the case list,
// and also check that a refused text stays refused. Each thread writes only its own slot in
// failures, so no lock is needed, and the slots are read only after every join.
TEST(IPv6AddressText, ParsesConcurrently) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FE80::A:B", "fe80:0000:0000:0000:0000:0000:000a:000b"},
        {"::ffff:10.0.0.1", "0000:0000:0000:0000:0000:ffff:0a00:0001"},
        {"1:2:3:4:5:6:7:8", "0001:0002:0003:0004:0005:0006:0007:0008"},
    };
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (std::size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                const auto& c = cases[(t + static_cast<std::size_t>(i)) % cases.size()];
                IPv6Address a;
                // Any wrong outcome (refused, wrongly printed, or the bad text accepted) counts as
                // one failure.
                if (!a.assign(c.first) || a.toString() != c.second || IPv6Address::IsValidAddress("1::2::3"))
                    ++failures[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
}

// ---- MAC -------------------------------------------------------------------

TEST(MACAddressText, AcceptedTexts) {
    struct Case {
        std::string text;
        std::string printed;
    };
    // The MAC reader accepts ':', '-' and '.' as separators (also runs of them), dotted triples,
    // twelve bare digits and three 16-bit groups, so "00:11:22" gives 00:00:00:11:00:22. It
    // ignores trailing text and a seventh number. Oversized groups keep their low 16 bits:
    // "12345:1:2" gives 0x2345, 0x0001, 0x0002, and -1 becomes ffff.
    const std::vector<Case> cases = {
        {"00:11:22:33:44:55", "00:11:22:33:44:55"},
        {"00-11-22-33-44-55", "00:11:22:33:44:55"},
        {"0:1:2:3:4:5", "00:01:02:03:04:05"},
        {"0011.2233.4455", "00:11:22:33:44:55"},
        {"001122334455", "00:11:22:33:44:55"},
        {"00:11:22", "00:00:00:11:00:22"},
        {"1ff:2:3:4:5:6", "ff:02:03:04:05:06"},
        {"00:11:22:33:44:55xyz", "00:11:22:33:44:55"},
        {"00:11:22:33:44:55:66", "00:11:22:33:44:55"},  // a seventh number is not read
        {"AA:bB:cc:DD:ee:FF", "aa:bb:cc:dd:ee:ff"},
        {"00-.:11:22::33..44-55", "00:11:22:33:44:55"},  // mixed separator runs
        {" 00: 11:22:33:44:55", "00:11:22:33:44:55"},
        {"12345:1:2", "23:45:00:01:00:02"},  // 16-bit groups keep their low bits
        {"0x1f:2:3:4:5:6", "1f:02:03:04:05:06"},
        {"-1:2:3", "ff:ff:00:02:00:03"},
        {"00112233445566", "00:11:22:33:44:55"},
        {"0 1 2 3 4 5", "00:01:02:03:04:05"},  // adjacent pairs may be preceded by blanks
        // a digit run longer than any integer keeps its low bits
        {"fedcba9876543210fedcba987654321023:1:2:3:4:5", "23:01:02:03:04:05"},
        {"123456789abcdef0123456789:abcdef0123456789abcd:2", "67:89:ab:cd:00:02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from the marker shows that every byte is overwritten on success.
        MACAddress a = kMacMarker;
        ASSERT_TRUE(a.assign(c.text));
        EXPECT_EQ(a.toString(), c.printed);
        EXPECT_EQ(MACAddress::FromString(c.text), a);
        EXPECT_EQ(MACAddress::FromString(c.printed), a);
    }
}

TEST(MACAddressText, RefusedTextsLeaveValue) {
    // The refused texts include too few numbers, blanks only, ten bare digits, a blank used as the
    // first separator in colon form, a leading separator, an empty field, a non-hex digit, and a
    // NUL kept by the length-18 constructor.
    const std::vector<std::string> texts = {
        "00:11:22:33:44",
        "00:11",
        "12345",
        "",
        "   ",
        "xyz",
        "0011223344",
        "00 11:22:33:44:55",
        ":00:11:22:33:44:55",
        "00::",
        "g0:11:22:33:44:55",
        std::string("00:11\0:22:33:44:55", 18),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        MACAddress a = kMacMarker;
        EXPECT_FALSE(a.assign(text));
        // Like IPv4, a refused MAC assign keeps the earlier value.
        EXPECT_EQ(a, kMacMarker);
        try {
            MACAddress::FromString(text);
            ADD_FAILURE() << "no ParseError";
        } catch (const MACAddress::ParseError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_STREQ(e.what(), "MACAddress.ParseError");
        }
    }
}

// ---- IP --------------------------------------------------------------------

TEST(IPAddressText, PicksTheVersion) {
    struct Case {
        std::string text;
        IPAddress::Version version;
        unsigned length;
        IPAddress::Bytes bytes;
        std::string printed;
    };
    // A dotted text becomes IPv4 with length 4; anything else becomes IPv6 with length 16. That
    // includes an IPv4-mapped text, which stays IPv6.
    const std::vector<Case> cases = {
        {"10.0.0.1", IPAddress::Version::IPv4, 4, {{10, 0, 0, 1}}, "10.0.0.1"},
        {"010.0.0.1", IPAddress::Version::IPv4, 4, {{10, 0, 0, 1}}, "10.0.0.1"},
        {"::1", IPAddress::Version::IPv6, 16, V6Bytes({0, 0, 0, 0, 0, 0, 0, 1}),
         "0000:0000:0000:0000:0000:0000:0000:0001"},
        {"::ffff:10.0.0.1", IPAddress::Version::IPv6, 16, V6Bytes({0, 0, 0, 0, 0, 0xffff, 0x0a00, 1}),
         "0000:0000:0000:0000:0000:ffff:0a00:0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const IPAddress a(c.text);
        EXPECT_EQ(a.version(), c.version);
        EXPECT_EQ(a.length(), c.length);
        EXPECT_EQ(a.bytes(), c.bytes);
        EXPECT_EQ(a.toString(), c.printed);
        // The printed form of either version must parse back to an equal IPAddress.
        EXPECT_EQ(IPAddress::FromString(c.printed), a);
    }
}

TEST(IPAddressText, RefusedTexts) {
    // Whichever version a text looks like, a refusal must raise IPAddress's own ParseError
    // carrying the text, not a version-specific one.
    for (const std::string text : {"foo", "1.2.3", "1::2::3", "256.0.0.1", "1:2:3:4:5:6:7::8"}) {
        SCOPED_TRACE(text);
        try {
            IPAddress a(text);
            ADD_FAILURE() << "no ParseError";
        } catch (const IPAddress::ParseError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_STREQ(e.what(), "IPAddress.ParseError");
        }
    }
    // The empty text is the exception: it raises IPv6Address::ParseError, consistent with the IPv6
    // empty-text rule above.
    EXPECT_THROW(IPAddress::FromString(""), IPv6Address::ParseError);
}

TEST(IPAddressText, ConversionsFromTheVersionedValues) {
    const IPAddress v4 = IPv4Address(1, 2, 3, 4).toIPAddress();
    EXPECT_EQ(v4.version(), IPAddress::Version::IPv4);
    EXPECT_EQ(v4.length(), 4u);
    EXPECT_EQ(v4.bytes(), (IPAddress::Bytes{{1, 2, 3, 4}}));

    IPv6Address six = IPv6Address::FromString("fe80::1");
    const IPAddress v6 = six.toIPAddress();
    EXPECT_EQ(v6.version(), IPAddress::Version::IPv6);
    EXPECT_EQ(v6.length(), 16u);
    EXPECT_EQ(v6.bytes(), six.bytes());
    // Pins the enumerator's integer value and the fixed what() text of IncompatibleVersions.
    EXPECT_EQ(static_cast<std::int32_t>(IPAddress::Version::IPv6), 1);
    EXPECT_STREQ(IPAddress::IncompatibleVersions().what(), "IncompatibleVersions");
}

// ---- stream state ----------------------------------------------------------

TEST(AddressStreamOutput, LeavesIntegerBaseDecimal) {
    // std::hex is set first, yet the expected text shows the IPv4 address in decimal and each
    // following 255 in decimal, so the address outputs leave the base decimal. The expected "007"
    // shows that setw applies to the 7 with '0' as the fill character after the MAC output.
    std::ostringstream os;
    os << std::hex << IPv4Address(10, 11, 12, 13) << ' ' << 255 << ' ';
    os << IPv6Address::FromString("::a") << ' ' << 255 << ' ';
    os << MACAddress::FromString("0a:0b:0c:0d:0e:0f") << ' ' << std::setw(3) << 7;
    EXPECT_EQ(os.str(), "10.11.12.13 255 0000:0000:0000:0000:0000:0000:0000:000a 255 0a:0b:0c:0d:0e:0f 007");
}

// ---- wire ------------------------------------------------------------------

TEST(AddressWire, PacksAsTextAndUnpacksEveryForm) {
    // Addresses go on the wire as their printed text: IPv4 in dotted form, IPv6 in its full
    // eight-group form.
    EXPECT_EQ(Morvanta::Pack(IPv4Address(192, 168, 1, 10)), RPC::Pack(std::string("192.168.1.10")));
    EXPECT_EQ(Morvanta::Pack(IPv6Address::FromString("FE80::A:B")),
              RPC::Pack(std::string("fe80:0000:0000:0000:0000:0000:000a:000b")));

    IPv4Address v4;
    Morvanta::Unpack(RPC::Pack(std::string("010.0.0.1")), v4);
    EXPECT_EQ(v4, IPv4Address(10, 0, 0, 1));
    IPv6Address v6;
    Morvanta::Unpack(RPC::Pack(std::string("::ffff:1.2.3.4")), v6);
    EXPECT_EQ(v6.toString(), "0000:0000:0000:0000:0000:ffff:0102:0304");
}

TEST(AddressWire, UnpackFailuresLeaveTargetUnchanged) {
    // Each kind of unpack failure must leave the target unchanged. A bad text throws ParseError,
    // and so does an empty IPv6 text. A packed int throws std::bad_cast, and an empty list throws
    // std::out_of_range. Unlike a refused IPv6 assign, none of them resets v6.
    const IPv4Address v4Before(1, 2, 3, 4);
    const IPv6Address v6Before = IPv6Address::FromString("::1");
    IPv4Address v4 = v4Before;
    IPv6Address v6 = v6Before;

    EXPECT_THROW(Morvanta::Unpack(RPC::Pack(std::string("1.2.3.256")), v4), IPv4Address::ParseError);
    EXPECT_THROW(Morvanta::Unpack(RPC::Pack(std::string("1::2::3")), v6), IPv6Address::ParseError);
    EXPECT_THROW(Morvanta::Unpack(RPC::Pack(std::string()), v6), IPv6Address::ParseError);
    EXPECT_THROW(Morvanta::Unpack(RPC::Pack(7), v4), std::bad_cast);
    EXPECT_THROW(Morvanta::Unpack(RPC::Pack(std::vector<std::string>{}), v6), std::out_of_range);
    EXPECT_EQ(v4, v4Before);
    EXPECT_EQ(v6, v6Before);
}
