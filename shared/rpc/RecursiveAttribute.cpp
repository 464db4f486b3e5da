#include "rpc/RecursiveAttribute.h"

#include <cstdio>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

#include <google/protobuf/stubs/common.h>

#include "PbMessage.pb.h"

namespace Morvanta {
namespace RPC {

namespace {

// Shuts the Protocol Buffers library down at process exit. Constructed during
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

namespace {

class Composer {
public:
    explicit Composer(PbMessage& msg) : fMsg(msg) {}

    void apply(const std::vector<int>& v) {
        auto* f = fMsg.mutable_int32value();
        f->Reserve(static_cast<int>(v.size()));
        for (int x : v) f->AddAlreadyReserved(x);
        fMsg.set_type(PbMessage::INT32);
    }
    void apply(const std::vector<long long>& v) {
        auto* f = fMsg.mutable_int64value();
        f->Reserve(static_cast<int>(v.size()));
        for (long long x : v) f->AddAlreadyReserved(static_cast<std::int64_t>(x));
        fMsg.set_type(PbMessage::INT64);
    }
    void apply(const std::vector<double>& v) {
        auto* f = fMsg.mutable_doublevalue();
        f->Reserve(static_cast<int>(v.size()));
        for (double x : v) f->AddAlreadyReserved(x);
        fMsg.set_type(PbMessage::DOUBLE);
    }
    void apply(const std::vector<std::string>& v) {
        auto* f = fMsg.mutable_stringvalue();
        f->Reserve(static_cast<int>(v.size()));
        for (const std::string& s : v) f->Add()->assign(s);
        fMsg.set_type(PbMessage::STRING);
    }
    void apply(const std::vector<RecursiveAttribute>& v) {
        auto* f = fMsg.mutable_list();
        f->Reserve(static_cast<int>(v.size()));
        for (const RecursiveAttribute& element : v) {
            Composer child(*f->Add());
            element.visitWith(child);
        }
        fMsg.set_type(PbMessage::LIST);
    }

private:
    PbMessage& fMsg;
};

template <class T, class Field>
std::vector<T> CopyField(const Field& field) {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(field.size()));
    for (const auto& x : field) out.push_back(static_cast<T>(x));
    return out;
}

RecursiveAttribute DecomposePbMessage(const PbMessage& msg) {
    switch (msg.type()) {
        case PbMessage::LIST: {
            std::vector<RecursiveAttribute> elements;
            elements.reserve(static_cast<std::size_t>(msg.list_size()));
            for (const PbMessage& m : msg.list()) elements.push_back(DecomposePbMessage(m));
            return RecursiveAttribute(std::move(elements));
        }
        case PbMessage::INT32: return RecursiveAttribute(CopyField<int>(msg.int32value()));
        case PbMessage::INT64: return RecursiveAttribute(CopyField<long long>(msg.int64value()));
        case PbMessage::DOUBLE: return RecursiveAttribute(CopyField<double>(msg.doublevalue()));
        case PbMessage::STRING: return RecursiveAttribute(CopyField<std::string>(msg.stringvalue()));
    }
    throw std::logic_error("Invalid PbMessage type.");
}

}  // namespace

std::string Serialize(const RecursiveAttribute& tree) {
    PbMessage msg;
    Composer composer(msg);
    tree.visitWith(composer);  // a tree without a node throws like the readers
    std::string out;
    msg.SerializeToString(&out);
    return out;
}

RecursiveAttribute Deserialize(const char* data, std::size_t size) {
    PbMessage msg;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !msg.ParseFromArray(data, static_cast<int>(size))) {
        throw std::runtime_error("Failed to deserialize message.");
    }
    return DecomposePbMessage(msg);
}

RecursiveAttribute Deserialize(const std::string& bytes) { return Deserialize(bytes.data(), bytes.size()); }

void Deserialize(const std::string& bytes, RecursiveAttribute& target) { target = Deserialize(bytes); }

}  // namespace RPC
}  // namespace Morvanta
