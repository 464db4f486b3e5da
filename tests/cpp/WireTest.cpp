#include <gtest/gtest.h>

#include "WireTestSupport.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/RecursiveAttribute.h"

using Morvanta::RPC::Deserialize;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::Serialize;

namespace {

using wiretest::Bytes;
using wiretest::Hex;
using wiretest::WhatOf;

using Attr = RecursiveAttribute;

Attr List(std::vector<Attr> elements) { return Attr(std::move(elements)); }

// The text of the exception a call raised, or "ok".
const char kParseError[] = "Failed to deserialize message.";

}  // namespace

// Each tree encodes to exactly these bytes, and the bytes decode back to the tree.
TEST(Wire, TreesEncodeToTheseBytesAndBack) {
    struct Case {
        const char* name;
        Attr tree;
        const char* hex;
    };
    const std::vector<Case> cases = {
        {"int32 5", Pack(5), "08 02 1A 01 05"},
        {"true", Pack(true), "08 02 1A 01 01"},
        {"default (empty int32)", Attr(), "08 02"},
        {"empty list", List({}), "08 01"},
        {"list of int32 and text", List({Pack(1), Pack(std::string("ab"))}),
         "08 01 12 05 08 02 1A 01 01 12 06 08 05 32 02 61 62"},
        {"list of empty list", List({List({})}), "08 01 12 02 08 01"},
        {"int32 -1", Pack(-1), "08 02 1A 0A FF FF FF FF FF FF FF FF FF 01"},
        {"int32 min", Pack(std::numeric_limits<int>::min()), "08 02 1A 0A 80 80 80 80 F8 FF FF FF FF 01"},
        {"int32 packed array", Pack(std::vector<int>{1, 2, 300}), "08 02 1A 04 01 02 AC 02"},
        {"int64 300", Pack(300LL), "08 03 22 02 AC 02"},
        {"int64 max", Pack(std::numeric_limits<long long>::max()), "08 03 22 09 FF FF FF FF FF FF FF FF 7F"},
        {"int64 -1", Pack(-1LL), "08 03 22 0A FF FF FF FF FF FF FF FF FF 01"},
        {"empty int64", Pack(std::vector<long long>{}), "08 03"},
        {"double 1.5", Pack(1.5), "08 04 2A 08 00 00 00 00 00 00 F8 3F"},
        {"two doubles", Pack(std::vector<double>{1.5, -2}),
         "08 04 2A 10 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 C0"},
        {"empty double", Pack(std::vector<double>{}), "08 04"},
        {"one empty string", Pack(std::string()), "08 05 32 00"},
        {"no strings", Pack(std::vector<std::string>{}), "08 05"},
        {"two strings, not packed", Pack(std::vector<std::string>{"a", "b"}), "08 05 32 01 61 32 01 62"},
        {"binary string", Pack(std::vector<unsigned char>{0x00, 0xFF, 0x80}), "08 05 32 03 00 FF 80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Serialize(c.tree)), c.hex) << c.name;
        const Attr decoded = Deserialize(Bytes(c.hex));
        EXPECT_EQ(decoded, c.tree) << c.name << ": " << decoded.toString();
    }
}

// What a peer's encoder may send beyond our own encoding.
TEST(Wire, DecodingFollowsTheProtocolBufferReadingRules) {
    struct Case {
        const char* name;
        const char* hex;
        const char* tree;
    };
    const std::vector<Case> cases = {
        {"unpacked int32", "08 02 18 05", "INT32[5]"},
        {"packed and unpacked mixed", "08 02 18 01 1A 02 02 03", "INT32[1, 2, 3]"},
        {"unpacked int64", "08 03 20 AC 02", "INT64[300]"},
        {"unpacked double", "08 04 29 00 00 00 00 00 00 F8 3F", "DOUBLE[1.5]"},
        {"type after the values", "1A 01 05 08 02", "INT32[5]"},
        {"last type counts", "08 03 08 02 1A 01 05 22 01 07", "INT32[5]"},
        {"unknown type value is not taken", "08 02 08 07 1A 01 05", "INT32[5]"},
        {"unknown field skipped", "08 02 40 01 1A 01 05 4A 01 78", "INT32[5]"},
        {"other kind's values ignored", "08 05 1A 01 05", "STRING[]"},
        {"list ignores values", "08 01 1A 01 05 32 01 61", "[]"},
        {"array ignores list entries", "08 02 12 02 08 01", "INT32[]"},
        {"nested elements in order", "08 01 12 04 08 03 20 01 12 02 08 01 12 04 08 02 18 02",
         "[INT64[1], [], INT32[2]]"},
    };
    for (const Case& c : cases) {
        const std::string bytes = Bytes(c.hex);
        EXPECT_EQ(Deserialize(bytes).toString(), c.tree) << c.name;
        EXPECT_EQ(Deserialize(bytes.data(), bytes.size()).toString(), c.tree) << c.name;
    }
}

TEST(Wire, MalformedBytesFailToDeserialize) {
    struct Case {
        const char* name;
        const char* hex;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"no type", "1A 01 05"},
        {"type out of range", "08 07"},
        {"type zero", "08 00"},
        {"nested element without type", "08 01 12 00"},
        {"nested element with bad type", "08 01 12 02 08 09"},
        {"truncated packed array", "08 02 1A 02 05"},
        {"truncated varint", "08"},
        {"nested length beyond the end", "08 01 12 05 08 02"},
        {"wire type that does not exist", "08 02 0F"},
    };
    for (const Case& c : cases) {
        const std::string bytes = Bytes(c.hex);
        EXPECT_EQ(WhatOf([&] { Deserialize(bytes); }), kParseError) << c.name;
        EXPECT_EQ(WhatOf([&] { Deserialize(bytes.data(), bytes.size()); }), kParseError) << c.name;
    }
}

TEST(Wire, NestingBeyondTheParsersLimitFailsWithoutCrashing) {
    Attr tree = Pack(1);
    for (int i = 0; i < 1000; ++i) tree = List({tree});
    const std::string bytes = Serialize(tree);
    EXPECT_EQ(WhatOf([&] { Deserialize(bytes); }), kParseError);

    Attr shallow = Pack(1);
    for (int i = 0; i < 50; ++i) shallow = List({shallow});
    EXPECT_EQ(Deserialize(Serialize(shallow)), shallow);
}

TEST(Wire, DeserializeIntoATargetReplacesItOnlyOnSuccess) {
    Attr target = Pack(std::string("previous"));
    EXPECT_EQ(WhatOf([&] { Deserialize(Bytes("08 07"), target); }), kParseError);
    EXPECT_EQ(target.toString(), "STRING[\"previous\"]");

    Deserialize(Bytes("08 03 22 02 AC 02"), target);
    EXPECT_EQ(target.toString(), "INT64[300]");
}

TEST(Wire, EveryByteValueSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const Attr tree = List({Pack(std::vector<std::string>{all, "", all + all}), Pack(std::vector<double>{-0.25, 1e300}),
                            List({Pack(std::numeric_limits<long long>::min())})});
    EXPECT_EQ(Deserialize(Serialize(tree)), tree);
}

TEST(Wire, SerializingAnAttributeWithoutANodeFailsInAnOrderlyWay) {
    Attr a = Pack(1);
    Attr taken(std::move(a));
    const std::string expected = "Tried to read from empty RecursiveAttribute.";
    EXPECT_EQ(WhatOf([&] { Serialize(a); }), expected);
    EXPECT_EQ(WhatOf([&] { Serialize(List({Pack(1), a})); }), expected);
}
