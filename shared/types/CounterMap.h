#pragma once
// Counter maps: a result's counters as two parallel arrays, counter ids and
// signed 64-bit values, the value at index i belonging to the id at index i.
//
//   StaticMap<K, V, N>  ids and values held inline, at most N of each
//   FastMap<K, V>       ids and values in growable vectors
//
// Both travel as a LIST [INT32[ids...], INT64[values...]]. Reading refuses a
// map whose two arrays differ in length, and a StaticMap refuses more than N
// entries; both failures are std::runtime_error, so a record that holds the
// map fails to read instead of quietly keeping its default.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"

namespace Morvanta {
namespace Communication {

// A fixed-capacity container asked to hold more than its capacity.
class CapacityExceeded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An inline array of N elements of which the first size() are valid.
template <class T, unsigned N>
class StaticVector {
    static_assert(N > 0, "a StaticVector needs room for at least one element");

public:
    using value_type = T;
    using size_type = std::uint32_t;
    using iterator = T*;
    using const_iterator = const T*;

    StaticVector() = default;
    StaticVector(std::initializer_list<T> init) { assign(init.begin(), init.end()); }

    static constexpr size_type capacity() { return N; }
    size_type size() const { return fCount; }
    bool empty() const { return fCount == 0; }

    // Unchecked, as for std::vector; at() checks against size().
    T& operator[](size_type i) { return fData[i]; }
    const T& operator[](size_type i) const { return fData[i]; }
    T& at(size_type i) {
        if (i >= fCount) throw std::out_of_range("StaticVector::at: index out of range.");
        return fData[i];
    }
    const T& at(size_type i) const { return const_cast<StaticVector&>(*this).at(i); }

    iterator begin() { return fData; }
    iterator end() { return fData + fCount; }
    const_iterator begin() const { return fData; }
    const_iterator end() const { return fData + fCount; }

    // Replaces the contents; a range longer than N leaves them unchanged.
    template <class ForwardIt>
    void assign(ForwardIt first, ForwardIt last) {
        const auto n = std::distance(first, last);
        if (n < 0 || static_cast<std::size_t>(n) > N) {
            throw CapacityExceeded("StaticVector::assign: given range exceeds capacity.");
        }
        std::copy(first, last, fData);
        fCount = static_cast<size_type>(n);
    }

    void push_back(const T& value) {
        if (fCount == N) throw CapacityExceeded("StaticVector Capacity exceeded.");
        fData[fCount++] = value;
    }

    void pop_back() {
        if (fCount > 0) --fCount;
    }

    void clear() { fCount = 0; }

    friend bool operator==(const StaticVector& a, const StaticVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator!=(const StaticVector& a, const StaticVector& b) { return !(a == b); }

private:
    T fData[N] = {};
    size_type fCount = 0;
};

namespace Detail {

// The behaviour both counter maps share, over their two parallel stores.
// The stores always hold the same number of elements.
template <class KeyStore, class ValueStore>
class ParallelMap {
public:
    using key_type = typename KeyStore::value_type;
    using mapped_type = typename ValueStore::value_type;

    ParallelMap() = default;
    // Later entries with a key seen before overwrite its value.
    ParallelMap(std::initializer_list<std::pair<key_type, mapped_type>> entries) {
        for (const auto& e : entries) (*this)[e.first] = e.second;
    }
    // Takes parallel arrays as a reply carries them; see assign().
    ParallelMap(const std::vector<key_type>& keys, const std::vector<mapped_type>& values) { assign(keys, values); }

    const KeyStore& keys() const { return fKeys; }
    const ValueStore& values() const { return fValues; }
    std::size_t size() const { return fKeys.size(); }
    bool empty() const { return fKeys.size() == 0; }

    // The value of the first entry with this key, or null. Linear search from
    // index 0; never looks at a value slot the map does not hold.
    const mapped_type* find(const key_type& key) const {
        const std::size_t n = std::min<std::size_t>(fKeys.size(), fValues.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (fKeys[static_cast<typename KeyStore::size_type>(i)] == key) {
                return &fValues[static_cast<typename ValueStore::size_type>(i)];
            }
        }
        return nullptr;
    }
    mapped_type* find(const key_type& key) {
        return const_cast<mapped_type*>(static_cast<const ParallelMap&>(*this).find(key));
    }
    bool contains(const key_type& key) const { return find(key) != nullptr; }

    // The value slot of the key; an absent key is appended with a zero value
    // first (a full StaticMap throws CapacityExceeded and stays unchanged).
    mapped_type& operator[](const key_type& key) {
        if (mapped_type* slot = find(key)) return *slot;
        fKeys.push_back(key);
        try {
            fValues.push_back(mapped_type{});
        } catch (...) {
            fKeys.pop_back();
            throw;
        }
        return fValues[static_cast<typename ValueStore::size_type>(fValues.size() - 1)];
    }

    // Replaces the whole map. Arrays of different lengths are refused with
    // std::runtime_error, more entries than a StaticMap holds with
    // CapacityExceeded; either way the map stays unchanged.
    void assign(const std::vector<key_type>& keys, const std::vector<mapped_type>& values) {
        KeyStore newKeys;
        newKeys.assign(keys.begin(), keys.end());
        ValueStore newValues;
        newValues.assign(values.begin(), values.end());
        if (keys.size() != values.size()) {
            throw std::runtime_error("Deserialization failed for counter map: number of keys != number of values.");
        }
        fKeys = std::move(newKeys);
        fValues = std::move(newValues);
    }

    void clear() {
        fKeys.clear();
        fValues.clear();
    }

    friend bool operator==(const ParallelMap& a, const ParallelMap& b) {
        return a.fKeys == b.fKeys && a.fValues == b.fValues;
    }
    friend bool operator!=(const ParallelMap& a, const ParallelMap& b) { return !(a == b); }

private:
    KeyStore fKeys;
    ValueStore fValues;
};

}  // namespace Detail

// Fixed capacity, no heap storage: the counter map of most result areas.
template <class K, class V, unsigned N>
class StaticMap : public Detail::ParallelMap<StaticVector<K, N>, StaticVector<V, N>> {
public:
    using Detail::ParallelMap<StaticVector<K, N>, StaticVector<V, N>>::ParallelMap;
    static constexpr unsigned capacity() { return N; }
};

// No capacity limit: the counter map of the areas with many or open-ended ids.
template <class K, class V>
class FastMap : public Detail::ParallelMap<std::vector<K>, std::vector<V>> {
public:
    using Detail::ParallelMap<std::vector<K>, std::vector<V>>::ParallelMap;
};

// ---- wire form ----------------------------------------------------------------

template <class KeyStore, class ValueStore>
RPC::RecursiveAttribute Pack(const Detail::ParallelMap<KeyStore, ValueStore>& map) {
    using RPC::Pack;
    std::vector<typename KeyStore::value_type> keys(map.keys().begin(), map.keys().end());
    std::vector<typename ValueStore::value_type> values(map.values().begin(), map.values().end());
    std::vector<RPC::RecursiveAttribute> nodes;
    nodes.push_back(Pack(keys));
    nodes.push_back(Pack(std::move(values)));
    return RPC::RecursiveAttribute(std::move(nodes));
}

// Reads [ids, values]; further elements are ignored. A LIST with fewer than
// two elements, arrays of different lengths and (for a StaticMap) more than
// its capacity are refused with std::runtime_error; the map is then unchanged.
template <class KeyStore, class ValueStore>
void Unpack(const RPC::RecursiveAttribute& source, Detail::ParallelMap<KeyStore, ValueStore>& map) {
    using RPC::Unpack;
    const std::vector<RPC::RecursiveAttribute>& nodes = source.require<RPC::RecursiveAttribute>();
    if (nodes.size() < 2) {
        throw std::runtime_error("Deserialization failed for counter map: expected a LIST of keys and values.");
    }
    std::vector<typename KeyStore::value_type> keys;
    std::vector<typename ValueStore::value_type> values;
    Unpack(nodes[0], keys);
    Unpack(nodes[1], values);
    map.assign(keys, values);
}

}  // namespace Communication
}  // namespace Morvanta
