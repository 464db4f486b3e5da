/*
 * Implements RemoteId as a shared pointer to one of two immutable holders, Impl<long long> or
 * Impl<std::string>, so kind tests, comparison, hashing and packing all dispatch on the holder's
 * exact type. Ids of different kinds never compare equal, and ordering puts the empty id first,
 * then text ids, then integer ids. Packing turns one id into a one-element INT64 or STRING array,
 * and a list of ids into one array whose kind the first id decides. Unpacking goes through
 * visitors that react only to INT64 and STRING nodes.
 */
#include "rpc/RemoteId.h"

#include <ostream>
#include <typeinfo>

namespace Morvanta {
namespace RPC {

template <class T>
class RemoteId::Impl final : public RemoteId::ImplBase {
public:
    explicit Impl(T value) : fValue(std::move(value)) {}
    const T& value() const { return fValue; }

    std::string toString() const override;
    // The class is final, so the type compares exactly: cheaper than a
    // dynamic_cast, and ordered maps of ids compare often.
    static const Impl* Same(const ImplBase& other) {
        return typeid(other) == typeid(Impl) ? static_cast<const Impl*>(&other) : nullptr;
    }
    bool less_than(const ImplBase& other) const override {
        if (const Impl* o = Same(other)) return fValue < o->fValue;
        // text ids order before integer ids
        return std::is_same<T, std::string>::value;
    }
    // Holders of different types are never equal, so the integer 7 and the text "7" are distinct
    // ids.
    bool equal_to(const ImplBase& other) const override {
        const Impl* o = Same(other);
        return o && fValue == o->fValue;
    }
    void unpack(const RecursiveAttribute& node) override { Unpack(node, fValue); }
    RecursiveAttribute pack() const override { return Pack(T(fValue)); }
    // Every id must hold the same kind as this one: an empty id or one of the other kind throws
    // std::bad_cast before anything is returned. Example: {7, 9} gives INT64[7, 9], while {7, "a"}
    // throws at the second id.
    RecursiveAttribute pack_many(const std::vector<RemoteId>& ids) const override {
        std::vector<T> values;
        values.reserve(ids.size());
        for (const RemoteId& id : ids) {
            const Impl* impl = id.fImpl ? Same(*id.fImpl) : nullptr;
            if (!impl) throw std::bad_cast();
            values.push_back(impl->fValue);
        }
        return RecursiveAttribute(std::move(values));
    }

private:
    friend class RemoteId;
    T fValue;
};

template <>
std::string RemoteId::Impl<long long>::toString() const {
    return std::to_string(fValue);
}
template <>
std::string RemoteId::Impl<std::string>::toString() const {
    return fValue;
}

RemoteId::RemoteId(long long value) : fImpl(std::make_shared<Impl<long long>>(value)) {}
RemoteId::RemoteId(std::string text) : fImpl(std::make_shared<Impl<std::string>>(std::move(text))) {}

// An empty id is neither kind, so both tests return false for it.
bool RemoteId::isInt64() const { return dynamic_cast<const Impl<long long>*>(fImpl.get()) != nullptr; }
bool RemoteId::isString() const { return dynamic_cast<const Impl<std::string>*>(fImpl.get()) != nullptr; }

long long RemoteId::asInt64() const {
    auto* impl = dynamic_cast<const Impl<long long>*>(fImpl.get());
    if (!impl) throw std::bad_cast();
    return impl->value();
}

std::string RemoteId::asString() const {
    auto* impl = dynamic_cast<const Impl<std::string>*>(fImpl.get());
    if (!impl) throw std::bad_cast();
    return impl->value();
}

std::string RemoteId::toString() const { return fImpl ? fImpl->toString() : "RemoteId()"; }

RecursiveAttribute RemoteId::pack() const {
    if (!fImpl) throw std::bad_cast();
    return fImpl->pack();
}

// An empty list packs as the default node, an empty INT32 array, which unpacking into a vector of
// ids turns back into no ids.
RecursiveAttribute RemoteId::pack_many(const std::vector<RemoteId>& ids) {
    if (ids.empty()) return RecursiveAttribute();
    if (!ids.front().fImpl) throw std::bad_cast();
    return ids.front().fImpl->pack_many(ids);
}

// Matches operator==: equal ids have the same holder type and value, so they reach the same
// std::hash, and the empty id hashes to 0.
std::size_t RemoteId::hash() const {
    if (!fImpl) return 0;
    if (const auto* number = Impl<long long>::Same(*fImpl)) return std::hash<long long>()(number->value());
    if (const auto* text = Impl<std::string>::Same(*fImpl)) return std::hash<std::string>()(text->value());
    return 0;
}

bool operator<(const RemoteId& a, const RemoteId& b) {
    if (!a.fImpl) return static_cast<bool>(b.fImpl);
    if (!b.fImpl) return false;
    return a.fImpl->less_than(*b.fImpl);
}

bool operator==(const RemoteId& a, const RemoteId& b) {
    if (!a.fImpl || !b.fImpl) return !a.fImpl && !b.fImpl;
    return a.fImpl->equal_to(*b.fImpl);
}

std::ostream& operator<<(std::ostream& os, const RemoteId& id) { return os << id.toString(); }

// Replaces the target with the array's first element; an empty array throws std::out_of_range from
// at() and leaves the target as it was.
void RemoteId::UnpackVisitor::apply(const std::vector<long long>& v) { target = RemoteId(v.at(0)); }
void RemoteId::UnpackVisitor::apply(const std::vector<std::string>& v) { target = RemoteId(v.at(0)); }

// Appends to whatever the target already holds rather than replacing it.
void RemoteId::UnpackVisitor_Multi::apply(const std::vector<long long>& v) {
    target.reserve(target.size() + v.size());
    for (long long x : v) target.emplace_back(x);
}
void RemoteId::UnpackVisitor_Multi::apply(const std::vector<std::string>& v) {
    target.reserve(target.size() + v.size());
    for (const std::string& x : v) target.emplace_back(x);
}

RecursiveAttribute Pack(const RemoteId& id) { return id.pack(); }
RecursiveAttribute Pack(const std::vector<RemoteId>& ids) { return RemoteId::pack_many(ids); }

void Unpack(const RecursiveAttribute& node, RemoteId& id) {
    RemoteId::UnpackVisitor v{id};
    node.visitWith(v);
}

void Unpack(const RecursiveAttribute& node, std::vector<RemoteId>& ids) {
    RemoteId::UnpackVisitor_Multi v{ids};
    node.visitWith(v);
}

}  // namespace RPC
}  // namespace Morvanta
