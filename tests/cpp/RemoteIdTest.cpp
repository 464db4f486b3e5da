/*
 * Checks RemoteId, a value that is empty, a 64-bit integer or a byte string, in each of its uses:
 * text and stream output, kind tests and accessors, a strict order, equality, copying, and packing
 * into RecursiveAttribute trees and unpacking back. Most tests are tables of cases walked in one
 * loop, with the case named or shown in each failure message. Outcome, from WireTestSupport, runs
 * a call and returns "ok" or the name of what it threw, so a failure is compared like a value. A
 * last test checks that a ClientObject keeps the client and id it was built with.
 */
#include <gtest/gtest.h>

#include "WireTestSupport.h"

#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"

using Morvanta::RPC::Pack;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::Unpack;

namespace {

using wiretest::Outcome;

using Attr = RecursiveAttribute;
using Ids = std::vector<RemoteId>;

// Shows an id with its kind, so that 5 and "5" differ: int:5, text:5, empty.
std::string Show(const RemoteId& id) {
    if (id.isInt64()) return "int:" + id.toString();
    if (id.isString()) return "text:" + id.toString();
    return "empty";
}

// Joins the shown ids with single spaces inside braces, so an empty list reads "{}" and two ids
// read "{int:1 text:b}".
std::string Show(const Ids& ids) {
    std::string out;
    // The separator is added only once out holds something, so no space leads the first id.
    for (const RemoteId& id : ids) out += (out.empty() ? "" : " ") + Show(id);
    return "{" + out + "}";
}

}  // namespace

TEST(RemoteId, TextFormAndStreamOutput) {
    struct Case {
        RemoteId id;
        const char* text;
    };
    // The smallest long long has no positive counterpart, so printing it must not negate it. The
    // empty id prints as "RemoteId()" but an empty text prints nothing, which keeps the two apart
    // in output.
    const std::vector<Case> cases = {
        {RemoteId(42), "42"},       {RemoteId(-7), "-7"},
        {RemoteId(0), "0"},         {RemoteId(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {RemoteId("p3"), "p3"},     {RemoteId(""), ""},
        {RemoteId(), "RemoteId()"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id.toString(), c.text);
        std::ostringstream os;
        os << c.id;
        EXPECT_EQ(os.str(), c.text);
    }
}

TEST(RemoteId, KindsAndTheirAccessors) {
    struct Case {
        const char* name;
        RemoteId id;
        bool isInt;
        bool isText;
        std::string asInt;  // "bad_cast" when the accessor refuses
        std::string asText;
    };
    const std::vector<Case> cases = {
        {"integer", RemoteId(5LL), true, false, "5", "bad_cast"},
        {"integer from int", RemoteId(-3), true, false, "-3", "bad_cast"},
        {"text", RemoteId(std::string("5")), false, true, "bad_cast", "5"},
        {"text with zero byte", RemoteId(std::string("a\0b", 3)), false, true, "bad_cast", std::string("a\0b", 3)},
        {"empty", RemoteId(), false, false, "bad_cast", "bad_cast"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id.isInt64(), c.isInt) << c.name;
        EXPECT_EQ(c.id.isString(), c.isText) << c.name;
        // Both strings start as "bad_cast", so an accessor that throws std::bad_cast leaves that
        // marker in place; any other exception escapes the loop and fails the test.
        std::string asInt = "bad_cast", asText = "bad_cast";
        try {
            asInt = std::to_string(c.id.asInt64());
        } catch (const std::bad_cast&) {
        }
        try {
            asText = c.id.asString();
        } catch (const std::bad_cast&) {
        }
        EXPECT_EQ(asInt, c.asInt) << c.name;
        EXPECT_EQ(asText, c.asText) << c.name;
    }
}

TEST(RemoteId, OrderIsStrictAndPutsEmptyThenTextsThenIntegers) {
    struct Case {
        RemoteId a;
        RemoteId b;
        bool less;     // a < b
        bool greater;  // b < a
    };
    // Texts compare bytewise as unsigned bytes: "B" (0x42) comes before "a" (0x61), 0x7f comes
    // before 0x80, and a prefix comes before any longer text. Every text sorts before every
    // integer, whatever its digits, so "9" is below -5, and the empty id is below both kinds.
    const std::vector<Case> cases = {
        {RemoteId(5), RemoteId(6), true, false},
        {RemoteId(-1), RemoteId(0), true, false},
        {RemoteId(std::numeric_limits<long long>::min()), RemoteId(std::numeric_limits<long long>::max()), true, false},
        {RemoteId(3), RemoteId(3), false, false},
        {RemoteId("a"), RemoteId("ab"), true, false},
        {RemoteId("ab"), RemoteId("b"), true, false},
        {RemoteId("B"), RemoteId("a"), true, false},
        {RemoteId("a"), RemoteId("a"), false, false},
        {RemoteId(std::string("\x7f")), RemoteId(std::string("\x80")), true, false},  // unsigned bytes
        {RemoteId(std::string("a")), RemoteId(std::string("a\0", 2)), true, false},
        {RemoteId("p3"), RemoteId(0), true, false},
        {RemoteId("9"), RemoteId(-5), true, false},
        {RemoteId(), RemoteId(0), true, false},
        {RemoteId(), RemoteId(""), true, false},
        {RemoteId(), RemoteId(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << Show(c.a) << " < " << Show(c.b);
        EXPECT_EQ(c.b < c.a, c.greater) << Show(c.b) << " < " << Show(c.a);
    }

    // RemoteId(2) appears twice, and the map keeps one of them, so five keys remain. Their walk
    // order shows the whole ranking at once.
    std::map<RemoteId, int> byId{{RemoteId(2), 0},   {RemoteId("b"), 0}, {RemoteId(-9), 0},
                                 {RemoteId("a"), 0}, {RemoteId(), 0},    {RemoteId(2), 0}};
    std::string order;
    for (const auto& entry : byId) order += Show(entry.first) + " ";
    EXPECT_EQ(order, "empty text:a text:b int:-9 int:2 ");
}

TEST(RemoteId, EqualityNeedsTheSameKindAndValue) {
    struct Case {
        RemoteId a;
        RemoteId b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {RemoteId(5), RemoteId(5LL), true},
        {RemoteId(5), RemoteId("5"), false},
        {RemoteId("x"), RemoteId(std::string("x")), true},
        {RemoteId("x"), RemoteId(std::string("x\0", 2)), false},
        {RemoteId(5), RemoteId(6), false},
        {RemoteId(), RemoteId(), true},
        {RemoteId(), RemoteId(0), false},
        {RemoteId(), RemoteId(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << Show(c.a) << " == " << Show(c.b);
        // Each pair is also compared in reverse, so equality must not depend on which operand is
        // on the left.
        EXPECT_EQ(c.b == c.a, c.equal) << Show(c.b) << " == " << Show(c.a);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(RemoteId, CopiesShareTheValue) {
    // A long text makes sure the whole value survives the copy and the assignment, not just a
    // short prefix.
    const RemoteId original(std::string(1000, 'q'));
    const RemoteId copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    RemoteId assigned(1);
    // The assignment changes an integer id into a text id, so the kind must follow the value.
    assigned = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(assigned, original);
    EXPECT_EQ(assigned.asString(), std::string(1000, 'q'));
}

TEST(RemoteId, PackingOneIdOrAList) {
    struct Case {
        const char* name;
        std::function<Attr()> pack;
        std::string result;  // the tree, or the failure
    };
    // One id packs as a one-element array of its kind, so a list of one packs the same as a lone
    // id. An empty list becomes an empty INT32 array. A list mixing kinds, or holding an empty id
    // at any place, throws std::bad_cast.
    const std::vector<Case> cases = {
        {"integer id", [] { return Pack(RemoteId(42)); }, "INT64[42]"},
        {"text id", [] { return Pack(RemoteId("p3")); }, "STRING[\"p3\"]"},
        {"empty id", [] { return Pack(RemoteId()); }, "bad_cast"},
        {"integer list",
         [] {
             return Pack(Ids{1, 2, 3});
         },
         "INT64[1, 2, 3]"},
        {"text list",
         [] {
             return Pack(Ids{"a", "", "c"});
         },
         "STRING[\"a\", \"\", \"c\"]"},
        {"one-element list", [] { return Pack(Ids{RemoteId(9)}); }, "INT64[9]"},
        {"empty list", [] { return Pack(Ids{}); }, "INT32[]"},
        {"text then integer",
         [] {
             return Pack(Ids{"a", 2});
         },
         "bad_cast"},
        {"integer then text",
         [] {
             return Pack(Ids{2, "a"});
         },
         "bad_cast"},
        {"mixed at the end",
         [] {
             return Pack(Ids{1, 2, 3, "x"});
         },
         "bad_cast"},
        {"empty id first",
         [] {
             return Pack(Ids{RemoteId(), 1});
         },
         "bad_cast"},
        {"empty id later",
         [] {
             return Pack(Ids{1, RemoteId()});
         },
         "bad_cast"},
    };
    for (const Case& c : cases) {
        std::string result;
        // result is set only when c.pack() returns, so the next line compares the tree on "ok" and
        // the failure name otherwise.
        const std::string outcome = Outcome([&] { result = c.pack().toString(); });
        EXPECT_EQ(outcome == "ok" ? result : outcome, c.result) << c.name;
    }
}

TEST(RemoteId, UnpackingOneIdReadsOnlyInt64AndStringArrays) {
    struct Case {
        const char* name;
        Attr node;
        RemoteId before;
        std::string outcome;
        std::string after;
    };
    // Only the first element of an INT64 or STRING array is read, so {7, 8} gives int:7. Any other
    // node kind, including INT32 and nested lists, returns without error and leaves the old id. An
    // empty array throws out_of_range and also leaves the id.
    const std::vector<Case> cases = {
        {"int64", Pack(7LL), RemoteId(), "ok", "int:7"},
        {"int64, further elements ignored", Pack(std::vector<long long>{7, 8}), RemoteId("old"), "ok", "int:7"},
        {"string", Pack(std::string("x")), RemoteId(1), "ok", "text:x"},
        {"digits stay text", Pack(std::string("5")), RemoteId(), "ok", "text:5"},
        {"int32 is not widened", Pack(3), RemoteId(), "ok", "empty"},
        {"int32 keeps the old id", Pack(3), RemoteId(11), "ok", "int:11"},
        {"double", Pack(3.0), RemoteId("old"), "ok", "text:old"},
        {"list", Attr(std::vector<Attr>{Pack(3LL)}), RemoteId(), "ok", "empty"},
        {"empty int64", Pack(std::vector<long long>{}), RemoteId(4), "out_of_range", "int:4"},
        {"empty string array", Pack(std::vector<std::string>{}), RemoteId(), "out_of_range", "empty"},
    };
    for (const Case& c : cases) {
        RemoteId id = c.before;
        EXPECT_EQ(Outcome([&] { Unpack(c.node, id); }), c.outcome) << c.name;
        EXPECT_EQ(Show(id), c.after) << c.name;
    }
}

TEST(RemoteId, UnpackingAListAppendsOneIdPerElement) {
    struct Case {
        const char* name;
        Attr node;
        Ids before;
        std::string after;
    };
    // Each element of an INT64 or STRING array is appended after the ids already present. Other
    // node kinds append nothing and do not throw, which is also how the empty INT32 array of a
    // packed empty list reads back as "{}".
    const std::vector<Case> cases = {
        {"int64 array", Pack(std::vector<long long>{7, 8}), {}, "{int:7 int:8}"},
        {"string array", Pack(std::vector<std::string>{"x"}), {}, "{text:x}"},
        {"empty list as packed", Pack(Ids{}), {}, "{}"},
        {"empty int64 array", Pack(std::vector<long long>{}), {}, "{}"},
        {"int32 array appends nothing", Pack(std::vector<int>{1, 2}), {}, "{}"},
        {"double array appends nothing", Pack(1.0), {}, "{}"},
        {"list appends nothing", Attr(std::vector<Attr>{Pack(1LL)}), {}, "{}"},
        {"appends to what is there", Pack(std::vector<std::string>{"b"}), {RemoteId(1)}, "{int:1 text:b}"},
    };
    for (const Case& c : cases) {
        Ids ids = c.before;
        Unpack(c.node, ids);
        EXPECT_EQ(Show(ids), c.after) << c.name;
    }
}

TEST(RemoteId, ListsSurviveAPackUnpackRoundTrip) {
    // The empty list goes out as INT32[] and returns empty. The extreme integers and the empty
    // text must come back exactly.
    for (const Ids& list : {Ids{}, Ids{-1, 0, std::numeric_limits<long long>::max()}, Ids{"a", "", "zz"}}) {
        Ids back;
        Unpack(Pack(list), back);
        EXPECT_EQ(back, list) << Show(list);
    }
}

TEST(RemoteId, UnpackingFromAnAttributeWithoutANodeFails) {
    Attr a = Pack(1LL);
    // Moving a into taken leaves a without a node, and reading it must then fail with the message
    // below.
    Attr taken(std::move(a));
    RemoteId id(5);
    Ids ids;
    const std::string expected = "error: Tried to read from empty RecursiveAttribute.";
    EXPECT_EQ(Outcome([&] { Unpack(a, id); }), expected);
    EXPECT_EQ(Outcome([&] { Unpack(a, ids); }), expected);
    // The failed read leaves id at its old value.
    EXPECT_EQ(Show(id), "int:5");
}

#include "rpc/Client.h"
#include "rpc/ClientObject.h"
#include "sim/core/SimServer.h"

namespace {

// Mirror derives from ClientObject through itself and takes its constructors, so the base can be
// built without a family of its own.
struct Mirror : Morvanta::RPC::ClientObject<Mirror> {
    using ClientObject<Mirror>::ClientObject;
};

TEST(ClientObject, HoldsItsClientAndIdForLife) {
    loadspring::sim::SimServer sim;
    // The simulated server must be started before the client is built, because the client is given
    // its port.
    sim.start();
    const Morvanta::RPC::Client client("127.0.0.1", sim.port(), 5);
    Mirror mirror(client, Morvanta::RPC::RemoteId(42));
    // Reading through the ClientGetter base must reach the same object as reading through mirror.
    const Morvanta::RPC::ClientGetter& viaGetter = mirror;
    // The addresses match, so getClient hands back the client passed to the constructor, not a
    // copy of it.
    EXPECT_EQ(&viaGetter.getClient(), &client);
    EXPECT_EQ(&mirror.getClient(), &client);
    EXPECT_EQ(mirror.getRemoteId(), Morvanta::RPC::RemoteId(42));
}

}  // namespace
