// The four multicast statistics classes (IGMP and MLD, protocol and session)
// as one table-driven suite: the first snapshot, the counter map as the
// replies carry it, single and batched refreshes, release and the mends.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "api/multicast/MLDProtocol.h"
#include "api/server/Loadspring.h"
#include "api/stream/LoadspringPortResultSnapshot.h"

namespace {

using namespace multicasttest;
using Tree = SimServer::Tree;
using Strings = std::vector<std::string>;

// Port A carries IPv4 and IGMP, port B IPv6 and MLD.
class StatisticsFixture : public MulticastFixture {
protected:
    // Ports A and C carry IGMP and ports B and D carry MLD. The second protocol of each family
    // gives the protocol rows two objects of one class on one connection for the batch tests. The
    // journal is cleared last, so each test sees only its own requests.
    void SetUp() override {
        fPortA = NewPort("trunk-1-1");
        fPortB = fConnection->PortCreate("trunk-1-2");
        fPortA->Layer2EthIISet();
        fPortB->Layer2EthIISet();
        fIgmp = fPortA->Layer3IPv4Set()->ProtocolIgmpGet();
        fMld = fPortB->Layer3IPv6Set()->ProtocolMldGet();
        API::LoadspringPort* c = fConnection->PortCreate("trunk-1-3");
        API::LoadspringPort* d = fConnection->PortCreate("trunk-1-4");
        c->Layer2EthIISet();
        d->Layer2EthIISet();
        fIgmp2 = c->Layer3IPv4Set()->ProtocolIgmpGet();
        fMld2 = d->Layer3IPv6Set()->ProtocolMldGet();
        Sim().clearJournal();
    }

public:
    // The first or second protocol of a family.
    API::IGMPProtocol* Igmp(int n) { return n == 0 ? fIgmp : fIgmp2; }
    // Any n other than 0 gives the second protocol.
    API::MLDProtocol* Mld(int n) { return n == 0 ? fMld : fMld2; }

protected:
    // All four stay null until SetUp has run.
    API::IGMPProtocol* fIgmp = nullptr;
    API::MLDProtocol* fMld = nullptr;
    API::IGMPProtocol* fIgmp2 = nullptr;
    API::MLDProtocol* fMld2 = nullptr;
};

// One row of the table: how a class is made and named, and one of its counters
// that is not the Rx counter 100 every class has.
struct IGMPProtocolStatistics {
    using Info = API::IGMPProtocolInfo;
    // Joined with a command name by Command(), and turned into the suite's type name by AreaName.
    static constexpr const char* kArea = "IGMP.ProtocolInfo.";
    // The command that makes the info, sent with the owner's id as its only argument.
    static constexpr const char* kCreate = "IGMP.ProtocolInfo.Create";
    // The counter id that Other() reads. It must differ from 100, the Rx id, or the tests could
    // not tell which map entry a reply filled.
    static constexpr int kOther = 105;
    static std::int64_t Other(const Info& info) { return info.RxVersion2QueriesGet(); }
    static API::AbstractObject& Owner(StatisticsFixture& f, int n) { return *f.Igmp(n); }
    // The static_cast relies on Owner having returned an IGMPProtocol for this row.
    static Info* Make(API::AbstractObject& owner) { return static_cast<API::IGMPProtocol&>(owner).ProtocolInfoGet(); }
};
struct IGMPSessionStatistics {
    using Info = API::IGMPMemberSessionInfo;
    static constexpr const char* kArea = "IGMP.SessionInfo.";
    static constexpr const char* kCreate = "IGMP.SessionInfo.CreateMemberInfo";
    // Same role as in the protocol row, here paired with the Tx v2 leave counter.
    static constexpr int kOther = 203;
    static std::int64_t Other(const Info& info) { return info.TxVersion2LeavesGet(); }
    // Ignores n and adds a new v2 session on the first protocol each time, so NewOwner(1) gives a
    // second session on the same connection.
    static API::AbstractObject& Owner(StatisticsFixture& f, int n) { return *f.Igmp(0)->SessionV2Add("235.0.0.1"); }
    static Info* Make(API::AbstractObject& owner) {
        return static_cast<API::IGMPMemberSession&>(owner).SessionInfoGet();
    }
};
struct MLDProtocolStatistics {
    using Info = API::MLDProtocolInfo;
    static constexpr const char* kArea = "MLD.ProtocolInfo.";
    static constexpr const char* kCreate = "MLD.ProtocolInfo.Create";
    // The MLD protocol row reads the Tx v1 listener done counter under this id.
    static constexpr int kOther = 203;
    static std::int64_t Other(const Info& info) { return info.TxVersion1ListenerDonesGet(); }
    static API::AbstractObject& Owner(StatisticsFixture& f, int n) { return *f.Mld(n); }
    static Info* Make(API::AbstractObject& owner) { return static_cast<API::MLDProtocol&>(owner).ProtocolInfoGet(); }
};
struct MLDSessionStatistics {
    using Info = API::MLDMulticastListenerSessionInfo;
    static constexpr const char* kArea = "MLD.SessionInfo.";
    static constexpr const char* kCreate = "MLD.SessionInfo.CreateSessionInfo";
    // The MLD session row reads the same Tx v1 listener done counter, under a different id from
    // the protocol row.
    static constexpr int kOther = 202;
    static std::int64_t Other(const Info& info) { return info.TxVersion1ListenerDonesGet(); }
    // Like the IGMP session row, ignores n and adds another v1 listener on the first MLD protocol.
    static API::AbstractObject& Owner(StatisticsFixture& f, int n) { return *f.Mld(0)->SessionV1Add("ff15::1"); }
    static Info* Make(API::AbstractObject& owner) {
        return static_cast<API::MLDMulticastListenerSession&>(owner).SessionInfoGet();
    }
};

// A snapshot record: [INT64[time], [INT32[ids], INT64[counts]]].
Tree Record(long long time, std::vector<int> ids, std::vector<long long> counts) {
    // For example, Record(7, {100}, {2}) builds a time list holding 7 and a pair of lists: ids
    // {100} and counts {2}.
    return Tree(std::vector<Tree>{Tree(std::vector<long long>{time}),
                                  Tree(std::vector<Tree>{Tree(std::move(ids)), Tree(std::move(counts))})});
}

template <class T>
class MulticastStatisticsTest : public StatisticsFixture {
protected:
    using Info = typename T::Info;
    // Command("Destroy") with the MLD session row gives "MLD.SessionInfo.Destroy".
    std::string Command(const char* name) const { return std::string(T::kArea) + name; }
    // The owner, made and forgotten by the journal.
    API::AbstractObject& NewOwner(int n = 0) {
        // The owner's own creation requests are cleared, so a test's journal starts with what Make
        // sends.
        API::AbstractObject& owner = T::Owner(*this, n);
        Sim().clearJournal();
        return owner;
    }
    void Answer(const Tree& record, int calls = 1) {
        // Result code 100 with the record as payload answers the next `calls` snapshot requests of
        // this class.
        Sim().inject(Command("GetCumulativeSnapshot"), Fault::resultCode(100, record), calls);
    }
    // Turns a thrown std::exception into its what() text so tests can compare messages. Exceptions
    // of other types still propagate.
    static std::string Message(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
};

using Classes =
    ::testing::Types<IGMPProtocolStatistics, IGMPSessionStatistics, MLDProtocolStatistics, MLDSessionStatistics>;
// Each class named by its command area ("IGMP.ProtocolInfo." gives IGMPProtocolInfo).
struct AreaName {
    template <class T>
    static std::string GetName(int) {
        std::string name;
        // Drops every dot, so "MLD.SessionInfo." becomes "MLDSessionInfo".
        for (const char* c = T::kArea; *c != '\0'; ++c) {
            if (*c != '.') name += *c;
        }
        return name;
    }
};
TYPED_TEST_SUITE(MulticastStatisticsTest, Classes, AreaName);

TYPED_TEST(MulticastStatisticsTest, IsMadeOnceWithAFirstSnapshotOfEveryTableCounter) {
    API::AbstractObject& owner = this->NewOwner();
    auto* info = TypeParam::Make(owner);
    // A second Make returns the same object and sends nothing, as the two-entry journal below
    // shows.
    EXPECT_EQ(TypeParam::Make(owner), info);
    // dynamic_cast on a reference throws std::bad_cast if the owner is not a client object, so the
    // test fails loudly instead of reading a null pointer.
    const std::string ownerId =
        Morvanta::RPC::Pack(dynamic_cast<Morvanta::RPC::AbstractClientObject&>(owner).getRemoteId()).toString();
    EXPECT_EQ(Calls(this->Sim()), (Strings{Request(TypeParam::kCreate, {ownerId}),
                                           Request(this->Command("GetCumulativeSnapshot"), {Id(*info)})}));
    // The first snapshot's time is the sim clock's current time, and every counter starts at 0.
    EXPECT_EQ(info->RefreshTimestampGet(), this->Sim().clock().now());
    EXPECT_EQ(info->RxGet(), 0);
    EXPECT_EQ(TypeParam::Other(*info), 0);
    const std::string description = info->DescriptionGet();
    EXPECT_NE(description.find("Refresh timestamp: " + std::to_string(this->Sim().clock().now())), std::string::npos)
        << description;
    EXPECT_NE(description.find("Rx: 0"), std::string::npos) << description;
}

TYPED_TEST(MulticastStatisticsTest, ReadsTheCounterMapAsTheReplyCarriesIt) {
    auto* info = TypeParam::Make(this->NewOwner());
    const std::string missing = "Key not found in stats: " + std::to_string(TypeParam::kOther);
    // A repeated id keeps its later count; unknown ids are kept and read by nothing.
    this->Answer(Record(7, {100, 100, 999}, {1, 2, 3}));
    info->Refresh();
    EXPECT_EQ(info->RefreshTimestampGet(), 7);
    EXPECT_EQ(info->RxGet(), 2);
    EXPECT_EQ(this->Message([&] { TypeParam::Other(*info); }), missing);
    // Each snapshot replaces the map; arrays of different lengths change nothing.
    this->Answer(Record(8, {TypeParam::kOther}, {4}));
    info->Refresh();
    EXPECT_EQ(TypeParam::Other(*info), 4);
    EXPECT_EQ(this->Message([&] { info->RxGet(); }), "Key not found in stats: 100");
    // Two ids and one count: deserialization fails, and the time 8 and count 4 of the last good
    // reply remain.
    this->Answer(Record(9, {100, TypeParam::kOther}, {5}));
    EXPECT_EQ(this->Message([&] { info->Refresh(); }),
              "Deserialization failed for std::map: number of keys != number of values.");
    EXPECT_EQ(info->RefreshTimestampGet(), 8);
    EXPECT_EQ(TypeParam::Other(*info), 4);
    // Short records keep the defaults of what they lack.
    this->Answer(Tree(std::vector<Tree>{Tree(std::vector<long long>{10})}));
    info->Refresh();
    EXPECT_EQ(info->RefreshTimestampGet(), 10);
    EXPECT_EQ(this->Message([&] { TypeParam::Other(*info); }), missing);
    // With no time either, the timestamp falls back to 0.
    this->Answer(Tree(std::vector<Tree>{}));
    info->Refresh();
    EXPECT_EQ(info->RefreshTimestampGet(), 0);
}

TYPED_TEST(MulticastStatisticsTest, AnAncestorsRefreshReachesIt) {
    auto* info = TypeParam::Make(this->NewOwner());
    this->Sim().clearJournal();
    this->Answer(Record(11, {100}, {6}));
    // The refresh starts at the server object above the owner, and exactly one snapshot request
    // reaches this info.
    this->fPortA->ServerGet()->Refresh();
    EXPECT_EQ(info->RxGet(), 6);
    EXPECT_EQ(this->Sim().requests(this->Command("GetCumulativeSnapshot")).size(), 1u);
}

TYPED_TEST(MulticastStatisticsTest, ResultsRefreshSendsOneBatchPerClassAndConnection) {
    auto* first = TypeParam::Make(this->NewOwner());
    auto* second = TypeParam::Make(this->NewOwner(1));
    this->Sim().clearJournal();
    // Two infos of one class on one connection go out as one Batch request, with both ids in list
    // order.
    this->Root().ResultsRefresh({first, second});
    const std::string batch = this->Command("GetCumulativeSnapshot/Batch");
    EXPECT_EQ(
        Calls(this->Sim()),
        Strings{batch + " [" +
                Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{first->getRemoteId(), second->getRemoteId()})
                    .toString() +
                "]"});
    // Fewer records than objects: the first is updated, then the mismatch is named.
    this->Sim().inject(batch, Fault::resultCode(100, Tree(std::vector<Tree>{Record(12, {100}, {9})})), 1);
    EXPECT_THROW(this->Root().ResultsRefresh({first, second}), API::TechnicalError);
    // The first object keeps Rx 9 from its record, while the second keeps the 0 of its first
    // snapshot.
    EXPECT_EQ(first->RxGet(), 9);
    EXPECT_EQ(second->RxGet(), 0);
}

TYPED_TEST(MulticastStatisticsTest, WithoutTheBatchFormEachObjectAsksOnItsOwn) {
    this->Sim().hideBatchForms(true);
    // Batch forms are hidden before the connection is dropped and remade by SetUp, so the new
    // connection sees the list without them.
    this->fConnection = nullptr;
    this->SetUp();  // a connection that has the command list without "/Batch"
    auto* first = TypeParam::Make(this->NewOwner());
    auto* second = TypeParam::Make(this->NewOwner(1));
    this->Sim().clearJournal();
    this->Root().ResultsRefresh({first, second});
    const std::string snapshot = this->Command("GetCumulativeSnapshot");
    // One plain snapshot per object, in list order.
    EXPECT_EQ(Calls(this->Sim()), (Strings{Request(snapshot, {Id(*first)}), Request(snapshot, {Id(*second)})}));
}

// The batch refresh as native callers reach it, through the class's own function.
TYPED_TEST(MulticastStatisticsTest, BatchRefreshOfAnEmptyListOrWithAForeignObject) {
    using Info = typename TypeParam::Info;
    using Batch = API::RefreshableResultImpl<Info, typename Info::Command>;
    // Batch is the class's own refresh implementation, called through its static RefreshObjects.
    const std::string snapshot = this->Command("GetCumulativeSnapshot");
    auto* first = TypeParam::Make(this->NewOwner());
    auto* second = TypeParam::Make(this->NewOwner(1));
    // A port result is a refreshable object of a different class from Info, used to trigger the
    // type check.
    API::AbstractRefreshableResult* foreign = this->fPortA->ResultGet();
    const Morvanta::RPC::Client& client = this->fConnection->getClient();

    // An empty list still sends one batch, with an empty id argument; the
    // pending result gives its reply up on the first acceptance.
    this->Sim().clearJournal();
    // The request leaves asynchronously, hence the wait for one journal entry before comparing.
    const auto pending = Batch::RefreshObjects(client, {});
    ASSERT_TRUE(WaitUntil([&] { return Calls(this->Sim()).size() == 1; }));
    EXPECT_EQ(
        Calls(this->Sim()),
        Strings{snapshot + "/Batch [" + Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{}).toString() + "]"});
    // The second AcceptResults must fail with no_state, the error a std::future gives when its
    // result is read twice.
    pending->AcceptResults();
    try {
        pending->AcceptResults();
        ADD_FAILURE() << "accepted twice";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::no_state);
    }

    // Batched, an object of another class is refused before anything is sent.
    this->Sim().clearJournal();
    // The type check covers the whole list before anything is sent, so not even the first object
    // is asked.
    EXPECT_THROW(Batch::RefreshObjects(client, {first, foreign, second}), std::bad_cast);
    EXPECT_TRUE(Calls(this->Sim()).empty());

    // One by one, the objects before it are refreshed first.
    this->Sim().hideBatchForms(true);
    this->fConnection = nullptr;
    this->SetUp();  // a connection that has the command list without "/Batch"
    first = TypeParam::Make(this->NewOwner());
    second = TypeParam::Make(this->NewOwner(1));
    foreign = this->fPortA->ResultGet();
    this->Sim().clearJournal();
    this->Answer(Record(21, {100}, {4}));
    // Without the batch form the objects are asked one by one. The first is answered with
    // Record(21, {100}, {4}); the cast fails at the foreign object, so the second is never asked.
    EXPECT_THROW(Batch::RefreshObjects(this->fConnection->getClient(), {first, foreign, second}), std::bad_cast);
    EXPECT_EQ(Calls(this->Sim()), Strings{Request(snapshot, {Id(*first)})});
    EXPECT_EQ(first->RxGet(), 4);
}

TYPED_TEST(MulticastStatisticsTest, AFailedFirstSnapshotDestroysTheServerObjectAgain) {
    API::AbstractObject& owner = this->NewOwner();
    // Only the first snapshot fails, with an error whose class path maps to InvalidConfig.
    this->Sim().inject(this->Command("GetCumulativeSnapshot"),
                       Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(TypeParam::Make(owner), API::PrivateExceptions::InvalidConfig);
    // Destroy may arrive after Make has thrown, so the test waits for all three requests.
    ASSERT_TRUE(WaitUntil([&] { return this->Sim().journal().size() == 3; }));
    EXPECT_EQ(Commands(this->Sim()),
              (Strings{TypeParam::kCreate, this->Command("GetCumulativeSnapshot"), this->Command("Destroy")}));
    // The next call tries again.
    EXPECT_NE(TypeParam::Make(owner), nullptr);
}

}  // namespace
