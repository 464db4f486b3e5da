#pragma once
// The records of the session results of the TCP and HTTP areas: the replies
// of "TCP.SessionInfo.GetCumulativeSnapshot" / "GetCombinedSnapshotHistory"
// and "HTTP.SessionInfo.GetCumulativeSnapshot" / "GetCombinedSnapshotHistory".
//
// Unlike most records (types/ResultRecords.h) the snapshots and the TCP
// history are read strictly: a LIST shorter than the record raises
// std::out_of_range and the record is left as it was; elements after the
// last member are ignored. The HTTP history is read leniently: members a
// short reply lacks keep their empty values (timestamp 0, no sets).
//
// A TCP counter set is a std::map (an id sent twice keeps its later value),
// an HTTP counter set a FastMap (the first occurrence counts).

#include "rpc/RecursiveAttribute.h"
#include "types/CounterIds.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

namespace TCP {
namespace SessionInfo {
// [timestamp, counters]
struct Snapshot : CounterSnapshot<CounterMap> {
    using CounterSnapshot::CounterSnapshot;
};
void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot);

// [timestamp, [interval sets...], [cumulative sets...]]
struct History : CounterHistory<CounterMap> {
    using CounterHistory::CounterHistory;
};
void Unpack(const RPC::RecursiveAttribute& source, History& history);
}  // namespace SessionInfo
}  // namespace TCP

namespace HTTP {
namespace SessionInfo {
// [timestamp, counters]
struct Snapshot : CounterSnapshot<CounterMap> {
    using CounterSnapshot::CounterSnapshot;
};
void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot);

// [timestamp, [interval sets...], [cumulative sets...]], read leniently.
using History = CounterHistory<CounterMap>;
}  // namespace SessionInfo
}  // namespace HTTP

}  // namespace Communication
}  // namespace Morvanta
