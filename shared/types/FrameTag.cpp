/*
 * Converts tag formats and metrics to and from their RPC form, a two-element INT32 list. Packing a
 * format with an unknown type throws, while unpacking one leaves the target as it was.
 */
#include "types/FrameTag.h"

#include <stdexcept>
#include <tuple>

#include "rpc/Pack.h"

namespace packet {

namespace {
// Casting to unsigned also rejects negatives: -1 becomes 4294967295, which is above 1.
bool IsValid(TagType type) { return static_cast<std::uint32_t>(type) <= 1; }
}  // namespace

Morvanta::RPC::RecursiveAttribute Pack(TagFormat format) {
    if (!IsValid(format.type)) throw std::logic_error("Invalid tag format");
    return Morvanta::RPC::Pack(std::make_tuple(static_cast<int>(format.type), format.format));
}

Morvanta::RPC::RecursiveAttribute Pack(TagMetrics metrics) {
    return Morvanta::RPC::Pack(std::make_tuple(metrics.length, metrics.alignment));
}

void Unpack(const Morvanta::RPC::RecursiveAttribute& source, TagFormat& target) {
    std::tuple<int, int> fields;
    Morvanta::RPC::Unpack(source, fields);
    const TagType type = static_cast<TagType>(std::get<0>(fields));
    // Returning before either assignment keeps the target's format too, so a known format is never
    // paired with an unknown type.
    if (!IsValid(type)) return;
    target.type = type;
    target.format = std::get<1>(fields);
}

void Unpack(const Morvanta::RPC::RecursiveAttribute& source, TagMetrics& target) {
    std::tuple<int, int> fields;
    Morvanta::RPC::Unpack(source, fields);
    target.length = std::get<0>(fields);
    target.alignment = std::get<1>(fields);
}

}  // namespace packet
