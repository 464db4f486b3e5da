#pragma once
// What every filtered receive object of a port must do (the basic triggers,
// the latency receivers, ...), as one typed test suite over the port's child
// list of that kind and the sim's area: the create and initialize sequence,
// a failing create or initialize, the filter kept as the server accepted it,
// and removal. Each kind instantiates it with an adapter:
//
//     struct XReceiver {
//         using Receiver = API::X;
//         static constexpr const char* kName = "X";                 // the description's type name
//         static constexpr const char* kCreate = "X.Create";        // the wire names, spelled out
//         static constexpr const char* kDestroy = "X.Destroy";
//         static constexpr const char* kSetFilter = "X.SetFilter";
//         static constexpr const char* kClearCounters = "X.ClearCounters";
//         static Receiver* Add(API::LoadspringPort&);                // the port's list of the kind
//         static std::vector<Receiver*> List(API::LoadspringPort&);
//         static void Remove(API::LoadspringPort&, Receiver&);
//         static std::string ServerFilter(Areas&, const RemoteId&);  // the sim area's test controls
//         static std::vector<RemoteId> ServerIds(Areas&);
//     };
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(X, ReceiverConformance, ::testing::Types<XReceiver>, ReceiverName);

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "rpc/Pack.h"

namespace receiverconformance {

using namespace porttest;

template <class T>
class ReceiverConformance : public PortFixture {
protected:
    using Receiver = typename T::Receiver;
    using Fault = loadspring::sim::SimServer::Fault;

    static std::string Id(const Receiver& receiver) { return Morvanta::RPC::Pack(receiver.getRemoteId()).toString(); }
    void Refuse(const char* command) {
        Sim().inject(command, Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    }
};

struct ReceiverName {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};

TYPED_TEST_SUITE_P(ReceiverConformance);

TYPED_TEST_P(ReceiverConformance, ANewReceiverSetsTheEmptyFilterAndClearsItsCounters) {
    using T = TypeParam;
    API::LoadspringPort* port = this->NewPort();
    auto* receiver = T::Add(*port);
    const std::string id = this->Id(*receiver);
    EXPECT_EQ(Calls(this->Sim()), (std::vector<std::string>{Request(T::kCreate, {this->IdText(*port)}),
                                                            Request(T::kSetFilter, {id, "STRING[\"\"]"}),
                                                            Request(T::kClearCounters, {id})}));
    EXPECT_EQ(receiver->FilterGet(), "");
    EXPECT_EQ(T::List(*port), (std::vector<typename TestFixture::Receiver*>{receiver}));
    EXPECT_EQ(receiver->ParentGet(), port);
    const std::string text = receiver->DescriptionGet();
    EXPECT_EQ(text.rfind(std::string(T::kName) + ": {\n  Filter: (empty)\n", 0), 0u) << text;
}

TYPED_TEST_P(ReceiverConformance, AFailingCreateSendsNothingMoreAndAFailingInitializeDestroysTheReceiver) {
    using T = TypeParam;
    API::LoadspringPort* port = this->NewPort();
    this->Refuse(T::kCreate);
    EXPECT_THROW(T::Add(*port), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(this->Sim()), (std::vector<std::string>{Request(T::kCreate, {this->IdText(*port)})}));

    for (const char* failing : {T::kSetFilter, T::kClearCounters}) {
        SCOPED_TRACE(failing);
        this->Sim().clearJournal();
        this->Refuse(failing);
        EXPECT_THROW(T::Add(*port), API::PrivateExceptions::InvalidConfig);
        ASSERT_TRUE(
            WaitUntil([&] { return Calls(this->Sim()).back().rfind(std::string(T::kDestroy) + " [", 0) == 0; }));
        EXPECT_EQ(Calls(this->Sim()).front(), Request(T::kCreate, {this->IdText(*port)}));
        EXPECT_TRUE(T::List(*port).empty());
        ASSERT_TRUE(WaitUntil([&] { return T::ServerIds(this->SimAreas()).empty(); }));
    }
}

TYPED_TEST_P(ReceiverConformance, FilterSetKeepsWhatTheServerAcceptedAndClearsEachTime) {
    using T = TypeParam;
    API::LoadspringPort* port = this->NewPort();
    auto* receiver = T::Add(*port);
    const std::string id = this->Id(*receiver);
    this->Sim().clearJournal();
    receiver->FilterSet("ether broadcast");
    receiver->FilterSet("ether broadcast");  // the same text again: both requests again
    const std::vector<std::string> set = {Request(T::kSetFilter, {id, "STRING[\"ether broadcast\"]"}),
                                          Request(T::kClearCounters, {id})};
    EXPECT_EQ(Calls(this->Sim()), (std::vector<std::string>{set[0], set[1], set[0], set[1]}));
    EXPECT_EQ(T::ServerFilter(this->SimAreas(), receiver->getRemoteId()), "ether broadcast");

    // Refused by libpcap on the server: BadFilter with its message, the text
    // and the results kept on both sides, no clear.
    auto* snapshot = receiver->ResultGet();
    this->Sim().clock().advance(1000);
    snapshot->Refresh();
    const long long refreshed = snapshot->RefreshTimestampGet();
    this->Sim().clearJournal();
    try {
        receiver->FilterSet("ether dst nonsense(");
        ADD_FAILURE() << "no BadFilter";
    } catch (const API::PrivateExceptions::BadFilter& e) {
        EXPECT_NE(std::string(e.what()).find("nonsense("), std::string::npos) << e.what();
    }
    EXPECT_EQ(Calls(this->Sim()),
              (std::vector<std::string>{Request(T::kSetFilter, {id, "STRING[\"ether dst nonsense(\"]"})}));
    EXPECT_EQ(receiver->FilterGet(), "ether broadcast");
    EXPECT_EQ(T::ServerFilter(this->SimAreas(), receiver->getRemoteId()), "ether broadcast");
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);
    // A NUL byte would cut the text libpcap sees: refused as well.
    EXPECT_THROW(receiver->FilterSet(std::string("ether broadcast\0 or ip", 22)), API::PrivateExceptions::BadFilter);
    EXPECT_EQ(T::ServerFilter(this->SimAreas(), receiver->getRemoteId()), "ether broadcast");
}

TYPED_TEST_P(ReceiverConformance, RemovedReceiversAndThoseOfADestroyedPortAreGoneOnBothSides) {
    using T = TypeParam;
    API::LoadspringPort* port = this->NewPort();
    auto* a = T::Add(*port);
    auto* b = T::Add(*port);
    auto* snapshot = b->ResultGet();
    proxy::Proxy<typename TestFixture::Receiver> watchA(a);
    proxy::Proxy<typename std::remove_pointer<decltype(snapshot)>::type> watchSnapshot(snapshot);
    const std::string idA = this->Id(*a);
    this->Sim().clearJournal();

    T::Remove(*port, *a);
    EXPECT_EQ(watchA.get(), nullptr);
    EXPECT_EQ(T::List(*port), (std::vector<typename TestFixture::Receiver*>{b}));
    ASSERT_TRUE(WaitUntil([&] { return Calls(this->Sim()).size() == 1; }));
    EXPECT_EQ(Calls(this->Sim()), (std::vector<std::string>{Request(T::kDestroy, {idA})}));

    this->Server()->PortDestroy(*port);
    EXPECT_EQ(watchSnapshot.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return T::ServerIds(this->SimAreas()).empty(); }));
}

REGISTER_TYPED_TEST_SUITE_P(ReceiverConformance, ANewReceiverSetsTheEmptyFilterAndClearsItsCounters,
                            AFailingCreateSendsNothingMoreAndAFailingInitializeDestroysTheReceiver,
                            FilterSetKeepsWhatTheServerAcceptedAndClearsEachTime,
                            RemovedReceiversAndThoseOfADestroyedPortAreGoneOnBothSides);

}  // namespace receiverconformance
