/*
 * Tests RecursiveAttribute, a tree whose nodes are either typed arrays (int, long long, double,
 * string) or lists of further attributes. Pack builds nodes, toString renders them as KIND[values]
 * or [elements], == compares them, Unpack reads them back into typed targets, and visit dispatches
 * on the root's kind. Most tests are tables of cases checked in one loop, with the case name
 * streamed into any failure message. Other tests compare the addresses of stored vectors to show
 * that copies, lists and rvalue Pack calls share or move buffers rather than copy them, and that
 * moving an attribute leaves it without a node.
 */
#include <gtest/gtest.h>

#include "WireTestSupport.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "rpc/RecursiveAttribute.h"

using Morvanta::RPC::Pack;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::Unpack;

namespace {

using wiretest::Outcome;

using Attr = RecursiveAttribute;

// What a call did: "ok", or the kind of failure it raised.
// An attribute whose node was moved out of it.
Attr NodeLess() {
    // Moving a into taken leaves a without a node, and returning a hands that node-less state to
    // the caller; taken is dropped at the end of the function.
    Attr a;
    Attr taken(std::move(a));
    return a;
}

// Takes the elements by value and passes them on as an rvalue, giving one list node whose children
// are exactly those attributes.
Attr List(std::vector<Attr> elements) { return Attr(std::move(elements)); }

// Unpacks into a target that starts as `initial` and shows the outcome and the
// target afterwards (through its packed form), e.g. "ok INT32[7]".
template <class T>
std::function<std::string(const Attr&)> Into(T initial) {
    // The lambda copies initial into a fresh target on every call, so each case starts from the
    // same value.
    return [initial](const Attr& source) {
        T target = initial;
        // The target is packed afterwards even when Unpack threw, which is what shows whether a
        // failed read left it untouched. For example, Into(42) applied to Pack(5LL) gives
        // "bad_cast INT32[42]".
        const std::string outcome = Outcome([&] { Unpack(source, target); });
        return outcome + " " + Pack(target).toString();
    };
}

// Unlike bad_cast and out_of_range, this failure is expected as "error: " plus the exception's
// message rather than as a bare exception kind.
const char kEmptyError[] = "error: Tried to read from empty RecursiveAttribute.";

}  // namespace

// Pack picks the node kind from the C++ type. bool becomes INT32 0 or 1, and a scalar becomes a
// one-element array. std::string and byte vectors both become STRING, with zero bytes kept and
// shown as \x00. A default Attr is an empty INT32 array, while an empty list is a separate node
// printed as [].
TEST(ValueTree, PackBuildsTheNodeOfTheValuesKind) {
    struct Case {
        const char* name;
        Attr tree;
        const char* shape;
    };
    const std::vector<Case> cases = {
        {"int", Pack(5), "INT32[5]"},
        {"one-element int vector", Pack(std::vector<int>{5}), "INT32[5]"},
        {"true", Pack(true), "INT32[1]"},
        {"false", Pack(false), "INT32[0]"},
        {"long long", Pack(-5LL), "INT64[-5]"},
        {"double", Pack(1.5), "DOUBLE[1.5]"},
        {"text", Pack(std::string("ab")), "STRING[\"ab\"]"},
        {"text with a zero byte", Pack(std::string("a\0b", 3)), "STRING[\"a\\x00b\"]"},
        {"bytes", Pack(std::vector<unsigned char>{0x00, 0xff, 0x41}), "STRING[\"\\x00\\xffA\"]"},
        {"no bytes", Pack(std::vector<unsigned char>{}), "STRING[\"\"]"},
        {"long long vector", Pack(std::vector<long long>{1, -2}), "INT64[1, -2]"},
        {"double vector", Pack(std::vector<double>{0.5, -2}), "DOUBLE[0.5, -2]"},
        {"text vector", Pack(std::vector<std::string>{"x", ""}), "STRING[\"x\", \"\"]"},
        {"empty text vector", Pack(std::vector<std::string>{}), "STRING[]"},
        {"default", Attr(), "INT32[]"},
        {"empty list", Pack(std::vector<Attr>{}), "[]"},
        {"nested list", List({Pack(1), List({Pack(2LL), Attr()})}), "[INT32[1], [INT64[2], INT32[]]]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.tree.toString(), c.shape) << c.name;
}

// Only node kind and element values count, so the C++ type used for packing does not matter (bool
// vs int, string vs bytes, scalar vs one-element vector). INT32 vs INT64, default vs empty list,
// element order and a value at any depth all make trees unequal, and a node-less attribute equals
// no attribute that has a node.
TEST(ValueTree, EqualityComparesKindAndContents) {
    struct Case {
        const char* name;
        Attr a;
        Attr b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"scalar and one-element vector", Pack(5), Pack(std::vector<int>{5}), true},
        {"bool and int", Pack(true), Pack(1), true},
        {"default and empty int vector", Attr(), Pack(std::vector<int>{}), true},
        {"default and empty list", Attr(), Pack(std::vector<Attr>{}), false},
        {"int32 and int64", Pack(1), Pack(1LL), false},
        {"text and bytes", Pack(std::string("a")), Pack(std::vector<unsigned char>{'a'}), true},
        {"element order", Pack(std::vector<int>{1, 2}), Pack(std::vector<int>{2, 1}), false},
        {"nested", List({List({Pack(1)})}), List({List({Pack(1)})}), true},
        {"nested differs deep", List({List({Pack(1)})}), List({List({Pack(2)})}), false},
        {"node and no node", Attr(), NodeLess(), false},
    };
    // Both orders are checked so that == stays symmetric, including the case where only one side
    // has a node.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    }
}

// A single-value target is read from the first element, and a vector target is replaced wholesale.
// Kinds are never converted: a mismatch throws bad_cast, an empty array read into a scalar throws
// out_of_range, and a node-less source throws its own error. After every failure the target still
// shows its initial value.
TEST(ValueTree, UnpackReadsOnlyItsOwnKindAndLeavesTheTargetOnFailure) {
    struct Case {
        const char* name;
        Attr source;
        std::function<std::string(const Attr&)> read;
        std::string expected;
    };
    // A kind-mismatch row expects this prefix followed by the target's unchanged packed form.
    const std::string bad = "bad_cast";
    const std::vector<Case> cases = {
        {"first of several ints", Pack(std::vector<int>{7, 8, 9}), Into(0), "ok INT32[7]"},
        {"bool from 2", Pack(2), Into(false), "ok INT32[1]"},
        {"bool from 0", Pack(0), Into(true), "ok INT32[0]"},
        {"long long", Pack(-3LL), Into(0LL), "ok INT64[-3]"},
        {"double", Pack(2.5), Into(0.0), "ok DOUBLE[2.5]"},
        {"text", Pack(std::vector<std::string>{"a", "b"}), Into(std::string("x")), "ok STRING[\"a\"]"},
        {"bytes keep zero bytes", Pack(std::string("\0z\0", 3)), Into(std::vector<unsigned char>{1}),
         "ok STRING[\"\\x00z\\x00\"]"},
        {"int vector replaces", Pack(std::vector<int>{4}), Into(std::vector<int>{1, 2}), "ok INT32[4]"},
        {"int vector from default", Attr(), Into(std::vector<int>{1}), "ok INT32[]"},
        {"list elements", List({Pack(1), Pack(2LL)}), Into(std::vector<Attr>{}), "ok [INT32[1], INT64[2]]"},
        {"any tree", List({Pack(1)}), Into(Attr()), "ok [INT32[1]]"},
        // kinds are never converted
        {"int from int64", Pack(5LL), Into(42), bad + " INT32[42]"},
        {"long long from int32", Pack(5), Into(42LL), bad + " INT64[42]"},
        {"double from int32", Pack(1), Into(0.5), bad + " DOUBLE[0.5]"},
        {"int from text", Pack(std::string("5")), Into(42), bad + " INT32[42]"},
        {"text from int32", Pack(5), Into(std::string("x")), bad + " STRING[\"x\"]"},
        {"bytes from int32", Pack(5), Into(std::vector<unsigned char>{1}), bad + " STRING[\"\\x01\"]"},
        {"bool from int64", Pack(1LL), Into(false), bad + " INT32[0]"},
        {"int vector from list", List({Pack(1)}), Into(std::vector<int>{9}), bad + " INT32[9]"},
        {"list from default", Attr(), Into(std::vector<Attr>{Pack(9)}), bad + " [INT32[9]]"},
        {"int from empty list", List({}), Into(42), bad + " INT32[42]"},
        {"long long vector from int32", Pack(std::vector<int>{1}), Into(std::vector<long long>{}), bad + " INT64[]"},
        // empty arrays give nothing to a reader of one value
        {"int from default", Attr(), Into(42), "out_of_range INT32[42]"},
        {"text from empty array", Pack(std::vector<std::string>{}), Into(std::string("x")),
         "out_of_range STRING[\"x\"]"},
        {"double from empty array", Pack(std::vector<double>{}), Into(0.5), "out_of_range DOUBLE[0.5]"},
        // an attribute without a node
        {"int from no node", NodeLess(), Into(42), std::string(kEmptyError) + " INT32[42]"},
        {"int vector from no node", NodeLess(), Into(std::vector<int>{}), std::string(kEmptyError) + " INT32[]"},
        {"list from no node", NodeLess(), Into(std::vector<Attr>{}), std::string(kEmptyError) + " []"},
        {"tree from no node", NodeLess(), Into(Attr()), "ok <none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.source), c.expected) << c.name;
}

// Both moving into Pack and move assignment take the node away from the source, so hasNode() is
// false there afterwards.
TEST(ValueTree, MovedFromAttributeHasNoNode) {
    Attr a = Pack(3);
    Attr b = Pack(std::move(a));
    EXPECT_FALSE(a.hasNode());
    EXPECT_EQ(b.toString(), "INT32[3]");

    Attr c = List({Pack(1)});
    Attr d;
    d = std::move(c);
    EXPECT_FALSE(c.hasNode());
    EXPECT_EQ(d.toString(), "[INT32[1]]");
}

// The address of the int vector is the evidence here. Copying the attribute, packing it, putting
// it in a list, unpacking that list into elements, and unpacking the list into an Attr all lead
// back to the same stored data.
TEST(ValueTree, CopiesAndListsShareNodesInsteadOfCopyingData) {
    const Attr leaf = Pack(std::vector<int>{1, 2, 3});
    // values<int>() points at the node's stored vector, or is null when the node holds another
    // kind, so the pointer is checked before its address is compared.
    const std::vector<int>* data = leaf.values<int>();
    ASSERT_NE(data, nullptr);

    const Attr copy = leaf;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.values<int>(), data);
    EXPECT_EQ(Pack(leaf).values<int>(), data);

    const Attr list = Pack(std::vector<Attr>{leaf, leaf});
    std::vector<Attr> elements;
    Unpack(list, elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].values<int>(), data);
    EXPECT_EQ(elements[1].values<int>(), data);

    Attr whole;
    Unpack(list, whole);
    // An Attr target receives the list node itself, so both sides hand out the same element
    // vector.
    EXPECT_EQ(whole.values<Attr>(), list.values<Attr>());
}

// With an rvalue, Pack keeps the caller's buffer: the string, the long long vector and the vector
// of strings each end up at the same data address inside the node. The 1000-character strings are
// too long for small-string storage, so a moved string keeps its heap pointer.
TEST(ValueTree, RvalueOverloadsMoveTheBufferIntoTheNode) {
    std::string text(1000, 't');
    const char* textData = text.data();
    EXPECT_EQ(Pack(std::move(text)).values<std::string>()->at(0).data(), textData);

    std::vector<long long> numbers(100, 7);
    const long long* numberData = numbers.data();
    EXPECT_EQ(Pack(std::move(numbers)).values<long long>()->data(), numberData);

    std::vector<std::string> texts(3, std::string(1000, 's'));
    const std::string* textsData = texts.data();
    EXPECT_EQ(Pack(std::move(texts)).values<std::string>()->data(), textsData);
}

// Assigning a tree from itself, or from one of its own elements, must keep the source alive until
// the copy is made.
TEST(ValueTree, AssigningATreeToItselfOrToItsOwnSubtreeIsSafe) {
    Attr tree = List({List({Pack(std::string(100, 'x'))}), Pack(2)});
    const Attr& self = tree;
    // self aliases tree, so this is self-assignment through a reference.
    tree = self;
    EXPECT_EQ(tree.toString(), "[[STRING[\"" + std::string(100, 'x') + "\"]], INT32[2]]");

    // The handle held the only reference to the list; the subtree must stay alive.
    tree = tree.values<Attr>()->at(0);
    EXPECT_EQ(tree.toString(), "[STRING[\"" + std::string(100, 'x') + "\"]]");
    // One level deeper: tree is again the only holder of the list that owns the element being
    // assigned.
    tree = tree.values<Attr>()->at(0);
    EXPECT_EQ(tree.toString(), "STRING[\"" + std::string(100, 'x') + "\"]");
}

// Destroying list and its copy releases the list nodes, but kept still holds the STRING node,
// which must outlive every list that referred to it.
TEST(ValueTree, ReleasingAListKeepsElementsThatAreStillHeld) {
    Attr kept = Pack(std::vector<std::string>{"still", "here"});
    {
        Attr list = List({Pack(1), kept, List({kept})});
        Attr alsoList = list;
    }
    EXPECT_EQ(kept.toString(), "STRING[\"still\", \"here\"]");
}

namespace {

// Records which handler a visit called and with how many elements.
struct Recorder {
    // Each handler call appends one entry such as "int32:2;", so a second call or a call to the
    // wrong handler changes the string.
    std::string seen;
    void apply(const std::vector<int>& v) { seen += "int32:" + std::to_string(v.size()) + ";"; }
    void apply(const std::vector<long long>& v) { seen += "int64:" + std::to_string(v.size()) + ";"; }
    void apply(const std::vector<double>& v) { seen += "double:" + std::to_string(v.size()) + ";"; }
    void apply(const std::vector<std::string>& v) { seen += "string:" + std::to_string(v.size()) + ";"; }
    // Only counts the elements and does not visit them; any descent into a list is up to the
    // visitor.
    void apply(const std::vector<Attr>& v) { seen += "list:" + std::to_string(v.size()) + ";"; }
};

}  // namespace

// visit passes the root's stored vector to exactly one apply overload. A default Attr reaches the
// int handler with zero elements, and a packed empty string reaches the string handler with one
// element. A nested list reaches only the list handler, and only once.
TEST(ValueTree, AVisitCallsExactlyTheHandlerOfTheRootsKind) {
    struct Case {
        Attr tree;
        const char* seen;
    };
    const std::vector<Case> cases = {
        {Attr(), "int32:0;"},
        {Pack(std::vector<int>{1, 2}), "int32:2;"},
        {Pack(1LL), "int64:1;"},
        {Pack(std::vector<double>{1, 2, 3}), "double:3;"},
        {Pack(std::string()), "string:1;"},
        {List({Pack(1), List({Pack(2)})}), "list:2;"},  // the visitor descends itself
        {List({}), "list:0;"},
    };
    for (const Case& c : cases) {
        Recorder r;
        // r.seen is read after the visit, so the test relies on the wrapper forwarding each call
        // to this very Recorder.
        RecursiveAttribute::GenericVisitorWrapper<Recorder> wrapper(r);
        c.tree.visit(wrapper);
        EXPECT_EQ(r.seen, c.seen) << c.tree.toString();
    }
}
