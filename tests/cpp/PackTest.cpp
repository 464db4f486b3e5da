/*
 * Tests how C++ values are packed into RecursiveAttribute trees and unpacked from them, and how
 * command names are derived from type names. Each test is a table of cases compared against the
 * tree's toString form. Tuples, pairs, records with members() and vectors of non-array elements
 * become lists. Scalars and vectors of scalars become typed arrays, and enums become INT32. The
 * unpack cases go through Into, which prints the target even after a failure, so what Unpack wrote
 * before throwing is part of each expectation.
 */
#include <gtest/gtest.h>

#include "WireTestSupport.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "rpc/TypeName.h"

using Morvanta::RPC::Pack;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::Unpack;

namespace {

using wiretest::Outcome;

using Attr = RecursiveAttribute;
using Ids = std::vector<RemoteId>;
using Texts = std::vector<std::string>;

// Packed as the underlying int, so Auto is INT32[5]. Unpacking does no range check, so INT32[9] is
// accepted into a Mode.
enum class Mode { Off = 0, On = 1, Auto = 5 };

// A record as the packing sees it: its members, in order, through members().
struct Sample {
    // The non-default initial values show which members an unpack left untouched, e.g. "shorter
    // record" ends as [INT64[5], STRING["none"], INT32[3]].
    long long count = -1;
    std::string label = "none";
    int level = 3;
    // Both overloads return a tuple of references: Unpack writes through the non-const one and
    // Pack reads through the const one, in this member order.
    auto members() { return std::tie(count, label, level); }
    auto members() const { return std::tie(count, label, level); }
};

// A record with a composite member.
struct Window {
    int id = 0;
    // Packs as a nested list. The -1 defaults reveal when a too-short nested list left it
    // unchanged.
    std::tuple<int, int> range{-1, -1};
    auto members() { return std::tie(id, range); }
    auto members() const { return std::tie(id, range); }
};

// Wraps already packed elements into one list node, so a test can build sources whose shape
// matches no single C++ type.
Attr List(std::vector<Attr> elements) { return Attr(std::move(elements)); }

// Readable form of a value: its packed tree; maps as {key: value, ...} and
// tuples element by element, since maps are only ever read.
template <class T>
std::string Show(const T& value);
// The overloads are declared before any body because unqualified lookup inside a template body
// sees only earlier declarations, and lookup on std types would not find these. Without them, a
// map inside a tuple would not reach the map overload.
template <class K, class V>
std::string Show(const std::map<K, V>& m);
template <class... T>
std::string Show(const std::tuple<T...>& t);

template <class T>
std::string Show(const T& value) {
    // Fallback for everything but maps and tuples: the packed tree's own string.
    return Pack(value).toString();
}
template <class K, class V>
std::string Show(const std::map<K, V>& m) {
    std::string out;
    // The separator is added only once out holds an entry. Entries come in the map's key order, so
    // keys packed as [2, 1] print as 1 then 2.
    for (const auto& entry : m) out += (out.empty() ? "" : ", ") + Show(entry.first) + ": " + Show(entry.second);
    return "{" + out + "}";
}
template <class... T>
std::string Show(const std::tuple<T...>& t) {
    std::string out;
    // The fold appends each member's Show in tuple order, so a member that is a map or tuple uses
    // its own overload.
    std::apply([&](const auto&... member) { ((out += (out.empty() ? "" : ", ") + Show(member)), ...); }, t);
    return "[" + out + "]";
}

// Unpacks `source` into a target that starts as `initial`; gives the outcome
// and the target afterwards, e.g. "ok [INT64[7], INT32[1]]".
template <class T>
std::function<std::string(const Attr&)> Into(T initial) {
    // initial is captured by value and each call copies it, so one reader can run repeatedly from
    // the same starting target.
    return [initial](const Attr& source) {
        T target = initial;
        // Per the expected strings, the outcome is "ok", the exception's class name such as
        // bad_cast or out_of_range, or "error: " followed by the message.
        const std::string outcome = Outcome([&] { Unpack(source, target); });
        return outcome + " " + Show(target);
    };
}

}  // namespace

TEST(Pack, CompositesBecomeListsOfTheirMembers) {
    // A const lvalue, so Pack must take its copying overload.
    const std::tuple<RemoteId, std::string, int> kept(RemoteId(7), "eth0", 2);
    struct Case {
        const char* name;
        Attr tree;
        std::string shape;
    };
    // An empty id list has no element to take its kind from and packs as INT32[]. A vector of
    // string vectors is a list of STRING arrays, while a vector of records is a list of lists and
    // packs as [] when empty.
    const std::vector<Case> cases = {
        {"no arguments", Pack(std::make_tuple()), "[]"},
        {"(id)", Pack(std::make_tuple(RemoteId(7))), "[INT64[7]]"},
        {"(id, int)", Pack(std::make_tuple(RemoteId(7), 1500)), "[INT64[7], INT32[1500]]"},
        {"(id, bool)", Pack(std::make_tuple(RemoteId(7), true)), "[INT64[7], INT32[1]]"},
        {"(text id, int)", Pack(std::make_tuple(RemoteId("a"), 0)), "[STRING[\"a\"], INT32[0]]"},
        {"(id, long long)", Pack(std::make_tuple(RemoteId(7), 5000000000LL)), "[INT64[7], INT64[5000000000]]"},
        {"(id, four long long)", Pack(std::make_tuple(RemoteId(1), 10LL, 20LL, 30LL, 40LL)),
         "[INT64[1], INT64[10], INT64[20], INT64[30], INT64[40]]"},
        {"(id, int, bool)", Pack(std::make_tuple(RemoteId(1), 4, false)), "[INT64[1], INT32[4], INT32[0]]"},
        {"(id, text, int)", Pack(std::make_tuple(RemoteId(1), std::string("10.0.0.1"), 24)),
         "[INT64[1], STRING[\"10.0.0.1\"], INT32[24]]"},
        {"(id, bytes)", Pack(std::make_tuple(RemoteId(1), std::vector<unsigned char>{0x00, 0xff})),
         "[INT64[1], STRING[\"\\x00\\xff\"]]"},
        {"(id, enum)", Pack(std::make_tuple(RemoteId(1), Mode::Auto)), "[INT64[1], INT32[5]]"},
        {"(id list)", Pack(std::make_tuple(Ids{1, 2, 3})), "[INT64[1, 2, 3]]"},
        {"(text id list)", Pack(std::make_tuple(Ids{"a", "b"})), "[STRING[\"a\", \"b\"]]"},
        {"(empty id list)", Pack(std::make_tuple(Ids{})), "[INT32[]]"},
        {"(text, text)", Pack(std::make_tuple(std::string("u"), std::string("p"))), "[STRING[\"u\"], STRING[\"p\"]]"},
        {"copying overload", Pack(kept), "[INT64[7], STRING[\"eth0\"], INT32[2]]"},
        {"nested tuple", Pack(std::make_tuple(1, std::make_tuple(2LL, std::make_tuple()))),
         "[INT32[1], [INT64[2], []]]"},
        {"pair", Pack(std::make_pair(std::string("k"), 2.5)), "[STRING[\"k\"], DOUBLE[2.5]]"},
        {"enum", Pack(Mode::On), "INT32[1]"},
        {"enum vector is one array", Pack(std::vector<Mode>{Mode::Off, Mode::Auto}), "INT32[0, 5]"},
        {"int vector is one array", Pack(std::make_tuple(std::vector<int>{1, 2})), "[INT32[1, 2]]"},
        {"record", Pack(Sample{9, "nine", 1}), "[INT64[9], STRING[\"nine\"], INT32[1]]"},
        {"record with tuple member", Pack(Window{2, {3, 4}}), "[INT32[2], [INT32[3], INT32[4]]]"},
        {"vector of records", Pack(std::vector<Sample>{Sample{}, Sample{1, "", 0}}),
         "[[INT64[-1], STRING[\"none\"], INT32[3]], [INT64[1], STRING[\"\"], INT32[0]]]"},
        {"empty vector of records", Pack(std::vector<Sample>{}), "[]"},
        {"vector of vectors", Pack(std::vector<Texts>{{"a", "b"}, {}}), "[STRING[\"a\", \"b\"], STRING[]]"},
        {"(id, vector of tuples)", Pack(std::make_tuple(RemoteId(1), std::vector<std::tuple<int>>{{5}, {6}})),
         "[INT64[1], [[INT32[5]], [INT32[6]]]]"},
    };
    // Streaming the name identifies which case failed.
    for (const Case& c : cases) EXPECT_EQ(c.tree.toString(), c.shape) << c.name;
}

TEST(Pack, MovingOverloadTakesTextsAndVectorsCopyingOneLeavesThem) {
    // The text is far too long for a small-string buffer, so pointer identity after the move shows
    // whether heap buffers were moved or copied.
    std::tuple<RemoteId, std::string, std::vector<long long>> args(RemoteId(3), std::string(500, 'f'),
                                                                   std::vector<long long>(50, 1));
    // Packing the lvalue first must leave args untouched, which the next two checks confirm before
    // args is moved.
    const Attr copied = Pack(args);
    EXPECT_EQ(std::get<1>(args), std::string(500, 'f'));
    EXPECT_EQ(std::get<2>(args).size(), 50u);

    // The buffer addresses are taken before the move. Seeing the same addresses inside the tree
    // proves the text and vector were moved, not copied.
    const char* text = std::get<1>(args).data();
    const long long* numbers = std::get<2>(args).data();
    const Attr moved = Pack(std::move(args));
    const std::vector<Attr>& elements = *moved.values<Attr>();
    EXPECT_EQ(elements.at(1).values<std::string>()->at(0).data(), text);
    EXPECT_EQ(elements.at(2).values<long long>()->data(), numbers);
    // Both overloads must still build equal trees.
    EXPECT_EQ(moved, copied);
}

TEST(Pack, MixedIdListsAreRefusedBeforeAnythingIsBuilt) {
    // Numeric and text ids cannot share one array, so both the moving and the copying overload
    // throw bad_cast for a mixed list.
    EXPECT_THROW(Pack(std::make_tuple(Ids{RemoteId(1), RemoteId("a")})), std::bad_cast);
    const std::tuple<RemoteId, Ids> kept(RemoteId(1), Ids{"a", 2});
    EXPECT_THROW(Pack(kept), std::bad_cast);
}

TEST(Pack, UnpackingComposites) {
    struct Case {
        const char* name;
        Attr source;
        std::function<std::string(const Attr&)> read;
        std::string expected;
    };
    using IdInt = std::tuple<RemoteId, int>;
    using IntInt = std::tuple<int, int>;
    // Moving a out leaves it without a node. Unpacking from it gives the "Tried to read from empty
    // RecursiveAttribute." error and leaves the target untouched.
    const Attr noNode = [] {
        Attr a;
        Attr taken(std::move(a));
        return a;
    }();
    // A tuple fills its members in order and throws at the first missing or wrong element, keeping
    // what it already wrote. A record keeps its defaults for missing or out_of_range members, but
    // a bad_cast still propagates. Vectors append to what the target held. Maps take [keys,
    // values], overwrite named keys, keep others and let the last repeated key win. A key/value
    // count mismatch throws before the map changes.
    const std::vector<Case> cases = {
        // tuples and pairs
        {"(id, int)", List({Pack(7LL), Pack(1500)}), Into(IdInt{}), "ok [INT64[7], INT32[1500]]"},
        {"extra elements ignored", List({Pack(1), Pack(2), Pack(3)}), Into(IntInt{0, 0}), "ok [INT32[1], INT32[2]]"},
        {"too short fills the members before", List({Pack(1)}), Into(IntInt{-1, -1}),
         "out_of_range [INT32[1], INT32[-1]]"},
        {"tuple from an array", Pack(1), Into(IntInt{-1, -1}), "bad_cast [INT32[-1], INT32[-1]]"},
        {"member of the wrong kind", List({Pack(1), Pack(2LL)}), Into(IntInt{-1, -1}),
         "bad_cast [INT32[1], INT32[-1]]"},
        {"tuple from no node", noNode, Into(IntInt{-1, -1}),
         "error: Tried to read from empty RecursiveAttribute. [INT32[-1], INT32[-1]]"},
        {"empty tuple from empty list", List({}), Into(std::tuple<>()), "ok []"},
        {"pair", List({Pack(std::string("k")), Pack(2.5)}), Into(std::pair<std::string, double>()),
         "ok [STRING[\"k\"], DOUBLE[2.5]]"},
        // enumerations: no range check
        {"enum", Pack(5), Into(Mode::Off), "ok INT32[5]"},
        {"enum outside the values", Pack(9), Into(Mode::Off), "ok INT32[9]"},
        {"enum vector", Pack(std::vector<int>{1, 7}), Into(std::vector<Mode>{}), "ok INT32[1, 7]"},
        {"enum from int64", Pack(1LL), Into(Mode::Off), "bad_cast INT32[0]"},
        // vectors of non-array elements
        {"vector of text lists", List({Pack(Texts{"a"}), Pack(Texts{})}), Into(std::vector<Texts>{}),
         "ok [STRING[\"a\"], STRING[]]"},
        {"vector appends", List({Pack(Texts{"b"})}), Into(std::vector<Texts>{{"a"}}),
         "ok [STRING[\"a\"], STRING[\"b\"]]"},
        {"vector from an array", Pack(Texts{"a"}), Into(std::vector<Texts>{}), "bad_cast []"},
        {"vector of records", List({List({Pack(5LL)}), List({})}), Into(std::vector<Sample>{}),
         "ok [[INT64[5], STRING[\"none\"], INT32[3]], [INT64[-1], STRING[\"none\"], INT32[3]]]"},
        // maps: [keys, values]
        {"map", List({Pack(std::vector<long long>{2, 1}), Pack(Texts{"b", "a"})}),
         Into(std::map<long long, std::string>{}), "ok {INT64[1]: STRING[\"a\"], INT64[2]: STRING[\"b\"]}"},
        {"map, last repeated key wins", List({Pack(std::vector<long long>{1, 1}), Pack(Texts{"a", "b"})}),
         Into(std::map<long long, std::string>{}), "ok {INT64[1]: STRING[\"b\"]}"},
        {"map keeps entries it does not name", List({Pack(std::vector<long long>{1}), Pack(Texts{"x"})}),
         Into(std::map<long long, std::string>{{1, "old"}, {5, "five"}}),
         "ok {INT64[1]: STRING[\"x\"], INT64[5]: STRING[\"five\"]}"},
        {"map with more keys than values", List({Pack(std::vector<long long>{1, 2}), Pack(Texts{"a"})}),
         Into(std::map<long long, std::string>{{9, "kept"}}),
         "error: Deserialization failed for std::map: number of keys != number of values. {INT64[9]: "
         "STRING[\"kept\"]}"},
        {"map with more values than keys", List({Pack(std::vector<long long>{}), Pack(Texts{"a"})}),
         Into(std::map<long long, std::string>{}),
         "error: Deserialization failed for std::map: number of keys != number of values. {}"},
        {"map without values", List({Pack(std::vector<long long>{1})}), Into(std::map<long long, std::string>{}),
         "out_of_range {}"},
        {"empty map", List({Pack(std::vector<long long>{}), Pack(Texts{})}), Into(std::map<long long, std::string>{}),
         "ok {}"},
        {"users by id", List({Pack(Ids{7, 8}), List({Pack(Texts{"ann", "bob"}), Pack(Texts{})})}),
         Into(std::map<RemoteId, Texts>{}), "ok {INT64[7]: STRING[\"ann\", \"bob\"], INT64[8]: STRING[]}"},
        {"users by text id", List({Pack(Ids{"u1"}), List({Pack(Texts{"x"})})}), Into(std::map<RemoteId, Texts>{}),
         "ok {STRING[\"u1\"]: STRING[\"x\"]}"},
        {"users by id, empty", List({Pack(Ids{}), List({})}), Into(std::map<RemoteId, Texts>{}), "ok {}"},
        {"counter with stats", List({Pack(4LL), List({Pack(Texts{"rx", "tx"}), Pack(std::vector<long long>{10, 20})})}),
         Into(std::tuple<long long, std::map<std::string, long long>>{}),
         "ok [INT64[4], {STRING[\"rx\"]: INT64[10], STRING[\"tx\"]: INT64[20]}]"},
        // records: members that are missing or yield out_of_range keep their defaults
        {"record", List({Pack(5LL), Pack(std::string("x")), Pack(1)}), Into(Sample{}),
         "ok [INT64[5], STRING[\"x\"], INT32[1]]"},
        {"shorter record", List({Pack(5LL)}), Into(Sample{}), "ok [INT64[5], STRING[\"none\"], INT32[3]]"},
        {"empty record", List({}), Into(Sample{}), "ok [INT64[-1], STRING[\"none\"], INT32[3]]"},
        {"longer record", List({Pack(5LL), Pack(std::string("x")), Pack(1), Pack(2)}), Into(Sample{}),
         "ok [INT64[5], STRING[\"x\"], INT32[1]]"},
        {"empty array member", List({Pack(std::vector<long long>{}), Pack(std::string("x"))}), Into(Sample{}),
         "ok [INT64[-1], STRING[\"x\"], INT32[3]]"},
        {"member of the wrong kind", List({Pack(5)}), Into(Sample{}),
         "bad_cast [INT64[-1], STRING[\"none\"], INT32[3]]"},
        {"record from an array", Pack(5LL), Into(Sample{}), "bad_cast [INT64[-1], STRING[\"none\"], INT32[3]]"},
        {"nested tuple too short keeps its default", List({Pack(2), List({Pack(3)})}), Into(Window{}),
         "ok [INT32[2], [INT32[-1], INT32[-1]]]"},
        {"nested tuple", List({Pack(2), List({Pack(3), Pack(4)})}), Into(Window{}),
         "ok [INT32[2], [INT32[3], INT32[4]]]"},
    };
    // Each case's read runs on its own source, and the failing case is named.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.source), c.expected) << c.name;
}

TEST(Pack, ArgumentListsSurviveARoundTrip) {
    using Args = std::tuple<RemoteId, std::string, Ids, std::vector<unsigned char>, std::vector<double>, Mode, bool>;
    // The explicit length keeps the embedded NUL, and the bytes include 0 and 255, so the round
    // trip must be byte-exact.
    const Args sent(RemoteId("p1"), std::string("a\0b", 3), Ids{4, 5}, std::vector<unsigned char>{0, 1, 255},
                    std::vector<double>{0.25}, Mode::Auto, true);
    Args received;
    Unpack(Pack(sent), received);
    // Checks that every member, including the text id, the enum and the bool, comes back equal
    // after a round trip.
    EXPECT_EQ(received, sent);
}

// ---- command names ----------------------------------------------------------

namespace Morvanta {
namespace Communication {
namespace NamingProbe {
namespace Inner {
// Lies under Communication, so its name drops the "Morvanta.Communication." prefix and keeps the
// rest with dots.
struct GetRange {};
}  // namespace Inner
}  // namespace NamingProbe
// Directly under Communication, the name is just the type name.
struct ProbePing {};
namespace ProbeCustom {
struct Odd {};
// Identity<Odd> has Odd as a template argument, so argument-dependent lookup finds this overload
// in Odd's namespace. Its result replaces the derived name.
inline std::string GetTypeName(RPC::Identity<Odd>) { return "Custom.Renamed"; }
}  // namespace ProbeCustom
}  // namespace Communication
namespace ProbeElsewhere {
// Outside Communication, no prefix is dropped, giving "Morvanta.ProbeElsewhere.Thing".
struct Thing {};
}  // namespace ProbeElsewhere
}  // namespace Morvanta

TEST(CommandName, QualifiedNameWithoutTheCommunicationPrefix) {
    namespace M = Morvanta;
    using M::RPC::Detail::BatchCommandName;
    using M::RPC::Detail::CommandName;
    struct Case {
        std::string actual;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {CommandName<M::Communication::NamingProbe::Inner::GetRange>(), "NamingProbe.Inner.GetRange"},
        {BatchCommandName<M::Communication::NamingProbe::Inner::GetRange>(), "NamingProbe.Inner.GetRange/Batch"},
        {CommandName<M::Communication::ProbePing>(), "ProbePing"},
        {CommandName<M::Communication::ProbeCustom::Odd>(), "Custom.Renamed"},
        {BatchCommandName<M::Communication::ProbeCustom::Odd>(), "Custom.Renamed/Batch"},
        {CommandName<M::RPC::Detail::GetCommands>(), "RPC.Server.GetCommands"},
        {CommandName<M::ProbeElsewhere::Thing>(), "Morvanta.ProbeElsewhere.Thing"},
    };
    // Names are computed when the table is built, so a throwing derivation fails the whole test
    // rather than one case.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CommandName, ReplaceScansNonOverlappingFromTheStart) {
    struct Case {
        std::string text;
        std::string find;
        std::string replacement;
        std::string result;
    };
    // Scanning resumes after each replacement, so "aaa" with "aa" gives "ba", not an overlapping
    // match. An empty search text leaves the input as it was.
    const std::vector<Case> cases = {
        {"a::b::c", "::", ".", "a.b.c"}, {"aaa", "aa", "b", "ba"},
        {"ab", "a", "aa", "aab"},  // the replacement is not scanned again
        {"abc", "", "x", "abc"},         {"", "a", "b", ""},
        {"x::", "::", "", "x"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Replace edits the string in place, so each case works on its own copy of the text.
        Morvanta::RPC::Replace(text, c.find, c.replacement);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.find;
    }
    // Text that is not a mangled name comes back unchanged.
    EXPECT_EQ(Morvanta::RPC::Demangle("not a mangled name"), "not a mangled name");
}
