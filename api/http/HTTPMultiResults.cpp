/*
 * Implements the multi-session results: counter sets held by a history, a snapshot that reads one
 * cumulative counter set, and a history that appends cumulative and interval sets. Create() builds
 * a client or a server template instance, and its flag picks which command RefreshImpl sends with
 * the owner's remote id. In a batch, each instance appends that same id and hands the reply to the
 * same setResult. The snapshot refreshes in its constructor, while the history first refreshes in
 * Initialize().
 */
#include "api/http/HTTPMultiResults.h"

#include <chrono>

#include "api/core/MetaData.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/ResultHistory.h"
#include "api/http/HTTPMultiClient.h"
#include "api/http/HTTPMultiServer.h"
#include "rpc/Client.h"
#include "types/Batch.h"
#include "types/HTTPMultiClientCommands.h"
#include "types/HTTPMultiServerCommands.h"

namespace API {

namespace ClientCommands = Morvanta::Communication::HTTP::MultiClient;
namespace ServerCommands = Morvanta::Communication::HTTP::MultiServer;
using Morvanta::Communication::Bound;

// ---- counter sets -----------------------------------------------------------------------------

HTTPMultiResultData::HTTPMultiResultData(HTTPMultiResultHistory& history, const CounterMap& counters)
    : AbstractObject(&history, "HTTPMultiResultData") {
    // The counters are stored first. The base constructor made the set a child of the history, and
    // the next line takes it off that child list, so the set is reached only through the history's
    // own lists.
    CountersSet(counters);
    history.UnregisterChild(this);
}

HTTPMultiResultData::~HTTPMultiResultData() = default;

bool HTTPMultiResultData::Initialize() {
    RegisterCounterAttributes(*this);
    return AbstractObject::Initialize();
}

bool HTTPMultiResultData::Finalize() { return AbstractObject::Finalize(); }

// ---- snapshot ---------------------------------------------------------------------------------

namespace {

// Nanoseconds since the system clock's epoch; the snapshot stamps itself with this on receipt,
// because its reply is a bare counter map with no time.
long long LocalNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The snapshot of a client and of a server: alike but for their batch command.
template <class Command>
class HTTPMultiResultSnapshotOf : public HTTPMultiResultSnapshot,
                                  private RefreshableResultImpl<HTTPMultiResultSnapshotOf<Command>, Bound<Command>>,
                                  public proxy::Proxiable<HTTPMultiResultSnapshotOf<Command>> {
public:
    // Both owner types provide getClient() and getRemoteId(); clientOwner selects the client's or
    // the server's command in RefreshImpl.
    template <class Owner>
    HTTPMultiResultSnapshotOf(Owner& owner, bool clientOwner)
        : HTTPMultiResultSnapshot(owner, owner.getClient(), owner.getRemoteId(), clientOwner) {}
    ~HTTPMultiResultSnapshotOf() override = default;

    // In a batch each snapshot contributes only its owner's remote id, and the matching reply
    // comes back through AcceptResult.
    void AppendToBatch(Morvanta::Communication::Batch<Bound<Command>>& batch) const { batch.Append(OwnerIdGet()); }
    void AcceptResult(const CounterMap& counters) { setResult(counters); }

private:
    friend class RefreshableResultImpl<HTTPMultiResultSnapshotOf<Command>, Bound<Command>>;
};
using ClientSnapshot = HTTPMultiResultSnapshotOf<ClientCommands::GetCumulativeSnapshot>;
using ServerSnapshot = HTTPMultiResultSnapshotOf<ServerCommands::GetCumulativeSnapshot>;

template <class Command>
class HTTPMultiResultHistoryOf : public HTTPMultiResultHistory,
                                 private RefreshableResultImpl<HTTPMultiResultHistoryOf<Command>, Bound<Command>>,
                                 public proxy::Proxiable<HTTPMultiResultHistoryOf<Command>> {
public:
    template <class Owner>
    HTTPMultiResultHistoryOf(Owner& owner, bool clientOwner)
        : HTTPMultiResultHistory(owner, owner.getClient(), owner.getRemoteId(), clientOwner) {}
    ~HTTPMultiResultHistoryOf() override = default;

    void AppendToBatch(Morvanta::Communication::Batch<Bound<Command>>& batch) const { batch.Append(OwnerIdGet()); }
    // A server's history reply is read as the client's History record as well.
    void AcceptResult(const ClientCommands::History& record) { setResult(record); }

private:
    friend class RefreshableResultImpl<HTTPMultiResultHistoryOf<Command>, Bound<Command>>;
};
using ClientHistory = HTTPMultiResultHistoryOf<ClientCommands::GetHistory>;
using ServerHistory = HTTPMultiResultHistoryOf<ServerCommands::GetHistory>;

}  // namespace

HTTPMultiResultSnapshot::HTTPMultiResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                 const Morvanta::RPC::RemoteId& ownerId, bool clientOwner)
    : AbstractRefreshableResult(&owner, "HTTPMultiResultSnapshot", &client),
      fOwnerId(ownerId),
      fClientOwner(clientOwner) {
    // Sends one request during construction, so Create() returns a filled snapshot or propagates
    // the send's error; nothing is registered yet.
    RefreshImpl();
}

HTTPMultiResultSnapshot::~HTTPMultiResultSnapshot() = default;

HTTPMultiResultSnapshot* HTTPMultiResultSnapshot::Create(HTTPMultiClient& owner) {
    return new ClientSnapshot(owner, true);
}
HTTPMultiResultSnapshot* HTTPMultiResultSnapshot::Create(HTTPMultiServer& owner) {
    return new ServerSnapshot(owner, false);
}

bool HTTPMultiResultSnapshot::Initialize() {
    RegisterCounterAttributes(*this);
    return AbstractRefreshableResult::Initialize();
}

bool HTTPMultiResultSnapshot::Finalize() { return AbstractRefreshableResult::Finalize(); }

void HTTPMultiResultSnapshot::RefreshImpl() {
    const Morvanta::RPC::Client& client = *ConnectionClientGet();
    // The owner kind is fixed at construction, so a snapshot never switches commands; the same
    // remote id goes with either one.
    setResult(fClientOwner ? client.send<ClientCommands::GetCumulativeSnapshot>(fOwnerId)
                           : client.send<ServerCommands::GetCumulativeSnapshot>(fOwnerId));
}

void HTTPMultiResultSnapshot::setResult(const CounterMap& counters) {
    CountersSet(counters);
    // The refresh time is the local clock at receipt, not a time from the test server, so it can
    // differ from the counters' own Timestamp counter.
    fRefreshTimestamp = LocalNow();
}

// ---- history ----------------------------------------------------------------------------------

HTTPMultiResultHistory::HTTPMultiResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                               const Morvanta::RPC::RemoteId& ownerId, bool clientOwner)
    : AbstractRefreshableResult(&owner, "HTTPMultiResultHistory", &client),
      fOwnerId(ownerId),
      fClientOwner(clientOwner) {}

HTTPMultiResultHistory::~HTTPMultiResultHistory() = default;

HTTPMultiResultHistory* HTTPMultiResultHistory::Create(HTTPMultiClient& owner) {
    return new ClientHistory(owner, true);
}
HTTPMultiResultHistory* HTTPMultiResultHistory::Create(HTTPMultiServer& owner) {
    return new ServerHistory(owner, false);
}

bool HTTPMultiResultHistory::Initialize() {
    // The attribute is registered before the first Refresh, and the base Initialize runs only if
    // that refresh returns; an error leaves the history uninitialized.
    RegisterAttribute("RefreshTimestamp", [this] { return RefreshTimestampGet(); });
    Refresh();
    return AbstractRefreshableResult::Initialize();
}

bool HTTPMultiResultHistory::Finalize() {
    fInterval.Clear();
    fCumulative.Clear();
    return AbstractRefreshableResult::Finalize();
}

void HTTPMultiResultHistory::RefreshImpl() {
    const Morvanta::RPC::Client& client = *ConnectionClientGet();
    setResult(fClientOwner ? client.send<ClientCommands::GetHistory>(fOwnerId)
                           : client.send<ServerCommands::GetHistory>(fOwnerId));
}

void HTTPMultiResultHistory::setResult(const ClientCommands::History& record) {
    // Unlike the snapshot's, this refresh time comes from the reply's own timestamp.
    fRefreshTimestamp = record.timestamp;
    // Appends without clearing or de-duplicating, so a set repeated in two replies is stored
    // twice. For example, replies with 3 and then 2 cumulative sets leave 5, indexed 0 to 4.
    for (const auto& counters : record.cumulative) fCumulative.Create(*this, counters);
    for (const auto& counters : record.interval) fInterval.Create(*this, counters);
}

HTTPMultiResultData* HTTPMultiResultHistory::CumulativeGetByIndex(std::uint32_t index) const {
    // The index counts over everything appended since the last Clear, not over the latest reply
    // alone.
    return Detail::HistoryEntryAt(fCumulative, index);
}
HTTPMultiResultData* HTTPMultiResultHistory::IntervalGetByIndex(std::uint32_t index) const {
    return Detail::HistoryEntryAt(fInterval, index);
}
HTTPMultiResultData* HTTPMultiResultHistory::CumulativeGetByTime(long long timestamp) const {
    // Both time lookups match on each set's own Timestamp counter, not on the history's refresh
    // time.
    return Detail::HistoryEntryAtTime(fCumulative, timestamp,
                                      [](const HTTPMultiResultData& entry) { return entry.TimestampGet(); });
}
HTTPMultiResultData* HTTPMultiResultHistory::IntervalGetByTime(long long timestamp) const {
    return Detail::HistoryEntryAtTime(fInterval, timestamp,
                                      [](const HTTPMultiResultData& entry) { return entry.TimestampGet(); });
}
HTTPMultiResultData* HTTPMultiResultHistory::CumulativeLatestGet() const {
    return Detail::HistoryLatestEntry(fCumulative);
}
// The last appended interval set, so after a refresh whose reply had no interval sets it is still
// one from an earlier reply.
HTTPMultiResultData* HTTPMultiResultHistory::IntervalLatestGet() const { return Detail::HistoryLatestEntry(fInterval); }

void HTTPMultiResultHistory::Clear() {
    // Only empties the lists. The refresh time and the registration stay, and the next refresh
    // appends starting from empty.
    fCumulative.Clear();
    fInterval.Clear();
}

}  // namespace API
