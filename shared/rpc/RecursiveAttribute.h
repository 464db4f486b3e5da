#pragma once
// The one value type of the wire: an immutable, reference-counted tree whose
// node is either a list of trees or an array of int32, int64, double or byte
// strings. A scalar is an array of one element.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Morvanta {
namespace RPC {

class RecursiveAttribute {
public:
    // Node kinds; the numbers are those of the wire message's Type.
    enum class Kind : std::uint8_t { LIST = 1, INT32 = 2, INT64 = 3, DOUBLE = 4, STRING = 5 };

    class VisitorWrapper {
    public:
        virtual void apply(const std::vector<int>&) = 0;
        virtual void apply(const std::vector<long long>&) = 0;
        virtual void apply(const std::vector<double>&) = 0;
        virtual void apply(const std::vector<std::string>&) = 0;
        virtual void apply(const std::vector<RecursiveAttribute>&) = 0;

    protected:
        ~VisitorWrapper() = default;  // lives on the stack for one visit only
    };

    template <class V>
    class GenericVisitorWrapper final : public VisitorWrapper {
    public:
        explicit GenericVisitorWrapper(V& visitor) : fVisitor(visitor) {}
        void apply(const std::vector<int>& v) override { fVisitor.apply(v); }
        void apply(const std::vector<long long>& v) override { fVisitor.apply(v); }
        void apply(const std::vector<double>& v) override { fVisitor.apply(v); }
        void apply(const std::vector<std::string>& v) override { fVisitor.apply(v); }
        void apply(const std::vector<RecursiveAttribute>& v) override { fVisitor.apply(v); }

    private:
        V& fVisitor;
    };

    class ImplBase {
    public:
        virtual ~ImplBase() = default;
        virtual void destroy() const = 0;
        virtual void apply(VisitorWrapper&) const = 0;

        Kind kind() const { return fKind; }
        void addRef() const { fCount.fetch_add(1, std::memory_order_relaxed); }
        // True when this call dropped the last reference.
        bool release() const { return fCount.fetch_sub(1, std::memory_order_acq_rel) == 1; }

    protected:
        explicit ImplBase(Kind kind) : fKind(kind) {}

    private:
        mutable std::atomic<std::int32_t> fCount{1};
        const Kind fKind;
    };

    template <class T>
    class Impl final : public ImplBase {
    public:
        explicit Impl(std::vector<T>&& values) : ImplBase(kindOf()), fValues(std::move(values)) {}
        void destroy() const override { delete this; }
        void apply(VisitorWrapper& w) const override { w.apply(fValues); }
        const std::vector<T>& values() const { return fValues; }
        static constexpr Kind kindOf();

    private:
        const std::vector<T> fValues;
    };

    RecursiveAttribute();  // an empty INT32 array
    RecursiveAttribute(std::vector<int> values);
    RecursiveAttribute(std::vector<long long> values);
    RecursiveAttribute(std::vector<double> values);
    RecursiveAttribute(std::vector<std::string> values);
    RecursiveAttribute(std::vector<RecursiveAttribute> values);

    RecursiveAttribute(const RecursiveAttribute& other) noexcept : fImpl(other.fImpl) {
        if (fImpl) fImpl->addRef();
    }
    RecursiveAttribute(RecursiveAttribute&& other) noexcept : fImpl(other.fImpl) { other.fImpl = nullptr; }
    RecursiveAttribute& operator=(const RecursiveAttribute& other) noexcept {
        const ImplBase* next = other.fImpl;
        if (next) next->addRef();  // before releasing: self-assignment and subtrees stay valid
        reset(next);
        return *this;
    }
    RecursiveAttribute& operator=(RecursiveAttribute&& other) noexcept {
        if (this != &other) {
            const ImplBase* next = other.fImpl;
            other.fImpl = nullptr;
            reset(next);
        }
        return *this;
    }
    ~RecursiveAttribute() { reset(nullptr); }

    bool hasNode() const { return fImpl != nullptr; }
    // The node's kind; only valid when hasNode().
    Kind kind() const { return fImpl->kind(); }

    // Calls exactly one handler of the wrapper: the one of the node's kind.
    void visit(VisitorWrapper& wrapper) const;
    template <class V>
    void visitWith(V& visitor) const {
        GenericVisitorWrapper<V> w(visitor);
        visit(w);
    }

    // The node's vector when it is of kind T, else null (also without a node).
    template <class T>
    const std::vector<T>* values() const {
        if (!fImpl || fImpl->kind() != Impl<T>::kindOf()) return nullptr;
        return &static_cast<const Impl<T>*>(fImpl)->values();
    }
    // The node's vector; throws as the readers do (no node, other kind).
    template <class T>
    const std::vector<T>& require() const;

    // Deep comparison of two trees (kind and contents).
    friend bool operator==(const RecursiveAttribute& a, const RecursiveAttribute& b);
    friend bool operator!=(const RecursiveAttribute& a, const RecursiveAttribute& b) { return !(a == b); }

    // Readable form for logs and tests: [INT64[7], STRING["a"]], <none> without a node.
    std::string toString() const;

private:
    void reset(const ImplBase* next) noexcept {
        const ImplBase* old = fImpl;
        fImpl = next;
        if (old && old->release()) old->destroy();
    }

    const ImplBase* fImpl;
};

template <>
constexpr RecursiveAttribute::Kind RecursiveAttribute::Impl<int>::kindOf() {
    return Kind::INT32;
}
template <>
constexpr RecursiveAttribute::Kind RecursiveAttribute::Impl<long long>::kindOf() {
    return Kind::INT64;
}
template <>
constexpr RecursiveAttribute::Kind RecursiveAttribute::Impl<double>::kindOf() {
    return Kind::DOUBLE;
}
template <>
constexpr RecursiveAttribute::Kind RecursiveAttribute::Impl<std::string>::kindOf() {
    return Kind::STRING;
}
template <>
constexpr RecursiveAttribute::Kind RecursiveAttribute::Impl<RecursiveAttribute>::kindOf() {
    return Kind::LIST;
}

namespace Detail {
[[noreturn]] void ThrowEmptyAttribute();
}

template <class T>
const std::vector<T>& RecursiveAttribute::require() const {
    if (!fImpl) Detail::ThrowEmptyAttribute();
    if (fImpl->kind() != Impl<T>::kindOf()) throw std::bad_cast();
    return static_cast<const Impl<T>*>(fImpl)->values();
}

std::ostream& operator<<(std::ostream& os, const RecursiveAttribute& a);

// ---- plain conversions -----------------------------------------------------

inline RecursiveAttribute Pack(int v) { return RecursiveAttribute(std::vector<int>{v}); }
inline RecursiveAttribute Pack(bool v) { return RecursiveAttribute(std::vector<int>{v ? 1 : 0}); }
inline RecursiveAttribute Pack(long long v) { return RecursiveAttribute(std::vector<long long>{v}); }
inline RecursiveAttribute Pack(double v) { return RecursiveAttribute(std::vector<double>{v}); }
inline RecursiveAttribute Pack(const std::string& v) { return RecursiveAttribute(std::vector<std::string>{v}); }
inline RecursiveAttribute Pack(std::string&& v) {
    std::vector<std::string> values;
    values.push_back(std::move(v));
    return RecursiveAttribute(std::move(values));
}
inline RecursiveAttribute Pack(const char* v) { return Pack(std::string(v)); }
inline RecursiveAttribute Pack(const std::vector<unsigned char>& v) {
    return RecursiveAttribute(std::vector<std::string>{std::string(v.begin(), v.end())});
}
inline RecursiveAttribute Pack(std::vector<unsigned char>&& v) {
    return Pack(static_cast<const std::vector<unsigned char>&>(v));
}
inline RecursiveAttribute Pack(const std::vector<int>& v) { return RecursiveAttribute(v); }
inline RecursiveAttribute Pack(std::vector<int>&& v) { return RecursiveAttribute(std::move(v)); }
inline RecursiveAttribute Pack(const std::vector<long long>& v) { return RecursiveAttribute(v); }
inline RecursiveAttribute Pack(std::vector<long long>&& v) { return RecursiveAttribute(std::move(v)); }
inline RecursiveAttribute Pack(const std::vector<double>& v) { return RecursiveAttribute(v); }
inline RecursiveAttribute Pack(std::vector<double>&& v) { return RecursiveAttribute(std::move(v)); }
inline RecursiveAttribute Pack(const std::vector<std::string>& v) { return RecursiveAttribute(v); }
inline RecursiveAttribute Pack(std::vector<std::string>&& v) { return RecursiveAttribute(std::move(v)); }
inline RecursiveAttribute Pack(const std::vector<RecursiveAttribute>& v) { return RecursiveAttribute(v); }
inline RecursiveAttribute Pack(std::vector<RecursiveAttribute>&& v) { return RecursiveAttribute(std::move(v)); }
inline RecursiveAttribute Pack(const RecursiveAttribute& v) { return v; }
inline RecursiveAttribute Pack(RecursiveAttribute&& v) { return RecursiveAttribute(std::move(v)); }

namespace Detail {
template <class T>
const T& First(const RecursiveAttribute& source) {
    return source.require<T>().at(0);
}
}  // namespace Detail

inline void Unpack(const RecursiveAttribute& s, int& t) { t = Detail::First<int>(s); }
inline void Unpack(const RecursiveAttribute& s, bool& t) { t = Detail::First<int>(s) != 0; }
inline void Unpack(const RecursiveAttribute& s, long long& t) { t = Detail::First<long long>(s); }
inline void Unpack(const RecursiveAttribute& s, double& t) { t = Detail::First<double>(s); }
inline void Unpack(const RecursiveAttribute& s, std::string& t) { t = Detail::First<std::string>(s); }
inline void Unpack(const RecursiveAttribute& s, std::vector<unsigned char>& t) {
    const std::string& bytes = Detail::First<std::string>(s);
    t.assign(bytes.begin(), bytes.end());
}
inline void Unpack(const RecursiveAttribute& s, std::vector<int>& t) { t = s.require<int>(); }
inline void Unpack(const RecursiveAttribute& s, std::vector<long long>& t) { t = s.require<long long>(); }
inline void Unpack(const RecursiveAttribute& s, std::vector<double>& t) { t = s.require<double>(); }
inline void Unpack(const RecursiveAttribute& s, std::vector<std::string>& t) { t = s.require<std::string>(); }
inline void Unpack(const RecursiveAttribute& s, std::vector<RecursiveAttribute>& t) {
    t = s.require<RecursiveAttribute>();
}
inline void Unpack(const RecursiveAttribute& s, RecursiveAttribute& t) { t = s; }

// ---- wire payload (PbMessage) ----------------------------------------------

// Throws std::length_error when the encoding would pass 2 GiB (INT_MAX bytes).
std::string Serialize(const RecursiveAttribute& tree);
// Throws std::runtime_error "Failed to deserialize message." on bytes that are
// not one well-formed message.
RecursiveAttribute Deserialize(const std::string& bytes);
void Deserialize(const std::string& bytes, RecursiveAttribute& target);
// The same over a byte range, so a receive buffer needs no copy.
RecursiveAttribute Deserialize(const char* data, std::size_t size);

// Takes one list element as it is read.
using ElementSink = std::function<void(RecursiveAttribute&&)>;
// Deserialize, except for one list: the elements of the node that is element
// `index` of the root's list are handed to `each` one at a time, in order, as
// they are read, and that node comes back without them. A long list then
// never lives whole in memory. The split reads the bytes exactly as
// Deserialize does, but its node kinds are only known at the end (a message
// may name its type last): `each` may have been called for elements of a
// node that turns out not to be a list, or of a root that is not one, which
// a caller recognises in the tree returned.
RecursiveAttribute DeserializeSplit(const char* data, std::size_t size, std::size_t index, const ElementSink& each);

// Serialize's counterpart of DeserializeSplit: the elements of one list are
// encoded as they are appended, so a long list never lives whole in memory
// (a server answering for thousands of objects). finish() gives exactly the
// bytes Serialize gives for LIST[head..., LIST[elements...]].
class SplitEncoder {
public:
    // Throws as Serialize does: an element without a node, or a list that
    // would pass 2 GiB.
    void append(const RecursiveAttribute& element);
    std::size_t size() const { return fCount; }
    std::string finish(const std::vector<RecursiveAttribute>& head) const&;
    // The same, made in the encoder's own buffer, which it takes.
    std::string finish(const std::vector<RecursiveAttribute>& head) &&;

private:
    // The bytes before the elements: the root's type and head, the list's field and type.
    std::string prefix(const std::vector<RecursiveAttribute>& head) const;

    std::string fElements;            // each element's field: tag, length, message
    std::vector<std::size_t> fSizes;  // the sizes of the element being encoded
    std::size_t fCount = 0;
};

}  // namespace RPC
}  // namespace Morvanta
