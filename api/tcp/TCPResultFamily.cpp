/*
 * Computes the TCP family's derived attribute texts: byte and retransmission totals, times
 * relative to the session's first counter set, FIN times guarded by their counts, and the
 * snapshot's two rates. It also defines the out-of-line constructors and destructors of the data,
 * history and snapshot types. Every text function reads its counters through the getters, so a
 * missing counter raises CounterUnavailable instead of producing a text.
 */
#include "api/tcp/TCPResultFamily.h"

#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/MetaData.h"
#include "api/core/ResultDataType.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"

namespace API {

using Detail::ToText;

namespace {

using Id = TCPResultFamily::Id;

// The static_cast does no check, so each source passed to these functions must really be a
// TCPSessionCounters.
const TCPSessionCounters& Of(const TCPResultFamily::Source& c) { return static_cast<const TCPSessionCounters&>(c); }

// The time of counter `id` after the session's first counter set (the time is read first).
std::string Relative(const TCPResultFamily::Source& c, Id id) {
    // Because this counter is read before counter 110, a set missing both reports this counter.
    // For example, a time of 5,000,000 ns with a first set at 2,000,000 ns gives a 3 ms duration.
    const long long time = c.CounterGet(id);
    return ToText(Duration(Detail::WrappingDifference(time, Of(c).TimeFirstSnapshotCreated())));
}

// "(not available)" while `count` is 0, else the relative time of `time`.
std::string Guarded(const TCPResultFamily::Source& c, Id count, Id time) {
    // A zero FIN count returns early without reading the time counter, so a set lacking that time
    // still gives a text.
    if (c.CounterGet(count) == 0) return "(not available)";
    return Relative(c, time);
}

// `bytes` over the time from the session's first counter set to `last`.
std::string Rate(const TCPResultFamily::Source& c, long long bytes, Id last) {
    const long long end = c.CounterGet(last);
    return ToText(
        DataRate(DataSize(bytes), Duration(Detail::WrappingDifference(end, Of(c).TimeFirstSnapshotCreated()))));
}

}  // namespace

long long TCPResultFamily::RxByteCountTotal(const Source& c) { return Of(c).RxByteCountTotalGet(); }
long long TCPResultFamily::TxByteCountTotal(const Source& c) { return Of(c).TxByteCountTotalGet(); }
long long TCPResultFamily::RetransmissionCountTotal(const Source& c) { return Of(c).RetransmissionCountTotalGet(); }
std::string TCPResultFamily::RxTimeLastText(const Source& c) { return Relative(c, Id::TimeLastReceived); }
std::string TCPResultFamily::TxTimeLastText(const Source& c) { return Relative(c, Id::TimeLastSent); }
std::string TCPResultFamily::SynSentText(const Source& c) { return Relative(c, Id::TimeSynSent); }
std::string TCPResultFamily::SynReceivedText(const Source& c) { return Relative(c, Id::TimeSynReceived); }
std::string TCPResultFamily::EstablishedText(const Source& c) { return Relative(c, Id::TimeEstablished); }
std::string TCPResultFamily::FinSentText(const Source& c) { return Guarded(c, Id::NumFinSent, Id::TimeFinSent); }
std::string TCPResultFamily::FinReceivedText(const Source& c) {
    return Guarded(c, Id::NumFinReceived, Id::TimeFinReceived);
}
// The snapshot is always cumulative, so this text ignores its counters and never raises.
std::string TCPResultFamily::CumulativeText(const Source&) { return ToText(ResultDataType::Cumulative); }
std::string TCPResultFamily::RxRateText(const Source& c) {
    // The byte total is evaluated as an argument before Rate reads the last-received time, so a
    // missing byte counter is reported first.
    return Rate(c, Of(c).RxByteCountTotalGet(), Id::TimeLastReceived);
}
std::string TCPResultFamily::TxRateText(const Source& c) {
    return Rate(c, Of(c).TxByteCountTotalGet(), Id::TimeLastSent);
}

TCPResultData::~TCPResultData() = default;

// `info` may be null; GetTCPSessionInfo checks it on each call rather than here.
TCPResultHistory::TCPResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                   const Morvanta::RPC::RemoteId& ownerId, TCPSessionInfo* info)
    : ResultHistoryBase(owner, client, ownerId), fInfo(info) {}
TCPResultHistory::~TCPResultHistory() = default;

TCPSessionInfo& TCPResultHistory::GetTCPSessionInfo() {
    if (fInfo == nullptr) throw PrivateExceptions::NullPointerException("TCPSessionInfo");
    return *fInfo;
}

TCPResultSnapshot::TCPResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                     const Morvanta::RPC::RemoteId& ownerId)
    : ResultSnapshotBase(owner, client, ownerId) {}
TCPResultSnapshot::~TCPResultSnapshot() = default;

}  // namespace API
