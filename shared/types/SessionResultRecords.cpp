#include "types/SessionResultRecords.h"

#include <tuple>
#include <utility>

#include "rpc/Pack.h"

namespace Morvanta {
namespace Communication {

namespace {

// Reads every member of `record` by position from a copy; a missing element
// raises std::out_of_range and `record` stays as it was.
template <class Record>
void UnpackWhole(const RPC::RecursiveAttribute& source, Record& record) {
    const std::vector<RPC::RecursiveAttribute>& nodes = source.require<RPC::RecursiveAttribute>();
    Record read;
    auto members = read.members();
    std::apply(
        [&nodes](auto&... member) {
            std::size_t i = 0;
            using RPC::Unpack;
            (Unpack(nodes.at(i++), member), ...);
        },
        members);
    record = std::move(read);
}

}  // namespace

namespace TCP {
namespace SessionInfo {
void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot) { UnpackWhole(source, snapshot); }
void Unpack(const RPC::RecursiveAttribute& source, History& history) { UnpackWhole(source, history); }
}  // namespace SessionInfo
}  // namespace TCP

namespace HTTP {
namespace SessionInfo {
void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot) { UnpackWhole(source, snapshot); }
}  // namespace SessionInfo
}  // namespace HTTP

}  // namespace Communication
}  // namespace Morvanta
