/*
 * Tests Serialize and Deserialize, the protocol-buffer encoding of a RecursiveAttribute tree, and
 * SplitEncoder, which builds the same bytes from parts. Each node is one message: field 1 holds
 * the kind as a varint, field 2 holds list elements as nested messages, and fields 3 to 6 hold
 * int32, int64, double and string values. Fixed tables pin exact bytes and the rules for decoding
 * foreign input. The wireref helpers run the generated message class on the same bytes, so that
 * Deserialize's tree, or its refusal, must match the library's. A seeded random test then compares
 * encodings and damaged inputs in bulk.
 */
#include <gtest/gtest.h>

#include "WireReference.h"
#include "WireTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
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

// Moves the elements into one list node, as in the value tree tests.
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
    // Each node begins with 08 and its kind: 01 list, 02 int32, 03 int64, 04 double, 05 string.
    // int32 and int64 values go in one packed field (1A, 22), and doubles in one packed field of
    // little-endian 8-byte values (2A). Strings take one field each (32), and list elements are
    // nested messages (12) with a length prefix. Empty arrays write no value field, so a default
    // Attr is just 08 02. Negative int32 values are sign-extended to a ten-byte varint.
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
        // Decoding the expected bytes must give back an equal tree, and the decoded tree is
        // printed when it does not.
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
    // A peer may send values unpacked (tags 18, 20, 29), mix packed and unpacked runs that are
    // concatenated, put the kind after the values, or repeat it with the last valid kind winning.
    // It may also add unknown fields. Values of another kind than the node's, and list entries in
    // an array node, are dropped.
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
        // The string overload and the pointer-plus-length overload must give the same tree.
        EXPECT_EQ(Deserialize(bytes.data(), bytes.size()).toString(), c.tree) << c.name;
    }
}

// Each input must fail with kParseError from both overloads. The cases are: no bytes, a missing or
// out-of-range kind (a message with no 08 field has no kind), a nested element without a valid
// kind, any length or varint running past the end, and a wire type that does not exist.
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
    // Each pass wraps the previous tree, so after the loop the int sits 1000 lists deep. That is
    // far past the decoder's nesting limit of 100, while 50 levels stay within it.
    for (int i = 0; i < 1000; ++i) tree = List({tree});
    const std::string bytes = Serialize(tree);
    EXPECT_EQ(WhatOf([&] { Deserialize(bytes); }), kParseError);

    Attr shallow = Pack(1);
    for (int i = 0; i < 50; ++i) shallow = List({shallow});
    EXPECT_EQ(Deserialize(Serialize(shallow)), shallow);
}

TEST(Wire, DeserializeIntoATargetReplacesItOnlyOnSuccess) {
    Attr target = Pack(std::string("previous"));
    // The parse error leaves target as it was; only the successful decode below replaces it, here
    // with INT64[300].
    EXPECT_EQ(WhatOf([&] { Deserialize(Bytes("08 07"), target); }), kParseError);
    EXPECT_EQ(target.toString(), "STRING[\"previous\"]");

    Deserialize(Bytes("08 03 22 02 AC 02"), target);
    EXPECT_EQ(target.toString(), "INT64[300]");
}

TEST(Wire, EveryByteValueSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Covers all 256 byte values inside strings, an empty and a 512-byte string, a double near the
    // top of the range, and the smallest int64, whose varint takes ten bytes.
    const Attr tree = List({Pack(std::vector<std::string>{all, "", all + all}), Pack(std::vector<double>{-0.25, 1e300}),
                            List({Pack(std::numeric_limits<long long>::min())})});
    EXPECT_EQ(Deserialize(Serialize(tree)), tree);
}

TEST(Wire, SerializingAnAttributeWithoutANodeFailsInAnOrderlyWay) {
    Attr a = Pack(1);
    // Moving a into taken leaves a node-less. Every encoder entry point then throws the
    // empty-attribute message, whether a is the root or a list element, and the SplitEncoder stays
    // empty after its append and finish fail.
    Attr taken(std::move(a));
    const std::string expected = "Tried to read from empty RecursiveAttribute.";
    EXPECT_EQ(WhatOf([&] { Serialize(a); }), expected);
    EXPECT_EQ(WhatOf([&] { Serialize(List({Pack(1), a})); }), expected);
    Morvanta::RPC::SplitEncoder split;
    EXPECT_EQ(WhatOf([&] { split.append(a); }), expected);
    EXPECT_EQ(WhatOf([&] { split.finish({a}); }), expected);
    EXPECT_EQ(split.size(), 0u);
}

namespace {

// What the codec under test makes of the bytes: the tree, or "refused" when it
// throws the parse error (any other exception shows as itself).
std::string Ours(const std::string& bytes) {
    try {
        return Deserialize(bytes.data(), bytes.size()).toString();
    } catch (const std::runtime_error& e) {
        // Only the parse error counts as a refusal. Any other runtime_error is returned with an
        // "error: " prefix, so it cannot pass as "refused".
        return e.what() == std::string(kParseError) ? "refused" : std::string("error: ") + e.what();
    }
}

// Gives the generated parser's view of the same bytes in the same text form, so Ours and Reference
// compare as strings.
std::string Reference(const std::string& bytes) {
    const auto tree = wireref::Decode(bytes);
    return tree ? tree->toString() : "refused";
}

// The reference encoding of a tree: equal bytes mean equal trees, NaN payloads included.
std::string Key(const std::string& bytes) {
    // Re-encoding the tree makes the comparison exact where toString could print two distinct
    // doubles alike. Only runtime_error is caught, so an exception of another type ends the test
    // instead of counting as a refusal.
    try {
        return wireref::Encode(Deserialize(bytes));
    } catch (const std::runtime_error&) {
        return "refused";
    }
}
// Equals Key exactly when both codecs refuse, or both build trees with the same encoding.
std::string ReferenceKey(const std::string& bytes) {
    const auto tree = wireref::Decode(bytes);
    return tree ? wireref::Encode(*tree) : "refused";
}

// Writes v seven bits at a time, lowest group first, with the high bit set on every byte but the
// last. For example, 300 (0x12C) gives AC then 02, and 0 gives one zero byte.
std::string Varint(std::uint64_t v) {
    std::string out;
    while (v >= 0x80) {
        out += static_cast<char>(v | 0x80);
        v >>= 7;
    }
    return out + static_cast<char>(v);
}

// A message of type LIST holding one element.
std::string Wrap(const std::string& element) { return Bytes("08 01 12") + Varint(element.size()) + element; }

// Builds an INT32 node holding `groups` unknown-group starts (0B) followed by as many ends (0C),
// then wraps it in `lists` list messages. The nesting depth a parser meets is therefore lists plus
// groups.
std::string Nested(int lists, int groups) {
    // All start tags come before any end tag, so each group opens inside the previous one.
    std::string m = Bytes("08 02") + std::string(groups, '\x0B') + std::string(groups, '\x0C');
    for (int i = 0; i < lists; ++i) m = Wrap(m);
    return m;
}

}  // namespace

// Bytes only a foreign encoder would send, decoded as the message library's
// parser decodes them (each case is also run through that parser).
TEST(Wire, DecoderAgreesWithTheMessageLibraryParser) {
    // Called first so that the refused inputs below do not flood the test output.
    wireref::SilenceParserLog();
    struct Case {
        const char* name;
        const char* hex;
        const char* expected;
    };
    // Worked rows: 08 82 80 80 80 10 is the varint 2 plus bit 32, which as an int is still 2, a
    // valid kind. 08 FF FF FF FF 0F is 0xFFFFFFFF, which as an int is -1, so the message has no
    // valid kind and is refused.
    const std::vector<Case> cases = {
        // the type: read as a 64-bit varint, taken as int; unknown values do not count
        {"type with bits past 32", "08 82 80 80 80 10", "INT32[]"},
        {"type in 10 bytes", "08 82 80 80 80 80 80 80 80 80 7F", "INT32[]"},
        {"type in 11 bytes", "08 82 80 80 80 80 80 80 80 80 80 01", "refused"},
        {"type -1 only", "08 FF FF FF FF 0F", "refused"},
        {"unknown type before a valid one", "08 07 08 02", "INT32[]"},
        {"unknown type after a valid one", "08 02 08 00", "INT32[]"},
        {"type as a length-delimited field is unknown", "0A 01 03 08 02", "INT32[]"},
        {"truncated type", "08 82", "refused"},
        // values: int32 taken from the low 32 bits of a 64-bit varint
        {"int32 from bit 32", "08 02 18 80 80 80 80 10", "INT32[0]"},
        {"int32 -1 in 5 bytes", "08 02 18 FF FF FF FF 0F", "INT32[-1]"},
        {"packed int32 in 10 bytes", "08 02 1A 0A 81 80 80 80 80 80 80 80 80 7F", "INT32[1]"},
        {"packed int32 in 11 bytes", "08 02 1A 0B 80 80 80 80 80 80 80 80 80 80 01", "refused"},
        {"unpacked int64 -1", "08 03 20 FF FF FF FF FF FF FF FF FF 01", "INT64[-1]"},
        {"packed int64 chunks", "08 03 22 01 01 20 02 22 02 03 04", "INT64[1, 2, 3, 4]"},
        {"varint across the packed length", "08 02 1A 01 80 01", "refused"},
        {"empty packed", "08 02 1A 00", "INT32[]"},
        {"packed range without a varint end", "08 02 1A 02 80 80 18 01", "refused"},
        {"int32 as fixed32 is unknown", "08 02 1D 01 00 00 00", "INT32[]"},
        {"packed and unpacked doubles", "08 04 29 00 00 00 00 00 00 F8 3F 2A 08 00 00 00 00 00 00 00 C0",
         "DOUBLE[1.5, -2]"},
        {"empty packed doubles", "08 04 2A 00 2A 00", "DOUBLE[]"},
        {"packed doubles not a multiple of 8", "08 04 2A 07 00 00 00 00 00 00 F8", "refused"},
        {"truncated unpacked double", "08 04 29 00 00 00 00 00 00 F8", "refused"},
        {"strings, the first empty", "08 05 32 00 32 01 41", "STRING[\"\", \"A\"]"},
        {"string past the end", "08 05 32 02 41", "refused"},
        // values of another kind are read and checked, then dropped
        {"bad packed int32 in a string node", "08 05 1A 01 80", "refused"},
        {"bad packed doubles in a list node", "08 01 2A 03 00 00 00", "refused"},
        // lengths: at most 5 bytes, below 2 GiB, within the message
        {"length in 5 bytes", "08 02 1A 80 80 80 80 00", "INT32[]"},
        {"length in 6 bytes", "08 02 1A 80 80 80 80 80 00", "refused"},
        {"length of 2 GiB", "08 02 1A 80 80 80 80 08", "refused"},
        {"string length of 2 GiB", "08 05 32 80 80 80 80 08 41", "refused"},
        // unknown fields of every wire type are skipped when whole
        {"unknown varint", "08 02 40 80 01", "INT32[]"},
        {"unknown fixed64", "08 02 09 00 00 00 00 00 00 00 00", "INT32[]"},
        {"truncated unknown fixed64", "08 02 09 00 00 00 00 00 00 00", "refused"},
        {"unknown fixed32", "08 02 0D 00 00 00 00", "INT32[]"},
        {"truncated unknown fixed32", "08 02 0D 00 00 00", "refused"},
        {"unknown bytes", "08 02 4A 01 78", "INT32[]"},
        {"unknown group", "08 02 0B 08 02 12 00 0C", "INT32[]"},
        {"groups in a group", "08 02 0B 0B 13 14 0C 0C", "INT32[]"},
        {"group closed by another number", "08 02 0B 14", "refused"},
        {"group never closed", "08 02 0B 08 02", "refused"},
        {"group end swallowed by a length", "08 02 0B 12 01 0C", "refused"},
        {"group end outside a group", "08 02 0C", "refused"},
        {"tag 0", "08 02 00", "refused"},
        {"field number 0", "08 02 02 00", "refused"},
        {"wire type 6", "08 02 0E", "refused"},
        {"wire type 7", "08 02 0F", "refused"},
        // tags: at most 5 bytes, bits past 32 dropped
        {"tag with bits past 32 is the type", "08 02 88 80 80 80 10 03", "INT64[]"},
        {"largest field number", "08 02 F8 FF FF FF 7F 00", "INT32[]"},
        {"tag in 6 bytes", "08 02 F8 FF FF FF FF 00", "refused"},
        {"truncated tag", "08 02 80", "refused"},
        // nested messages: checked even when the node is not a list
        {"element without type in an int32 node", "08 02 12 00", "refused"},
        {"element with unknown type in an int32 node", "08 02 12 02 08 07", "refused"},
        {"malformed element in a string node", "08 05 12 01 80", "refused"},
        {"field across the element's end", "08 01 12 03 08 02 18 01", "refused"},
        {"element in a 2-byte length", "08 01 12 82 00 08 01", "[[]]"},
    };
    for (const Case& c : cases) {
        const std::string bytes = Bytes(c.hex);
        // The message library's result is labelled separately, so a failure shows whether the
        // expectation or Deserialize disagrees.
        EXPECT_EQ(Reference(bytes), c.expected) << c.name << " (message library)";
        EXPECT_EQ(Ours(bytes), c.expected) << c.name;
    }
}

// Nesting is limited to 100 levels, with lists and groups counted together. 100 of either alone,
// or 99 lists around one group, are accepted, and one level more is refused.
TEST(Wire, NestingLimitCountsListsAndGroupsLikeTheParser) {
    wireref::SilenceParserLog();
    struct Case {
        int lists;
        int groups;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{
             {100, 0, true}, {101, 0, false}, {0, 100, true}, {0, 101, false}, {99, 1, true}, {100, 1, false}}) {
        const std::string bytes = Nested(c.lists, c.groups);
        const std::string name = std::to_string(c.lists) + " lists, " + std::to_string(c.groups) + " groups";
        EXPECT_EQ(Reference(bytes) != "refused", c.accepted) << name << " (message library)";
        EXPECT_EQ(Ours(bytes) != "refused", c.accepted) << name;
    }
}

TEST(Wire, RandomTreesEncodeAsTheMessageLibraryDoes) {
    wireref::SilenceParserLog();
    // The fixed seed makes every run build the same trees, so a failing case can be reproduced.
    std::mt19937_64 rng(18);
    const auto below = [&](std::uint64_t n) { return static_cast<std::size_t>(rng() % n); };
    // Values of every varint length, with the edges of each width.
    const auto bits = [&]() -> std::uint64_t {
        // A random right shift gives values of every bit length; the other cases add their
        // complements, single set bits, and 0 to 2.
        const std::uint64_t v = rng() >> below(64);
        switch (below(4)) {
            case 0: return v;
            case 1: return ~v;
            case 2: return std::uint64_t{1} << below(64);
            default: return below(3);
        }
    };
    std::function<Attr(int)> tree = [&](int depth) -> Attr {
        // With depth left, one node in six is forced empty and the rest get 0 to 4 elements; at
        // depth 0 it is one in three. Depth 0 also drops the list case, so the recursion stops.
        const std::size_t n = below(depth > 0 ? 6 : 3) == 0 ? 0 : below(5);
        switch (below(depth > 0 ? 5 : 4)) {
            case 0: {
                std::vector<int> v;
                // The bits are cut to 32 through uint32_t before becoming int, so negative int32
                // values occur as well.
                for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<int>(static_cast<std::uint32_t>(bits())));
                return Attr(std::move(v));
            }
            case 1: {
                std::vector<long long> v;
                for (std::size_t i = 0; i < n; ++i) v.push_back(static_cast<long long>(bits()));
                return Attr(std::move(v));
            }
            case 2: {
                std::vector<double> v;
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint64_t b = bits();
                    double d;
                    // Raw bit patterns become doubles, so infinities and NaNs occur too.
                    std::memcpy(&d, &b, sizeof d);
                    v.push_back(d);
                }
                return Attr(std::move(v));
            }
            case 3: {
                std::vector<std::string> v;
                for (std::size_t i = 0; i < n; ++i) {
                    // One string in eight is 130 to 329 bytes long, so its length prefix needs two
                    // varint bytes; the others are 0 to 5 bytes.
                    std::string s(below(8) == 0 ? 130 + below(200) : below(6), '\0');
                    for (char& ch : s) ch = static_cast<char>(rng());
                    v.push_back(s);
                }
                return Attr(std::move(v));
            }
            default: {
                std::vector<Attr> v;
                for (std::size_t i = 0; i < n; ++i) v.push_back(tree(depth - 1));
                return Attr(std::move(v));
            }
        }
    };

    // Damage that reaches every decoding rule: bytes changed, dropped, added,
    // the end cut off, and fragments of other fields spliced in.
    const std::vector<std::string> fragments = {
        Bytes("08 07"),       Bytes("08 00"),    Bytes("18 FF FF FF FF FF FF FF FF FF 01"),
        Bytes("0B 0C"),       Bytes("0B"),       Bytes("0C"),
        Bytes("2A 03 00"),    Bytes("29"),       Bytes("12 00"),
        Bytes("1A 80 80 80"), Bytes("0D 01 02"), Bytes("F8 FF FF FF 7F 00"),
    };
    const auto mutate = [&](std::string s) {
        for (std::size_t k = 1 + below(3); k > 0; --k) {
            // at may equal s.size(), which allows inserts at the end; edits that need a byte at
            // position at do nothing there.
            const std::size_t at = s.empty() ? 0 : below(s.size() + 1);
            switch (below(6)) {
                case 0:
                    if (at < s.size()) s[at] = static_cast<char>(rng());
                    break;
                case 1:
                    if (at < s.size()) s[at] = static_cast<char>(s[at] ^ (1 << below(8)));
                    break;
                case 2:
                    if (at < s.size()) s.erase(at, 1);
                    break;
                case 3: s.insert(at, 1, static_cast<char>(rng())); break;
                // Cuts everything from at onward, or nothing when at is the size.
                case 4: s.resize(at); break;
                default: s.insert(at, fragments[below(fragments.size())]); break;
            }
        }
        return s;
    };

    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        const Attr t = tree(4);
        const std::string bytes = Serialize(t);
        ASSERT_EQ(Hex(bytes), Hex(wireref::Encode(t))) << t.toString();
        // Key decodes our bytes and re-encodes them with the library, so equality means
        // Deserialize rebuilt exactly the tree that was encoded.
        ASSERT_EQ(Key(bytes), bytes) << t.toString();
        // A list whose last element is a list: those elements encoded one at a time give the same bytes.
        const std::vector<Attr>* nodes = t.values<Attr>();
        // values<Attr>() is null for array nodes, so this runs only when t is a list whose last
        // element is itself a list.
        if (nodes != nullptr && !nodes->empty() && nodes->back().values<Attr>() != nullptr) {
            Morvanta::RPC::SplitEncoder split;
            for (const Attr& element : *nodes->back().values<Attr>()) split.append(element);
            // finish takes the elements that precede the appended list, here all of t's elements
            // but the last.
            ASSERT_EQ(Hex(split.finish({nodes->begin(), nodes->end() - 1})), Hex(bytes)) << t.toString();
            // Finished in its own buffer, which it gives up: the same bytes.
            ASSERT_EQ(Hex(std::move(split).finish({nodes->begin(), nodes->end() - 1})), Hex(bytes)) << t.toString();
        }

        const std::string damaged = mutate(bytes);
        // Damaged bytes must give the same key on both sides, whether both refuse them or both
        // decode them.
        ASSERT_EQ(Hex(Key(damaged)), Hex(ReferenceKey(damaged))) << Hex(damaged);
        refused += Key(damaged) == "refused";

        std::string noise(below(12), '\0');
        // Noise is 0 to 11 bytes, and about a third of them are 08 or 09, so short inputs often
        // begin a kind field or a fixed64 field.
        for (char& ch : noise) ch = static_cast<char>(below(3) == 0 ? 0x08 + below(2) : rng());
        ASSERT_EQ(Hex(Key(noise)), Hex(ReferenceKey(noise))) << Hex(noise);
    }
    // Both outcomes were exercised.
    EXPECT_GT(refused, 300);
    EXPECT_LT(refused, 2700);
}

// A tree whose encoding would pass 2 GiB is refused before anything is
// written (the message library gave back no bytes at all); shared subtrees
// make one cheap to build.
TEST(Wire, SerializingATreeBeyondTwoGibibytesThrows) {
    const Attr block = Pack(std::string(std::size_t{1} << 20, 'x'));
    // block is a 1 MiB string node, and the 2100 copies in one list share it, so the tree is cheap
    // to build yet encodes to more than 2 GiB.
    const Attr huge = List(std::vector<Attr>(2100, block));
    EXPECT_THROW(Serialize(huge), std::length_error);
    // The limit holds when the huge list is nested one level down as well.
    EXPECT_THROW(Serialize(List({Pack(1), huge})), std::length_error);
    // Each element costs 1 MiB of text plus 10 framing bytes: 12 and a 3-byte length, 08 05, and
    // 32 with a 3-byte length. The outer 08 01 adds 2 more.
    EXPECT_EQ(Serialize(List(std::vector<Attr>(3, block))).size(), 3 * ((1u << 20) + 10) + 2);
}
