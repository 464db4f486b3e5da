#include "sim/core/TypedHandler.h"

#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {
namespace Detail {

namespace {

struct SizeVisitor {
    std::size_t size = 0;
    template <class T>
    void apply(const std::vector<T>& values) {
        size = values.size();
    }
};

// No elements, whatever the kind: an empty list of ids has no kind of its own on the wire.
bool IsEmpty(const Tree& node) {
    SizeVisitor visitor;
    if (node.hasNode()) node.visitWith(visitor);
    return visitor.size == 0;
}

bool HoldsIds(const Tree& node) { return node.values<long long>() != nullptr || node.values<std::string>() != nullptr; }

}  // namespace

void BadArgument(const std::string& command, std::size_t index) {
    throw Morvanta::Communication::TechnicalError(command + ": argument " + std::to_string(index) +
                                                  " is missing or of the wrong type");
}

bool ReadArgument(const Tree& node, Morvanta::RPC::RemoteId& value) {
    if (!HoldsIds(node)) return false;
    Morvanta::RPC::Unpack(node, value);
    return !value.empty();
}

bool ReadArgument(const Tree& node, std::vector<Morvanta::RPC::RemoteId>& value) {
    if (HoldsIds(node)) {
        Morvanta::RPC::Unpack(node, value);
        return true;
    }
    return IsEmpty(node);
}

}  // namespace Detail
}  // namespace sim
}  // namespace loadspring
