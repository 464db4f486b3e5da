// The TCP and HTTP session results (snapshot, history, entries) against the
// simulated server: the counter getters, totals, missing counters and
// attribute texts as tables, the conformance suite of result families, and
// where these two families differ (strict replies, duplicates, untimed sets,
// merges that raise before anything changes).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResultFamilyConformance.h"
#include "ServerTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/server/LoadspringServer.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPResultArea.h"
#include "sim/tcp/TCPResultArea.h"

namespace {

using loadspring::sim::SimServer;
using servertest::ServerFixture;
using Fault = SimServer::Fault;
namespace TCPWire = Morvanta::Communication::TCP::SessionInfo;
namespace HTTPWire = Morvanta::Communication::HTTP::SessionInfo;
using TId = TCPWire::CounterId;
using HId = HTTPWire::CounterId;
using Tree = Morvanta::RPC::RecursiveAttribute;

constexpr long long kT = 1700000000LL * 1000000000LL;
constexpr long long kSecond = 1000000000LL;

// A session's results hung on a plain object of the test (the session
// informations build theirs the same way, with their own connection and id).
template <class Snapshot, class History>
class SessionOwner : public API::AbstractObject {
public:
    SessionOwner(const Morvanta::RPC::Client& client, Morvanta::RPC::RemoteId id)
        : AbstractObject(nullptr, "TestSession"), fClient(&client), fId(std::move(id)) {}
    ~SessionOwner() override = default;
    bool Initialize() override { return AbstractObject::Initialize(); }
    bool Finalize() override { return AbstractObject::Finalize(); }

    Snapshot* ResultGet() { return fResult.Get(static_cast<AbstractObject&>(*this), *fClient, fId); }
    History* ResultHistoryGet() { return fHistory.Get(static_cast<AbstractObject&>(*this), *fClient, fId); }
    History* NewHistory() { return new History(*this, *fClient, fId); }
    const Morvanta::RPC::RemoteId& getRemoteId() const { return fId; }

private:
    const Morvanta::RPC::Client* fClient;
    Morvanta::RPC::RemoteId fId;
    API::ResultHolder<Snapshot> fResult;
    API::ResultHolder<History> fHistory;
};
using TCPOwner = SessionOwner<API::TCPResultSnapshot, API::TCPResultHistory>;
using HTTPOwner = SessionOwner<API::HTTPResultSnapshot, API::HTTPResultHistory>;

template <class Owner, class ResultArea>
class SessionFixture : public ServerFixture {
protected:
    ResultArea& AreaOf();
    // A session id the sim's result area serves (reporting `counters` until a test answers otherwise).
    Owner* NewOwner() {
        if (fServer_ == nullptr) fServer_ = Connect();
        const Morvanta::RPC::RemoteId id(static_cast<long long>(1000 + fOwners.size()));
        AreaOf().add(id, [](long long) { return typename ResultArea::CounterMap(); });
        fOwners.push_back(std::make_unique<Owner>(fServer_->getClient(), id));
        Sim().clearJournal();
        return fOwners.back().get();
    }
    SimServer& FamilySim() { return Sim(); }
    long long Now() { return Sim().clock().now(); }
    static std::string IdArgs(const std::vector<const Owner*>& owners) {
        if (owners.size() == 1) return "[" + Morvanta::RPC::Pack(owners[0]->getRemoteId()).toString() + "]";
        std::vector<Morvanta::RPC::RemoteId> ids;
        for (const Owner* o : owners) ids.push_back(o->getRemoteId());
        return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
    }
    template <class Record>
    void Answer(const std::string& command, const Record& record) {
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(record)), 1);
    }
    void AnswerTree(const std::string& command, const Tree& tree) {
        Sim().inject(command, Fault::resultCode(100, tree), 1);
    }

    API::LoadspringServer* fServer_ = nullptr;
    std::vector<std::unique_ptr<Owner>> fOwners;  // released before the connection
};
using TCPFixture = SessionFixture<TCPOwner, loadspring::sim::TCPResultArea>;
using HTTPFixture = SessionFixture<HTTPOwner, loadspring::sim::HTTPResultArea>;
template <>
loadspring::sim::TCPResultArea& TCPFixture::AreaOf() {
    return SimAreas().tcpResults;
}
template <>
loadspring::sim::HTTPResultArea& HTTPFixture::AreaOf() {
    return SimAreas().httpResults;
}

TCPWire::CounterMap TMap(std::vector<std::pair<TId, long long>> counters) {
    TCPWire::CounterMap map;
    for (const auto& [id, value] : counters) map[id] = value;
    return map;
}
HTTPWire::CounterMap HMap(std::vector<std::pair<HId, long long>> counters) {
    HTTPWire::CounterMap map;
    for (const auto& [id, value] : counters) map[id] = value;
    return map;
}

struct TCPConformance {
    using Family = API::TCPResultFamily;
    using Owner = TCPOwner;
    using Fixture = TCPFixture;
    static constexpr const char* kGetCounters = "TCP.SessionInfo.GetCumulativeSnapshot";
    static constexpr const char* kGetHistoryCounters = "TCP.SessionInfo.GetCombinedSnapshotHistory";
    static constexpr const char* kGetIntervalDuration = "TCP.SessionInfo.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "TCP.SessionInfo.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "TCP.SessionInfo.GetBufferLength";
    static constexpr const char* kSetBufferLength = "TCP.SessionInfo.SetIntervalBufferLength";
    static TCPWire::CounterMap SampleAt(long long t, long long n) {
        return TMap({{TId::TimeSnapshotCreated, t}, {TId::RxSegments, n}});
    }
    static long long Packets(API::TCPResultSnapshot& s) { return s.RxSegmentCountTotalGet(); }
    static long long Packets(API::TCPResultData& d) { return d.RxSegmentCountTotalGet(); }
    static API::TCPResultHistory* NewHistory(TCPOwner& owner) { return owner.NewHistory(); }
};

struct HTTPConformance {
    using Family = API::HTTPResultFamily;
    using Owner = HTTPOwner;
    using Fixture = HTTPFixture;
    static constexpr const char* kGetCounters = "HTTP.SessionInfo.GetCumulativeSnapshot";
    static constexpr const char* kGetHistoryCounters = "HTTP.SessionInfo.GetCombinedSnapshotHistory";
    static constexpr const char* kGetIntervalDuration = "HTTP.SessionInfo.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "HTTP.SessionInfo.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "HTTP.SessionInfo.GetBufferLength";
    static constexpr const char* kSetBufferLength = "HTTP.SessionInfo.SetIntervalBufferLength";
    static HTTPWire::CounterMap SampleAt(long long t, long long n) {
        return HMap({{HId::TimeSnapshotCreated, t}, {HId::RxHeaderBytes, n}});
    }
    static long long Packets(API::HTTPResultSnapshot& s) { return s.RxByteCountHeaderGet(); }
    static long long Packets(API::HTTPResultData& d) { return d.RxByteCountHeaderGet(); }
    static long long ReplyTime(API::HTTPResultSnapshot& s) { return s.TimeSnapshotRequested(); }
    static API::HTTPResultHistory* NewHistory(HTTPOwner& owner) { return owner.NewHistory(); }
};

using SessionFamilies = ::testing::Types<TCPConformance, HTTPConformance>;

}  // namespace

namespace resultconformance {
INSTANTIATE_TYPED_TEST_SUITE_P(Session, ResultFamilyConformance, SessionFamilies, FamilyName);
}  // namespace resultconformance
