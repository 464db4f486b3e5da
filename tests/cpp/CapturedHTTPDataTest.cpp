// Captured HTTP data, end to end against the simulated server, under a
// stand-in HTTP client that gives it what the real one will: itself as the
// parent, its connection and its remote id.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "api/capture/CapturedHTTPData.h"
#include "api/capture/HTTPCaptureOwner.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "rpc/ClientObject.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPClientArea.h"

namespace {

using namespace servertest;
using Morvanta::RPC::RemoteId;

class StandInHTTPClient : public API::AbstractObject,
                          public Morvanta::RPC::ClientObject<StandInHTTPClient>,
                          public API::HTTPCaptureOwner {
public:
    StandInHTTPClient(API::AbstractObject& parent, const Morvanta::RPC::Client& client, const RemoteId& id)
        : AbstractObject(parent, "HTTPClient"), ClientObject(client, id), HTTPCaptureOwner(*this, *this) {}
    bool Initialize() override { return AbstractObject::Initialize(); }
    bool Finalize() override { return AbstractObject::Finalize(); }
};

class CapturedHTTPDataTest : public ServerFixture {
protected:
    // The client is dropped first, then every path handed out by TempFile is deleted, so files a
    // test wrote do not outlive it; removing a path that was never written just fails quietly.
    ~CapturedHTTPDataTest() override {
        fClient.reset();
        for (const std::string& file : fFiles) std::remove(file.c_str());
    }
    loadspring::sim::HTTPClientArea& Clients() { return SimAreas().httpClients; }

    // A stand-in client for a new sim client that captured `bytes`.
    StandInHTTPClient& NewClient(const std::string& bytes) {
        // Connects on first use and keeps the handle, so every client made within one test goes
        // over the same server connection.
        API::LoadspringServer* server = fServerHandle ? fServerHandle : (fServerHandle = Connect());
        const RemoteId id = Clients().addClient();
        Clients().setCapture(id, bytes);
        fClient = std::make_unique<StandInHTTPClient>(*server, server->getClient(), id);
        // Clearing the journal here means Calls(Sim()) afterwards shows only what was asked after
        // the client exists, such as the single capture fetch.
        Sim().clearJournal();
        return *fClient;
    }
    // The captured data, built and initialized as its client does.
    API::ChildObject<API::CapturedHTTPData> Capture(StandInHTTPClient& client) {
        // The constructor itself fetches the bytes: the first test sees exactly one request before
        // any getter runs. A failing fetch therefore throws here, before Initialize.
        API::ChildObject<API::CapturedHTTPData> data(new API::CapturedHTTPData(client));
        data->Initialize();
        return data;
    }
    std::string TempFile(const std::string& name) {
        // Files go into gtest's temporary directory and are recorded so the destructor removes
        // them.
        const std::string path = ::testing::TempDir() + "http-capture-" + name;
        fFiles.push_back(path);
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads in binary mode and whole, so zero bytes and CR LF pairs come back as written; a
        // missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string GetCapture(const StandInHTTPClient& client) {
        // The journal form of the one request a CapturedHTTPData makes for this client, for
        // comparing against Calls(Sim()).
        return Request("HTTP.Client.GetCapture", {Morvanta::RPC::Pack(client.getRemoteId()).toString()});
    }

    API::LoadspringServer* fServerHandle = nullptr;
    std::unique_ptr<StandInHTTPClient> fClient;
    std::vector<std::string> fFiles;
};

// One request at construction; then the copy is all there is.
TEST_F(CapturedHTTPDataTest, FetchesTheBytesOnceAndAnswersFromTheCopy) {
    std::string binary = "HTTP/1.1 200 OK\r\n\r\n";
    // The four added bytes include zeros and 0xff, so the data must travel as a sized string. With
    // the 19-byte status line and blank line this makes 23 bytes, hence "23 B".
    binary += std::string("\0\xff\x01\0", 4);
    struct Case {
        const char* name;
        bool textIds;
        std::string bytes;
        const char* size;
    };
    // The empty capture reports "0 B"; 1536 bytes is 1536 / 1024 = 1.50 KiB, printed with two
    // decimals.
    const std::vector<Case> cases = {
        {"nothing captured", false, "", "0 B"},
        {"zero bytes inside, text ids", true, binary, "23 B"},
        {"1536 bytes", false, std::string(1536, 'x'), "1.50 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switches the sim between text and numeric remote ids, so both forms reach GetCapture.
        Sim().setTextIds(c.textIds);
        StandInHTTPClient& client = NewClient(c.bytes);
        API::ChildObject<API::CapturedHTTPData> data = Capture(client);
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{GetCapture(client)});
        EXPECT_EQ(data->HttpBytesGet(), c.bytes);
        EXPECT_EQ(data->HttpSizeGet(), c.bytes.size());
        EXPECT_EQ(data->ParentGet(), &client);

        // Newer data on the server reaches neither a refresh nor the description.
        Clients().setCapture(client.getRemoteId(), "newer");
        // Cleared after the server-side change, so any request made by the getters below would
        // show up in the check after Reset.
        Sim().clearJournal();
        const std::string description = data->DescriptionGet();
        EXPECT_NE(description.find("CapturedHTTPData"), std::string::npos) << description;
        EXPECT_NE(description.find(std::string("Size: ") + c.size), std::string::npos) << description;
        EXPECT_EQ(data->HttpBytesGet(), c.bytes);
        // The data was initialized, so Reset finalizes it. The empty journal then shows that
        // neither this step, nor the description, nor the second HttpBytesGet asked the server
        // anything.
        data.Reset();  // finalized: nothing to destroy on the server
        EXPECT_TRUE(Calls(Sim()).empty());
        EXPECT_TRUE(client.GetChildrenByType<API::CapturedHTTPData>().empty());
    }
}

TEST_F(CapturedHTTPDataTest, AFailedRequestLeavesNoObject) {
    StandInHTTPClient& client = NewClient("data");
    StandInHTTPClient unknown(client, client.getClient(), RemoteId(987654321LL));
    // The fetch is made and refused, and the constructor throws, so no child may stay attached to
    // the parent.
    EXPECT_THROW(new API::CapturedHTTPData(unknown), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{GetCapture(unknown)});
    EXPECT_TRUE(unknown.GetChildrenByType<API::CapturedHTTPData>().empty());
}

TEST_F(CapturedHTTPDataTest, AServerWithoutTheCommandIsRefusedWithoutARequest) {
    // Hidden before NewClient makes this test's first connection. The refusal below comes without
    // any request, as the empty journal shows.
    Sim().hideCommand("HTTP.Client.GetCapture");
    StandInHTTPClient& client = NewClient("data");
    EXPECT_THROW(new API::CapturedHTTPData(client), API::UnsupportedFeature);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_TRUE(client.GetChildrenByType<API::CapturedHTTPData>().empty());
}

// The file holds exactly the bytes; an existing longer file is truncated.
TEST_F(CapturedHTTPDataTest, SaveWritesTheBytesUnchanged) {
    std::string bytes(70000, '\0');
    // Mixing i * 31 with i / 256 and truncating to char spreads the 70000 values over every byte
    // value, zero included.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 256);
    const std::string file = TempFile("save");
    // Largest first, into the same file: each later, shorter save must truncate what is there, and
    // the empty case must leave a zero-length file.
    for (const std::string& held : {bytes, std::string("\r\n\0\n", 4), std::string()}) {
        SCOPED_TRACE(held.size());
        API::ChildObject<API::CapturedHTTPData> data = Capture(NewClient(held));
        data->HttpBytesSave(file);
        EXPECT_EQ(ReadFile(file), held);
    }
    // NewClient clears the journal each round, so the single entry is the last client's capture
    // fetch; none of the saves added one.
    EXPECT_EQ(Calls(Sim()).size(), 1u);  // saving asks nothing
}

TEST_F(CapturedHTTPDataTest, AFailedSaveRaisesWithTheFileName) {
    API::ChildObject<API::CapturedHTTPData> data = Capture(NewClient(std::string(5000, 'h')));
    struct Case {
        std::string path;
        std::string message;
    };
    // A missing directory fails at open. /dev/full opens but refuses every write, so the two
    // messages tell the failure points apart, each naming the path.
    const std::vector<Case> cases = {
        {"/nonexistent-dir/capture.http", "Could not open /nonexistent-dir/capture.http"},
        {"/dev/full", "Could not write /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            data->HttpBytesSave(c.path);
            ADD_FAILURE() << "no InvalidArgumentException";
        } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The failed open must not have created the file.
    EXPECT_FALSE(std::ifstream("/nonexistent-dir/capture.http").is_open());
}

}  // namespace
