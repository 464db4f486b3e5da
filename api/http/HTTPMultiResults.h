#pragma once
// The results of an HTTP multi-session flow, a client's or a server's: the
// cumulative snapshot, the history, and the history's counter sets, as the
// classes of their family (api/http/HTTPMultiResultFamily.h).
//
// The snapshot and the history have no server object: they send their
// owner's remote id on their owner's connection, and nothing when they are
// released. Create() builds the client's or the server's binding: a class of
// its own with its own commands (their batches are apart).
//   - The snapshot fills itself when it is built and on every refresh.
//   - The history sends nothing when it is built; its Initialize() fills it
//     once, and it appends every set of every reply to its lists; its
//     description leaves out its sets.
// A reply whose counter ids and values differ in length is refused (the
// results keep what they had); a batch reply with another number of records
// raises after storing what matches.

#include "api/core/ResultDataBase.h"
#include "api/core/ResultHistoryBase.h"
#include "api/core/ResultSnapshotBase.h"
#include "api/http/HTTPMultiResultFamily.h"

namespace API {

/// One counter set of a multi-session history; it never changes.
class HTTPMultiResultData : public ResultDataBase<HTTPMultiResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~HTTPMultiResultData() override;

    /// Counter 110 only.
    using HTTPMultiCounters::IntervalDurationGet;
};

/// The latest cumulative counters of a multi-session client or server.
class HTTPMultiResultSnapshot : public ResultSnapshotBase<HTTPMultiResultFamily> {
public:
    // A new snapshot of the owner, filled by one request (an error propagates);
    // not initialized yet.
    static HTTPMultiResultSnapshot* Create(HTTPMultiClient& owner);
    static HTTPMultiResultSnapshot* Create(HTTPMultiServer& owner);
    ~HTTPMultiResultSnapshot() override = 0;

protected:
    using ResultSnapshotBase::ResultSnapshotBase;
};

/// The cumulative and interval counter sets of a multi-session client or server, oldest first.
class HTTPMultiResultHistory : public ResultHistoryBase<HTTPMultiResultFamily> {
public:
    // A new history of the owner, filled by one request (an error propagates);
    // not initialized yet.
    static HTTPMultiResultHistory* Create(HTTPMultiClient& owner);
    static HTTPMultiResultHistory* Create(HTTPMultiServer& owner);
    ~HTTPMultiResultHistory() override = 0;

protected:
    using ResultHistoryBase::ResultHistoryBase;
};

}  // namespace API
