// The HTTP and TCP histories of a client's session against the simulated
// server: built without a request and filled by their Initialize(), on the
// first ResultHistoryGet(); they hand out the session informations they
// belong to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/ChildObject.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPSessionInfo.h"

namespace {

using namespace httptest;

// The fixture adds nothing of its own; NewClient and Sim come from HTTPClientFixture, and each
// test works on one client with its session information and TCP view.
class SessionHistoryOwnerTest : public HTTPClientFixture {};

TEST_F(SessionHistoryOwnerTest, EachHistoryHandsOutItsSessionInformation) {
    API::HTTPClient* client = NewClient();
    client->RequestSizeSet(1048576);
    API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
    API::TCPSessionInfo* tcp = info->TcpSessionInfoGet();
    // Getting the session information and its TCP view may send requests of their own, so clearing
    // the journal here leaves only what the history getters send for the check below.
    Sim().clearJournal();

    API::HTTPResultHistory* http = client->ResultHistoryGet();
    API::TCPResultHistory* history = tcp->ResultHistoryGet();
    // There is one GetCombinedSnapshotHistory per history, in the order the getters ran, and each
    // names the id of the object whose history it fills.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("HTTP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*info)}),
                                Request("TCP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*tcp)}),
                            }));
    // The session information hands back the very history the client returned, not a second one.
    EXPECT_EQ(info->ResultHistoryGet(), http);
    EXPECT_EQ(&http->GetHTTPSessionInfo(), info);
    EXPECT_EQ(&history->GetTCPSessionInfo(), tcp);
    // The owner passed at construction is also the parent in the object tree.
    EXPECT_EQ(http->ParentGet(), info);
    EXPECT_EQ(history->ParentGet(), tcp);
}

// Built, a history sends nothing; its Initialize() makes the first fill.
TEST_F(SessionHistoryOwnerTest, AHistoryIsFilledByItsInitializeNotByItsConstruction) {
    API::HTTPClient* client = NewClient();
    client->RequestSizeSet(1048576);
    API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
    API::TCPSessionInfo* tcp = info->TcpSessionInfoGet();
    Sim().clearJournal();

    // ChildObject holds each history here, and the last argument makes the session information its
    // parent, as it is for the getter-built ones.
    API::ChildObject<API::HTTPResultHistory> http(
        new API::HTTPResultHistory(*info, info->getClient(), info->getRemoteId(), info));
    API::ChildObject<API::TCPResultHistory> history(
        new API::TCPResultHistory(*tcp, tcp->getClient(), tcp->getRemoteId(), tcp));
    // Nothing is sent and the refresh timestamp is 0, so construction alone leaves each history
    // unfilled.
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(http->RefreshTimestampGet(), 0);
    EXPECT_EQ(history->RefreshTimestampGet(), 0);

    http->Initialize();
    history->Initialize();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("HTTP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*info)}),
                                Request("TCP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*tcp)}),
                            }));
    // The fill stamps each history with the sim clock's current time.
    EXPECT_EQ(http->RefreshTimestampGet(), Sim().clock().now());
    EXPECT_EQ(history->RefreshTimestampGet(), Sim().clock().now());
}

}  // namespace
