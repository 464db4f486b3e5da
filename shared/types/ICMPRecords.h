#pragma once
// The counter records of the ICMP and ICMPv6 echo sessions (the same shape
// in both areas).
//
//   EchoCounters  [rx echo requests, rx echo replies, tx echo requests, tx echo replies]
//   EchoResult    [timestamp, EchoCounters]
//
// Every member is a signed 64-bit integer (a one-element INT64 array). As
// every record, a reply shorter than the record leaves the missing members
// at 0, so a result of only [timestamp] has every counter 0.

#include <tuple>

#include "rpc/Pack.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

struct EchoCounters : Detail::RecordEquality<EchoCounters> {
    long long rxEchoRequests = 0;
    long long rxEchoReplies = 0;
    long long txEchoRequests = 0;
    long long txEchoReplies = 0;

    auto members() { return std::tie(rxEchoRequests, rxEchoReplies, txEchoRequests, txEchoReplies); }
    auto members() const { return std::tie(rxEchoRequests, rxEchoReplies, txEchoRequests, txEchoReplies); }
};

struct EchoResult : Detail::RecordEquality<EchoResult> {
    long long timestamp = 0;
    EchoCounters counters;

    auto members() { return std::tie(timestamp, counters); }
    auto members() const { return std::tie(timestamp, counters); }
};

}  // namespace Communication
}  // namespace Morvanta
