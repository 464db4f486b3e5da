// The HTTP and TCP histories of a client's session against the simulated
// server: built on the first ResultHistoryGet() with one request each, they
// hand out the session informations they belong to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPSessionInfo.h"

namespace {

using namespace httptest;

class SessionHistoryOwnerTest : public HTTPClientFixture {};

TEST_F(SessionHistoryOwnerTest, EachHistoryHandsOutItsSessionInformation) {
    API::HTTPClient* client = NewClient();
    client->RequestSizeSet(1048576);
    API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
    API::TCPSessionInfo* tcp = info->TcpSessionInfoGet();
    Sim().clearJournal();

    API::HTTPResultHistory* http = client->ResultHistoryGet();
    API::TCPResultHistory* history = tcp->ResultHistoryGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("HTTP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*info)}),
                                Request("TCP.SessionInfo.GetCombinedSnapshotHistory", {IdText(*tcp)}),
                            }));
    EXPECT_EQ(info->ResultHistoryGet(), http);
    EXPECT_EQ(&http->GetHTTPSessionInfo(), info);
    EXPECT_EQ(&history->GetTCPSessionInfo(), tcp);
    EXPECT_EQ(http->ParentGet(), info);
    EXPECT_EQ(history->ParentGet(), tcp);
}

}  // namespace
