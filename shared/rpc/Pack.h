#pragma once
// Packing of composite values into value trees and back: argument tuples,
// pairs, records, enumerations, vectors of non-scalar elements and maps.
//
//   tuple / pair / record  -> LIST of the members, in order
//   enumeration            -> INT32[value]
//   vector<enum>           -> one INT32 array
//   vector<other T>        -> LIST, one element per entry
//   map<K, V>              -> [keys as vector<K>, values as vector<V>]
//
// A record is a type with `members()` returning a std::tie of its members (const
// and non-const); a shorter record from the peer leaves trailing members at
// their defaults.

#include <map>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace RPC {

namespace Detail {

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(std::declval<T&>().members())>> : std::true_type {};

// Element types that travel as one array node of their own kind.
template <class T>
struct IsArrayElement
    : std::integral_constant<bool, std::is_same<T, int>::value || std::is_same<T, long long>::value ||
                                       std::is_same<T, double>::value || std::is_same<T, std::string>::value ||
                                       std::is_same<T, RecursiveAttribute>::value ||
                                       std::is_same<T, unsigned char>::value || std::is_same<T, RemoteId>::value ||
                                       std::is_enum<T>::value> {};

template <class T>
using EnableEnum = std::enable_if_t<std::is_enum<T>::value, int>;
template <class T>
using EnableRecord = std::enable_if_t<IsRecord<T>::value, int>;
template <class T>
using EnableListElement = std::enable_if_t<!IsArrayElement<T>::value && !std::is_same<T, bool>::value, int>;

}  // namespace Detail

// ---- declarations (so that the templates find each other) -------------------

template <class E, Detail::EnableEnum<E> = 0>
RecursiveAttribute Pack(E value);
template <class E, Detail::EnableEnum<E> = 0>
void Unpack(const RecursiveAttribute& source, E& target);
template <class E, Detail::EnableEnum<E> = 0>
RecursiveAttribute Pack(const std::vector<E>& values);
template <class E, Detail::EnableEnum<E> = 0>
void Unpack(const RecursiveAttribute& source, std::vector<E>& target);

template <class... Args>
RecursiveAttribute Pack(std::tuple<Args...>&& t);
template <class... Args>
RecursiveAttribute Pack(const std::tuple<Args...>& t);
template <class... Args>
void Unpack(const RecursiveAttribute& source, std::tuple<Args...>& target);

template <class A, class B>
RecursiveAttribute Pack(const std::pair<A, B>& p);
template <class A, class B>
void Unpack(const RecursiveAttribute& source, std::pair<A, B>& target);

template <class T, Detail::EnableListElement<T> = 0>
RecursiveAttribute Pack(std::vector<T>&& values);
template <class T, Detail::EnableListElement<T> = 0>
RecursiveAttribute Pack(const std::vector<T>& values);
template <class T, Detail::EnableListElement<T> = 0>
void Unpack(const RecursiveAttribute& source, std::vector<T>& target);

template <class K, class V>
RecursiveAttribute Pack(const std::map<K, V>& map);
template <class K, class V>
void Unpack(const RecursiveAttribute& source, std::map<K, V>& target);

template <class R, Detail::EnableRecord<R> = 0>
RecursiveAttribute Pack(const R& record);
template <class R, Detail::EnableRecord<R> = 0>
void Unpack(const RecursiveAttribute& source, R& record);

// ---- enumerations -------------------------------------------------------------

template <class E, Detail::EnableEnum<E>>
RecursiveAttribute Pack(E value) {
    return Pack(static_cast<int>(value));
}

template <class E, Detail::EnableEnum<E>>
void Unpack(const RecursiveAttribute& source, E& target) {
    int v = 0;
    Unpack(source, v);
    target = static_cast<E>(v);
}

template <class E, Detail::EnableEnum<E>>
RecursiveAttribute Pack(const std::vector<E>& values) {
    std::vector<int> ints;
    ints.reserve(values.size());
    for (E e : values) ints.push_back(static_cast<int>(e));
    return RecursiveAttribute(std::move(ints));
}

template <class E, Detail::EnableEnum<E>>
void Unpack(const RecursiveAttribute& source, std::vector<E>& target) {
    const std::vector<int>& ints = source.require<int>();
    std::vector<E> out;
    out.reserve(ints.size());
    for (int v : ints) out.push_back(static_cast<E>(v));
    target = std::move(out);
}

// ---- tuples and pairs ---------------------------------------------------------

namespace Detail {

template <class Tuple, std::size_t... I>
RecursiveAttribute PackTuple(Tuple&& t, std::index_sequence<I...>) {
    std::vector<RecursiveAttribute> nodes;
    nodes.reserve(sizeof...(I));
    (nodes.push_back(Pack(std::get<I>(std::forward<Tuple>(t)))), ...);
    return RecursiveAttribute(std::move(nodes));
}

template <class Tuple, std::size_t... I>
void UnpackTuple(const std::vector<RecursiveAttribute>& nodes, Tuple& t, std::index_sequence<I...>) {
    (Unpack(nodes.at(I), std::get<I>(t)), ...);
}

// Reads element N of a list into a value, skipping it when the element is
// missing or yields std::out_of_range itself; other errors still raise. The
// value is read into a copy, so a skipped or failed member keeps its value even
// when it is itself composite (a nested tuple fills members before it fails).
template <std::size_t N, class T>
void TryUnpack(const std::vector<RecursiveAttribute>& nodes, T& target) {
    if (N >= nodes.size()) return;
    T value(target);
    try {
        Unpack(nodes[N], value);
    } catch (const std::out_of_range&) {
        return;
    }
    target = std::move(value);
}

template <class Tuple, std::size_t... I>
void UnpackStructTuple(const std::vector<RecursiveAttribute>& nodes, Tuple&& refs, std::index_sequence<I...>) {
    (TryUnpack<I>(nodes, std::get<I>(refs)), ...);
}

// Reads a record's members (bound as a tuple of references) one by one.
template <class... Refs>
void UnpackStructImpl(const RecursiveAttribute& source, std::tuple<Refs&...> refs) {
    const std::vector<RecursiveAttribute>& nodes = source.require<RecursiveAttribute>();
    UnpackStructTuple(nodes, refs, std::index_sequence_for<Refs...>());
}

}  // namespace Detail

template <class... Args>
RecursiveAttribute Pack(std::tuple<Args...>&& t) {
    return Detail::PackTuple(std::move(t), std::index_sequence_for<Args...>());
}

template <class... Args>
RecursiveAttribute Pack(const std::tuple<Args...>& t) {
    return Detail::PackTuple(t, std::index_sequence_for<Args...>());
}

template <class... Args>
void Unpack(const RecursiveAttribute& source, std::tuple<Args...>& target) {
    Detail::UnpackTuple(source.require<RecursiveAttribute>(), target, std::index_sequence_for<Args...>());
}

template <class A, class B>
RecursiveAttribute Pack(const std::pair<A, B>& p) {
    return Pack(std::tuple<A, B>(p.first, p.second));
}

template <class A, class B>
void Unpack(const RecursiveAttribute& source, std::pair<A, B>& target) {
    std::tuple<A, B> t;
    Unpack(source, t);
    target = std::pair<A, B>(std::move(std::get<0>(t)), std::move(std::get<1>(t)));
}

// ---- vectors of non-array elements ------------------------------------------------

template <class T, Detail::EnableListElement<T>>
RecursiveAttribute Pack(std::vector<T>&& values) {
    std::vector<RecursiveAttribute> nodes;
    nodes.reserve(values.size());
    for (auto& v : values) nodes.push_back(Pack(std::move(v)));
    return RecursiveAttribute(std::move(nodes));
}

template <class T, Detail::EnableListElement<T>>
RecursiveAttribute Pack(const std::vector<T>& values) {
    std::vector<RecursiveAttribute> nodes;
    nodes.reserve(values.size());
    for (const auto& v : values) nodes.push_back(Pack(v));
    return RecursiveAttribute(std::move(nodes));
}

template <class T, Detail::EnableListElement<T>>
void Unpack(const RecursiveAttribute& source, std::vector<T>& target) {
    const std::vector<RecursiveAttribute>& nodes = source.require<RecursiveAttribute>();
    target.reserve(target.size() + nodes.size());
    for (const RecursiveAttribute& node : nodes) {
        T value{};
        Unpack(node, value);
        target.push_back(std::move(value));
    }
}

// ---- maps ----------------------------------------------------------------------------

template <class K, class V>
RecursiveAttribute Pack(const std::map<K, V>& map) {
    std::tuple<std::vector<K>, std::vector<V>> kv;
    for (const auto& entry : map) {
        std::get<0>(kv).push_back(entry.first);
        std::get<1>(kv).push_back(entry.second);
    }
    return Pack(std::move(kv));
}

template <class K, class V>
void Unpack(const RecursiveAttribute& source, std::map<K, V>& target) {
    std::tuple<std::vector<K>, std::vector<V>> kv;
    Unpack(source, kv);
    const std::vector<K>& keys = std::get<0>(kv);
    std::vector<V>& values = std::get<1>(kv);
    if (keys.size() != values.size()) {
        throw std::runtime_error("Deserialization failed for std::map: number of keys != number of values.");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) target[keys[i]] = std::move(values[i]);
}

// ---- records ------------------------------------------------------------------------

template <class R, Detail::EnableRecord<R>>
RecursiveAttribute Pack(const R& record) {
    return Pack(record.members());
}

template <class R, Detail::EnableRecord<R>>
void Unpack(const RecursiveAttribute& source, R& record) {
    Detail::UnpackStructImpl(source, record.members());
}

}  // namespace RPC
}  // namespace Morvanta
