#include "rpc/RecursiveAttribute.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

#include <google/protobuf/stubs/common.h>

namespace Morvanta {
namespace RPC {

namespace {

// The library carries the generated message class (the tests and benchmarks
// compare against it), so it shuts the Protocol Buffers library down at
// process exit. Constructed during
// static initialisation, so it is destroyed after everything built later.
struct ProtobufCleanup {
    ~ProtobufCleanup() { google::protobuf::ShutdownProtobufLibrary(); }
} Cleanup;

}  // namespace

namespace Detail {
void ThrowEmptyAttribute() { throw std::runtime_error("Tried to read from empty RecursiveAttribute."); }
}  // namespace Detail

RecursiveAttribute::RecursiveAttribute() : fImpl(new Impl<int>(std::vector<int>())) {}
RecursiveAttribute::RecursiveAttribute(std::vector<int> v) : fImpl(new Impl<int>(std::move(v))) {}
RecursiveAttribute::RecursiveAttribute(std::vector<long long> v) : fImpl(new Impl<long long>(std::move(v))) {}
RecursiveAttribute::RecursiveAttribute(std::vector<double> v) : fImpl(new Impl<double>(std::move(v))) {}
RecursiveAttribute::RecursiveAttribute(std::vector<std::string> v) : fImpl(new Impl<std::string>(std::move(v))) {}
RecursiveAttribute::RecursiveAttribute(std::vector<RecursiveAttribute> v)
    : fImpl(new Impl<RecursiveAttribute>(std::move(v))) {}

void RecursiveAttribute::visit(VisitorWrapper& wrapper) const {
    if (!fImpl) Detail::ThrowEmptyAttribute();
    fImpl->apply(wrapper);
}

bool operator==(const RecursiveAttribute& a, const RecursiveAttribute& b) {
    if (a.fImpl == b.fImpl) return true;
    if (!a.fImpl || !b.fImpl || a.fImpl->kind() != b.fImpl->kind()) return false;
    using K = RecursiveAttribute::Kind;
    switch (a.fImpl->kind()) {
        case K::LIST: return *a.values<RecursiveAttribute>() == *b.values<RecursiveAttribute>();
        case K::INT32: return *a.values<int>() == *b.values<int>();
        case K::INT64: return *a.values<long long>() == *b.values<long long>();
        case K::DOUBLE: return *a.values<double>() == *b.values<double>();
        case K::STRING: return *a.values<std::string>() == *b.values<std::string>();
    }
    return false;
}

namespace {

void PrintQuoted(std::ostream& os, const std::string& s) {
    os << '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            os << '\\' << c;
        } else if (c >= 0x20 && c < 0x7f) {
            os << c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            os << buf;
        }
    }
    os << '"';
}

struct Printer {
    std::ostream& os;
    template <class T>
    void list(const char* name, const std::vector<T>& v) {
        os << name << '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) os << ", ";
            os << v[i];
        }
        os << ']';
    }
    void apply(const std::vector<int>& v) { list("INT32", v); }
    void apply(const std::vector<long long>& v) { list("INT64", v); }
    void apply(const std::vector<double>& v) {
        os << "DOUBLE[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) os << ", ";
            os << std::setprecision(std::numeric_limits<double>::max_digits10) << v[i];
        }
        os << ']';
    }
    void apply(const std::vector<std::string>& v) {
        os << "STRING[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) os << ", ";
            PrintQuoted(os, v[i]);
        }
        os << ']';
    }
    void apply(const std::vector<RecursiveAttribute>& v) {
        os << '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) os << ", ";
            os << v[i];
        }
        os << ']';
    }
};

}  // namespace

std::ostream& operator<<(std::ostream& os, const RecursiveAttribute& a) {
    if (!a.hasNode()) return os << "<none>";
    Printer p{os};
    a.visitWith(p);
    return os;
}

std::string RecursiveAttribute::toString() const {
    std::ostringstream os;
    os << *this;
    return os.str();
}

// ---- wire payload ------------------------------------------------------------
//
// The payload is the protocol buffer encoding of one message per node:
//   1 type (varint enum, required)    2 list (length-delimited, repeated)
//   3 int32s, 4 int64s (packed varints)   5 doubles (packed, 8 bytes each)
//   6 byte strings (length-delimited, repeated)
// written in field order, with empty repeated fields left out. It is encoded
// and decoded here directly, without building an intermediate message object;
// the decoder accepts what the message library's parser accepts.

namespace {

enum Tag : std::uint8_t {
    kType = 0x08,
    kList = 0x12,
    kInt32 = 0x18,
    kInt32Packed = 0x1A,
    kInt64 = 0x20,
    kInt64Packed = 0x22,
    kDouble = 0x29,
    kDoublePacked = 0x2A,
    kString = 0x32,
};

enum WireType : std::uint32_t {
    kVarint = 0,
    kFixed64 = 1,
    kDelimited = 2,
    kGroupStart = 3,
    kGroupEnd = 4,
    kFixed32 = 5
};

// The parser's default nesting limit: sub-messages and groups together.
constexpr int kMaxDepth = 100;
// Largest length prefix the parser takes.
constexpr std::uint32_t kMaxLength = static_cast<std::uint32_t>(std::numeric_limits<int>::max()) - 16;

inline std::size_t VarintSize(std::uint64_t v) {
    const int bits = 64 - __builtin_clzll(v | 1);
    return static_cast<std::size_t>((bits * 9 + 64) / 64);
}

// int32 values travel sign-extended to 64 bits: a negative one takes 10 bytes.
inline std::uint64_t Widen(int v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)); }
inline std::uint64_t Widen(long long v) { return static_cast<std::uint64_t>(v); }

inline char* PutVarint(std::uint64_t v, char* out) {
    while (v >= 0x80) {
        *out++ = static_cast<char>(v | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
}

inline std::size_t Delimited(std::size_t length) { return 1 + VarintSize(length) + length; }

// ---- encoding: a size pass, then one write into a string of that size --------

// Body sizes of the nodes in pre-order; an int32 or int64 node is followed by
// the length of its packed values.
using SizeCache = std::vector<std::size_t>;

[[noreturn]] void ThrowTooLarge() { throw std::length_error("Message too large to serialize."); }

template <class T>
std::size_t MeasureVarints(const std::vector<T>& values, SizeCache& cache) {
    std::size_t packed = 0;
    for (T v : values) packed += VarintSize(Widen(v));
    const std::size_t body = 2 + (values.empty() ? 0 : Delimited(packed));
    cache.push_back(body);
    cache.push_back(packed);
    return body;
}

std::size_t Measure(const RecursiveAttribute& node, SizeCache& cache) {
    if (!node.hasNode()) Detail::ThrowEmptyAttribute();
    switch (node.kind()) {
        case RecursiveAttribute::Kind::LIST: {
            const std::size_t slot = cache.size();
            cache.push_back(0);
            std::size_t body = 2;
            for (const RecursiveAttribute& element : *node.values<RecursiveAttribute>()) {
                body += Delimited(Measure(element, cache));
                // Checked on the way so that a tree of shared subtrees cannot wrap the count.
                if (body > static_cast<std::size_t>(std::numeric_limits<int>::max())) ThrowTooLarge();
            }
            cache[slot] = body;
            return body;
        }
        case RecursiveAttribute::Kind::INT32: return MeasureVarints(*node.values<int>(), cache);
        case RecursiveAttribute::Kind::INT64: return MeasureVarints(*node.values<long long>(), cache);
        case RecursiveAttribute::Kind::DOUBLE: {
            const std::size_t n = node.values<double>()->size();
            const std::size_t body = 2 + (n == 0 ? 0 : Delimited(n * sizeof(double)));
            cache.push_back(body);
            return body;
        }
        case RecursiveAttribute::Kind::STRING: {
            std::size_t body = 2;
            for (const std::string& s : *node.values<std::string>()) body += Delimited(s.size());
            cache.push_back(body);
            return body;
        }
    }
    return 0;
}

template <class T>
char* WriteVarints(const std::vector<T>& values, std::uint8_t tag, const std::size_t*& cache, char* out) {
    const std::size_t packed = *cache++;
    if (values.empty()) return out;
    *out++ = static_cast<char>(tag);
    out = PutVarint(packed, out);
    for (T v : values) out = PutVarint(Widen(v), out);
    return out;
}

char* Write(const RecursiveAttribute& node, const std::size_t*& cache, char* out) {
    ++cache;  // the node's own body size, written by its parent
    *out++ = static_cast<char>(kType);
    *out++ = static_cast<char>(node.kind());
    switch (node.kind()) {
        case RecursiveAttribute::Kind::LIST:
            for (const RecursiveAttribute& element : *node.values<RecursiveAttribute>()) {
                *out++ = static_cast<char>(kList);
                out = PutVarint(*cache, out);
                out = Write(element, cache, out);
            }
            return out;
        case RecursiveAttribute::Kind::INT32: return WriteVarints(*node.values<int>(), kInt32Packed, cache, out);
        case RecursiveAttribute::Kind::INT64: return WriteVarints(*node.values<long long>(), kInt64Packed, cache, out);
        case RecursiveAttribute::Kind::DOUBLE: {
            const std::vector<double>& values = *node.values<double>();
            if (values.empty()) return out;
            *out++ = static_cast<char>(kDoublePacked);
            out = PutVarint(values.size() * sizeof(double), out);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            std::memcpy(out, values.data(), values.size() * sizeof(double));
            return out + values.size() * sizeof(double);
#else
            for (double v : values) {
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                for (int i = 0; i < 8; ++i) *out++ = static_cast<char>(bits >> (8 * i));
            }
            return out;
#endif
        }
        case RecursiveAttribute::Kind::STRING:
            for (const std::string& s : *node.values<std::string>()) {
                *out++ = static_cast<char>(kString);
                out = PutVarint(s.size(), out);
                std::memcpy(out, s.data(), s.size());
                out += s.size();
            }
            return out;
    }
    return out;
}

// ---- decoding -----------------------------------------------------------------

[[noreturn]] void Refuse() { throw std::runtime_error("Failed to deserialize message."); }

using Byte = std::uint8_t;

// A varint of at most MaxBytes bytes; bits past the width of T are dropped.
template <class T, int MaxBytes>
inline T ReadVarintOf(const Byte*& p, const Byte* end) {
    if (p != end && *p < 0x80) return *p++;
    T value = 0;
    for (int i = 0; i < MaxBytes; ++i) {
        if (p == end) Refuse();
        const Byte b = *p++;
        value |= static_cast<T>(b & 0x7F) << (7 * i);
        if (b < 0x80) return value;
    }
    Refuse();
}

// Tags take at most 5 bytes, other varints at most 10.
inline std::uint32_t ReadTag(const Byte*& p, const Byte* end) { return ReadVarintOf<std::uint32_t, 5>(p, end); }
inline std::uint64_t ReadVarint(const Byte*& p, const Byte* end) { return ReadVarintOf<std::uint64_t, 10>(p, end); }

// A length prefix: at most 5 bytes, at most kMaxLength, and within the message.
inline std::size_t ReadLength(const Byte*& p, const Byte* end) {
    std::uint32_t value = 0;
    for (int i = 0;; ++i) {
        if (p == end) Refuse();
        const Byte b = *p++;
        if (i == 4 && b >= 0x08) Refuse();
        value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (b < 0x80) break;
    }
    if (value > kMaxLength || value > static_cast<std::size_t>(end - p)) Refuse();
    return value;
}

// Room for `extra` more elements, growing geometrically when fields repeat.
template <class T>
void Grow(std::vector<T>& v, std::size_t extra) {
    const std::size_t need = v.size() + extra;
    if (need > v.capacity()) v.reserve(std::max(need, 2 * v.capacity()));
}

// A varint from a range known to hold at least 10 bytes; null past 10 bytes.
// Each byte's continuation bit is taken back by the next byte's "- 1".
inline const Byte* ReadVarintUnchecked(const Byte* p, std::uint64_t& out) {
    std::uint64_t value = p[0];
    if (value < 0x80) {
        out = value;
        return p + 1;
    }
#pragma GCC unroll 9
    for (int i = 1; i < 10; ++i) {
        const std::uint64_t b = p[i];
        value += (b - 1) << (7 * i);
        if (b < 0x80) {
            out = value;
            return p + i + 1;
        }
    }
    return nullptr;
}

// Every varint ends in one byte below 0x80: the count of such bytes, eight at a time.
inline std::size_t CountVarints(const Byte* p, const Byte* stop) {
    std::size_t count = 0;
    for (; stop - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        count += (((~word & 0x8080808080808080ULL) >> 7) * 0x0101010101010101ULL) >> 56;
    }
    for (; p != stop; ++p) count += *p < 0x80;
    return count;
}

template <class T>
void ReadPackedVarints(const Byte*& p, const Byte* end, std::vector<T>& out) {
    const std::size_t length = ReadLength(p, end);
    const Byte* stop = p + length;
    const std::size_t first = out.size();
    const std::size_t count = CountVarints(p, stop);
    if (count == 0) {
        if (length != 0) Refuse();  // no varint ends in the range
        return;
    }
    Grow(out, count);
    out.resize(first + count);
    // Each varint read takes one of the counted end bytes, so the values fit;
    // a range that does not end on a varint's end is refused.
    T* to = out.data() + first;
    while (stop - p >= 10) {
        std::uint64_t value;
        p = ReadVarintUnchecked(p, value);
        if (!p) Refuse();
        *to++ = static_cast<T>(value);
    }
    while (p != stop) *to++ = static_cast<T>(ReadVarint(p, stop));
}

void SkipField(std::uint32_t tag, const Byte*& p, const Byte* end, int depth);

// An unknown group: fields up to the end tag of the same number.
void SkipGroup(std::uint32_t number, const Byte*& p, const Byte* end, int depth) {
    if (depth > kMaxDepth) Refuse();
    for (;;) {
        const std::uint32_t tag = ReadTag(p, end);
        if ((tag & 7) == kGroupEnd) {
            if (tag >> 3 != number) Refuse();
            return;
        }
        SkipField(tag, p, end, depth);
    }
}

void SkipField(std::uint32_t tag, const Byte*& p, const Byte* end, int depth) {
    const std::uint32_t number = tag >> 3;
    if (number == 0) Refuse();
    switch (tag & 7) {
        case kVarint: ReadVarint(p, end); return;
        case kFixed64:
            if (end - p < 8) Refuse();
            p += 8;
            return;
        case kDelimited: p += ReadLength(p, end); return;
        case kGroupStart: SkipGroup(number, p, end, depth + 1); return;
        case kFixed32:
            if (end - p < 4) Refuse();
            p += 4;
            return;
        default: Refuse();  // a group end outside a group, or no such wire type
    }
}

// The list fields from `p` on, so that a list is made once at its size.
// What does not read is left for the parser to refuse.
std::size_t CountListFields(const Byte* p, const Byte* end) {
    std::size_t count = 0;
    try {
        while (p != end) {
            const std::uint32_t tag = ReadTag(p, end);
            const std::uint32_t wire = tag & 7;
            if (tag == 0 || wire == kGroupStart || wire == kGroupEnd) break;
            if (tag == kList) {
                ++count;
                p += ReadLength(p, end);
            } else {
                SkipField(tag, p, end, 0);
            }
        }
    } catch (...) {
    }
    return count;
}

// Where ReadMessage hands list elements out instead of keeping them: the
// elements of this message's own list go to `each` (when set), and those of
// its list element number `splitAt` go to `inner` (when set).
struct ElementSinks {
    const ElementSink* each = nullptr;
    std::size_t splitAt = 0;
    const ElementSink* inner = nullptr;
};

// One message and, recursively, the messages of its list. Values of every
// field are read (and checked) whatever the type; the type picks the node.
RecursiveAttribute ReadMessage(const Byte* p, const Byte* end, int depth, const ElementSinks& sinks = {}) {
    int type = 0;
    std::vector<RecursiveAttribute> list;
    std::vector<int> int32s;
    std::vector<long long> int64s;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    while (p != end) {
        const std::uint32_t tag = ReadTag(p, end);
        switch (tag) {
            case kType: {
                // The enum is read as int: an unknown value leaves the type as it was.
                const int value = static_cast<int>(static_cast<std::uint32_t>(ReadVarint(p, end)));
                if (value >= 1 && value <= 5) type = value;
                break;
            }
            case kList: {
                const std::size_t length = ReadLength(p, end);
                if (depth >= kMaxDepth) Refuse();
                if (list.capacity() == 0 && sinks.each == nullptr) list.reserve(1 + CountListFields(p + length, end));
                if (sinks.each != nullptr) {
                    (*sinks.each)(ReadMessage(p, p + length, depth + 1));
                } else if (sinks.inner != nullptr && list.size() == sinks.splitAt) {
                    ElementSinks inner;
                    inner.each = sinks.inner;
                    list.push_back(ReadMessage(p, p + length, depth + 1, inner));
                } else {
                    list.push_back(ReadMessage(p, p + length, depth + 1));
                }
                p += length;
                break;
            }
            case kInt32Packed: ReadPackedVarints(p, end, int32s); break;
            case kInt32: int32s.push_back(static_cast<int>(ReadVarint(p, end))); break;
            case kInt64Packed: ReadPackedVarints(p, end, int64s); break;
            case kInt64: int64s.push_back(static_cast<long long>(ReadVarint(p, end))); break;
            case kDoublePacked: {
                const std::size_t length = ReadLength(p, end);
                if (length % sizeof(double) != 0) Refuse();
                const std::size_t n = length / sizeof(double);
                if (n == 0) break;
                const std::size_t first = doubles.size();
                Grow(doubles, n);
                doubles.resize(first + n);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                std::memcpy(doubles.data() + first, p, length);
                p += length;
#else
                for (std::size_t i = 0; i < n; ++i) {
                    std::uint64_t bits = 0;
                    for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(*p++) << (8 * b);
                    std::memcpy(&doubles[first + i], &bits, sizeof bits);
                }
#endif
                break;
            }
            case kDouble: {
                if (end - p < 8) Refuse();
                std::uint64_t bits = 0;
                for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(p[b]) << (8 * b);
                double value;
                std::memcpy(&value, &bits, sizeof value);
                doubles.push_back(value);
                p += 8;
                break;
            }
            case kString: {
                const std::size_t length = ReadLength(p, end);
                strings.emplace_back(reinterpret_cast<const char*>(p), length);
                p += length;
                break;
            }
            default:
                // Tag 0 and a group end close a message early, which the parser refuses.
                if (tag == 0 || (tag & 7) == kGroupEnd) Refuse();
                SkipField(tag, p, end, depth);
        }
    }
    switch (static_cast<RecursiveAttribute::Kind>(type)) {
        case RecursiveAttribute::Kind::LIST: return RecursiveAttribute(std::move(list));
        case RecursiveAttribute::Kind::INT32: return RecursiveAttribute(std::move(int32s));
        case RecursiveAttribute::Kind::INT64: return RecursiveAttribute(std::move(int64s));
        case RecursiveAttribute::Kind::DOUBLE: return RecursiveAttribute(std::move(doubles));
        case RecursiveAttribute::Kind::STRING: return RecursiveAttribute(std::move(strings));
    }
    Refuse();  // the required type is missing
}

}  // namespace

std::string Serialize(const RecursiveAttribute& tree) {
    SizeCache cache;
    cache.reserve(16);
    const std::size_t size = Measure(tree, cache);  // a tree without a node throws like the readers
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) ThrowTooLarge();
    std::string out(size, '\0');
    const std::size_t* sizes = cache.data();
    Write(tree, sizes, &out[0]);
    return out;
}

void SplitEncoder::append(const RecursiveAttribute& element) {
    fSizes.clear();
    const std::size_t size = Measure(element, fSizes);
    // The list's body: its type field and every element's field.
    if (2 + fElements.size() + Delimited(size) > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        ThrowTooLarge();
    }
    const std::size_t at = fElements.size();
    fElements.resize(at + Delimited(size));
    char* out = &fElements[at];
    *out++ = static_cast<char>(kList);
    out = PutVarint(size, out);
    const std::size_t* sizes = fSizes.data();
    Write(element, sizes, out);
    ++fCount;
}

std::string SplitEncoder::prefix(const std::vector<RecursiveAttribute>& head) const {
    SizeCache cache;
    std::vector<std::size_t> headSizes;
    headSizes.reserve(head.size());
    const std::size_t listBody = 2 + fElements.size();
    std::size_t body = 2 + Delimited(listBody);
    for (const RecursiveAttribute& element : head) {
        headSizes.push_back(Measure(element, cache));
        body += Delimited(headSizes.back());
    }
    if (body > static_cast<std::size_t>(std::numeric_limits<int>::max())) ThrowTooLarge();
    std::string out(body - fElements.size(), '\0');
    char* p = &out[0];
    *p++ = static_cast<char>(kType);
    *p++ = static_cast<char>(RecursiveAttribute::Kind::LIST);
    const std::size_t* sizes = cache.data();
    for (std::size_t i = 0; i < head.size(); ++i) {
        *p++ = static_cast<char>(kList);
        p = PutVarint(headSizes[i], p);
        p = Write(head[i], sizes, p);
    }
    *p++ = static_cast<char>(kList);
    p = PutVarint(listBody, p);
    *p++ = static_cast<char>(kType);
    *p++ = static_cast<char>(RecursiveAttribute::Kind::LIST);
    return out;
}

std::string SplitEncoder::finish(const std::vector<RecursiveAttribute>& head) const& {
    std::string out = prefix(head);
    out.reserve(out.size() + fElements.size());
    out += fElements;
    return out;
}

std::string SplitEncoder::finish(const std::vector<RecursiveAttribute>& head) && {
    // The elements stay where they were encoded: the head goes in front of
    // them, in their own buffer, rather than both into a copy.
    fElements.insert(0, prefix(head));
    return std::move(fElements);
}

RecursiveAttribute Deserialize(const char* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) Refuse();
    const Byte* begin = reinterpret_cast<const Byte*>(data);
    return ReadMessage(begin, begin + size, 0);
}

RecursiveAttribute Deserialize(const std::string& bytes) { return Deserialize(bytes.data(), bytes.size()); }

void Deserialize(const std::string& bytes, RecursiveAttribute& target) { target = Deserialize(bytes); }

RecursiveAttribute DeserializeSplit(const char* data, std::size_t size, std::size_t index, const ElementSink& each) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) Refuse();
    const Byte* begin = reinterpret_cast<const Byte*>(data);
    ElementSinks sinks;
    sinks.splitAt = index;
    sinks.inner = &each;
    return ReadMessage(begin, begin + size, 0, sinks);
}

}  // namespace RPC
}  // namespace Morvanta
