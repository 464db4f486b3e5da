#pragma once
// The wire payload through the message library's generated class: composing
// and decomposing a PbMessage tree, as the library did before it encoded the
// payload itself. The tests and the fuzz target compare the direct codec with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include "PbMessage.pb.h"
#include "rpc/RecursiveAttribute.h"

namespace wireref {

using Morvanta::RPC::RecursiveAttribute;

// The parser reports each missing required field on stderr; the comparisons
// meet thousands of them.
inline void SilenceParserLog() { google::protobuf::SetLogHandler(nullptr); }

class Composer {
public:
    explicit Composer(PbMessage& msg) : fMsg(msg) {}

    void apply(const std::vector<int>& v) {
        for (int x : v) fMsg.add_int32value(x);
        fMsg.set_type(PbMessage::INT32);
    }
    void apply(const std::vector<long long>& v) {
        for (long long x : v) fMsg.add_int64value(static_cast<std::int64_t>(x));
        fMsg.set_type(PbMessage::INT64);
    }
    void apply(const std::vector<double>& v) {
        for (double x : v) fMsg.add_doublevalue(x);
        fMsg.set_type(PbMessage::DOUBLE);
    }
    void apply(const std::vector<std::string>& v) {
        for (const std::string& s : v) fMsg.add_stringvalue(s);
        fMsg.set_type(PbMessage::STRING);
    }
    void apply(const std::vector<RecursiveAttribute>& v) {
        for (const RecursiveAttribute& element : v) {
            Composer child(*fMsg.add_list());
            element.visitWith(child);
        }
        fMsg.set_type(PbMessage::LIST);
    }

private:
    PbMessage& fMsg;
};

inline std::string Encode(const RecursiveAttribute& tree) {
    PbMessage msg;
    Composer composer(msg);
    tree.visitWith(composer);
    std::string out;
    msg.SerializeToString(&out);
    return out;
}

template <class T, class Field>
std::vector<T> CopyField(const Field& field) {
    return std::vector<T>(field.begin(), field.end());
}

inline RecursiveAttribute Decompose(const PbMessage& msg) {
    switch (msg.type()) {
        case PbMessage::LIST: {
            std::vector<RecursiveAttribute> elements;
            for (const PbMessage& m : msg.list()) elements.push_back(Decompose(m));
            return RecursiveAttribute(std::move(elements));
        }
        case PbMessage::INT32: return RecursiveAttribute(CopyField<int>(msg.int32value()));
        case PbMessage::INT64: return RecursiveAttribute(CopyField<long long>(msg.int64value()));
        case PbMessage::DOUBLE: return RecursiveAttribute(CopyField<double>(msg.doublevalue()));
        case PbMessage::STRING: return RecursiveAttribute(CopyField<std::string>(msg.stringvalue()));
    }
    return RecursiveAttribute(std::vector<RecursiveAttribute>{});  // a parsed message always has a type
}

// The tree the parser makes of the bytes, or nothing when it refuses them.
inline std::optional<RecursiveAttribute> Decode(const std::string& bytes) {
    PbMessage msg;
    if (!msg.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    return Decompose(msg);
}

}  // namespace wireref
