#pragma once
// The results of an HTTP multi-session flow, a client's or a server's: the
// cumulative snapshot, the history, and the history's counter sets. One
// counter interface (HTTPMultiCounters) serves the snapshot and the sets.
//
// The snapshot and the history have no server object: they send their
// owner's remote id on their owner's connection, "HTTP.MultiClient." or
// "HTTP.MultiServer." + "GetCumulativeSnapshot" / "GetHistory" (also
// "/Batch"), and nothing when they are released. The client's and the
// server's are distinct classes below these (their batches are apart).
//   - The snapshot fills itself when it is built and on every refresh: the
//     reply is a bare counter set; its refresh time is the local clock's.
//   - The history appends every set of every reply to its lists (nothing is
//     merged or dropped; it keeps no sampling settings: the owner's are
//     those); IntervalLatestGet() is the last interval set, as
//     CumulativeLatestGet() the last cumulative one. Its description shows
//     only "RefreshTimestamp" and leaves out its sets.
// A reply whose counter ids and values differ in length is refused (the
// results keep what they had); a batch reply with another number of records
// raises after storing what matches.

#include <cstdint>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/http/HTTPMultiCounters.h"
#ifndef SWIG
#include "api/core/ChildList.h"
#include "rpc/RemoteId.h"
#include "types/ResultRecords.h"
#endif

namespace API {

class HTTPMultiClient;
class HTTPMultiServer;
class HTTPMultiResultHistory;

/// One counter set of a multi-session history; it never changes.
class HTTPMultiResultData : public AbstractObject,
                            public HTTPMultiCounters,
                            public proxy::Proxiable<HTTPMultiResultData> {
public:
#ifndef SWIG
    HTTPMultiResultData(HTTPMultiResultHistory& history, const CounterMap& counters);
#endif
    ~HTTPMultiResultData() override;
    bool Initialize() override;
    bool Finalize() override;
};

/// The latest cumulative counters of a multi-session client or server.
class HTTPMultiResultSnapshot : public AbstractRefreshableResult,
                                public HTTPMultiCounters,
                                public proxy::Proxiable<HTTPMultiResultSnapshot> {
public:
#ifndef SWIG
    // A new snapshot of the owner, filled by one request (an error propagates);
    // not initialized yet.
    static HTTPMultiResultSnapshot* Create(HTTPMultiClient& owner);
    static HTTPMultiResultSnapshot* Create(HTTPMultiServer& owner);
#endif
#ifndef SWIG
    ~HTTPMultiResultSnapshot() override = 0;
#endif
    bool Initialize() override;
    bool Finalize() override;
    /// One request for the owner's counters now; an error keeps the counters from before.
    void RefreshImpl() override;
    /// When the last refresh was stored, ns since the epoch by the client's clock.
    long long RefreshTimestampGet() const { return fRefreshTimestamp; }
#ifndef SWIG
    // Stores one counter set of a batched refresh.
    void setResult(const CounterMap& counters);

protected:
    HTTPMultiResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                            const Morvanta::RPC::RemoteId& ownerId, bool clientOwner);
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    Morvanta::RPC::RemoteId fOwnerId;
    bool fClientOwner;
    long long fRefreshTimestamp = 0;
#endif
};

/// The cumulative and interval counter sets of a multi-session client or server, oldest first.
class HTTPMultiResultHistory : public AbstractRefreshableResult, public proxy::Proxiable<HTTPMultiResultHistory> {
public:
#ifndef SWIG
    // A new history of the owner, empty; its Initialize() fills it.
    static HTTPMultiResultHistory* Create(HTTPMultiClient& owner);
    static HTTPMultiResultHistory* Create(HTTPMultiServer& owner);
#endif
#ifndef SWIG
    ~HTTPMultiResultHistory() override = 0;
#endif
    /// Registers "RefreshTimestamp" and fills the lists with one request.
    bool Initialize() override;
    bool Finalize() override;
    /// One request; every set of the reply is appended.
    void RefreshImpl() override;

    /// The cumulative sets, oldest first.
    std::vector<HTTPMultiResultData*> CumulativeGet() const { return fCumulative.Items(); }
    /// The interval sets, oldest first.
    std::vector<HTTPMultiResultData*> IntervalGet() const { return fInterval.Items(); }
    /// The number of cumulative sets.
    std::size_t CumulativeLengthGet() const { return fCumulative.Size(); }
    /// The number of interval sets.
    std::size_t IntervalLengthGet() const { return fInterval.Size(); }
    /// The cumulative set at `index` (0: the oldest); raises OutOfRange past the end.
    HTTPMultiResultData* CumulativeGetByIndex(std::uint32_t index) const;
    /// The interval set at `index` (0: the oldest); raises OutOfRange past the end.
    HTTPMultiResultData* IntervalGetByIndex(std::uint32_t index) const;
    /// The oldest cumulative set whose TimestampGet() is `timestamp` (ns); raises OutOfRange when none is.
    HTTPMultiResultData* CumulativeGetByTime(long long timestamp) const;
    /// The oldest interval set whose TimestampGet() is `timestamp` (ns); raises OutOfRange when none is.
    HTTPMultiResultData* IntervalGetByTime(long long timestamp) const;
    /// The cumulative set appended last; raises OutOfRange when there is none.
    HTTPMultiResultData* CumulativeLatestGet() const;
    /// The interval set appended last; raises OutOfRange when there is none.
    HTTPMultiResultData* IntervalLatestGet() const;
    /// The timestamp of the last reply applied, ns since the epoch (0 before).
    long long RefreshTimestampGet() const { return fRefreshTimestamp; }
    /// Releases every set on the client side; sends nothing; the refresh timestamp stays.
    void Clear();
#ifndef SWIG
    // Applies one history record: its cumulative sets, then its interval sets, are appended.
    void setResult(const Morvanta::Communication::HTTP::MultiClient::History& record);

protected:
    HTTPMultiResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                           const Morvanta::RPC::RemoteId& ownerId, bool clientOwner);
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    Morvanta::RPC::RemoteId fOwnerId;
    bool fClientOwner;
    long long fRefreshTimestamp = 0;
    // Released the interval sets first, then the cumulative ones.
    ChildList<HTTPMultiResultData> fCumulative;
    ChildList<HTTPMultiResultData> fInterval;
#endif
};

}  // namespace API
