#pragma once
// Identifier of a server-side object: a signed 64-bit integer or a text, as
// the server chose. Immutable; copies share one implementation.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RecursiveAttribute.h"

namespace Morvanta {
namespace RPC {

class RemoteId {
public:
    class ImplBase {
    public:
        virtual ~ImplBase() = default;
        virtual std::string toString() const = 0;
        virtual bool less_than(const ImplBase& other) const = 0;
        virtual bool equal_to(const ImplBase& other) const = 0;
        virtual void unpack(const RecursiveAttribute& node) = 0;
        virtual RecursiveAttribute pack() const = 0;
        virtual RecursiveAttribute pack_many(const std::vector<RemoteId>& ids) const = 0;
    };
    template <class T>
    class Impl;

    // Reads one id from an INT64 or STRING array; other kinds leave it unchanged.
    struct UnpackVisitor {
        RemoteId& target;
        void apply(const std::vector<int>&) {}
        void apply(const std::vector<long long>& v);
        void apply(const std::vector<double>&) {}
        void apply(const std::vector<std::string>& v);
        void apply(const std::vector<RecursiveAttribute>&) {}
    };
    // Appends one id per element of an INT64 or STRING array; other kinds append nothing.
    struct UnpackVisitor_Multi {
        std::vector<RemoteId>& target;
        void apply(const std::vector<int>&) {}
        void apply(const std::vector<long long>& v);
        void apply(const std::vector<double>&) {}
        void apply(const std::vector<std::string>& v);
        void apply(const std::vector<RecursiveAttribute>&) {}
    };

    RemoteId() = default;
    RemoteId(long long value);
    RemoteId(std::string text);
    RemoteId(const char* text) : RemoteId(std::string(text)) {}
    RemoteId(int value) : RemoteId(static_cast<long long>(value)) {}

    bool isInt64() const;
    bool isString() const;
    bool empty() const { return !fImpl; }
    long long asInt64() const;     // std::bad_cast for another kind
    std::string asString() const;  // std::bad_cast for another kind
    std::string toString() const;  // "RemoteId()" when empty

    RecursiveAttribute pack() const;  // std::bad_cast for the empty id
    static RecursiveAttribute pack_many(const std::vector<RemoteId>& ids);

    // Equal ids hash alike (for unordered containers).
    std::size_t hash() const;

    friend bool operator<(const RemoteId& a, const RemoteId& b);
    friend bool operator==(const RemoteId& a, const RemoteId& b);
    friend bool operator!=(const RemoteId& a, const RemoteId& b) { return !(a == b); }

private:
    std::shared_ptr<const ImplBase> fImpl;
};

std::ostream& operator<<(std::ostream& os, const RemoteId& id);

RecursiveAttribute Pack(const RemoteId& id);
RecursiveAttribute Pack(const std::vector<RemoteId>& ids);
void Unpack(const RecursiveAttribute& node, RemoteId& id);
void Unpack(const RecursiveAttribute& node, std::vector<RemoteId>& ids);

}  // namespace RPC
}  // namespace Morvanta

namespace std {
template <>
struct hash<Morvanta::RPC::RemoteId> {
    std::size_t operator()(const Morvanta::RPC::RemoteId& id) const { return id.hash(); }
};
}  // namespace std
