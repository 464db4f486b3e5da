#pragma once
// Helpers for the value-type tests: trees written by hand, and a value's trip
// through the whole wire path (value -> tree -> bytes -> tree -> value).

#include <string>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"

namespace ValueTypesTest {

using Tree = Morvanta::RPC::RecursiveAttribute;

inline Tree List(std::vector<Tree> elements) { return Tree(std::move(elements)); }
inline Tree Ints(std::vector<int> values) { return Tree(std::move(values)); }
inline Tree Longs(std::vector<long long> values) { return Tree(std::move(values)); }
inline Tree Texts(std::vector<std::string> values) { return Tree(std::move(values)); }

inline Tree OverWire(const Tree& tree) { return Morvanta::RPC::Deserialize(Morvanta::RPC::Serialize(tree)); }

// Reads a tree into a fresh value of type T.
template <class T>
T Read(const Tree& tree) {
    using Morvanta::RPC::Unpack;
    T value{};
    Unpack(tree, value);
    return value;
}

template <class T>
Tree Write(const T& value) {
    using Morvanta::RPC::Pack;
    return Pack(value);
}

template <class T>
T RoundTrip(const T& value) {
    return Read<T>(OverWire(Write(value)));
}

// Runs f and returns the what() text of the exception of type E it throws;
// fails the test when it throws nothing or something else.
template <class E, class F>
std::string ThrownText(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
    return "no exception";
}

}  // namespace ValueTypesTest
