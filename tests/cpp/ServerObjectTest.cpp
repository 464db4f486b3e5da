// The server-side object registry: objects found by remote id, the errors of
// a failed lookup, and the one lock every access goes through.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "rpc/Server.h"
#include "rpc/ServerObject.h"

namespace {

using Morvanta::RPC::AbstractServerObject;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::Server;
using Morvanta::RPC::ServerObjectInterface;
using namespace std::chrono_literals;

std::size_t RegisteredCount() {
    std::lock_guard<std::mutex> lock(ServerObjectInterface::GetMutex());
    return ServerObjectInterface::GetRegisteredObjects(lock).size();
}

// Not registered: the base leaves that to the classes built on it.
class Plain : public AbstractServerObject {
public:
    using AbstractServerObject::AbstractServerObject;
};

// Registered for its whole life, as a server object class would do it.
class Registered : public AbstractServerObject {
public:
    Registered(Server& server, const RemoteId& id) : AbstractServerObject(server, id) {
        std::lock_guard<std::mutex> lock(GetMutex());
        GetRegisteredObjects(lock)[getRemoteId()] = this;
    }
    ~Registered() override {
        std::lock_guard<std::mutex> lock(GetMutex());
        GetRegisteredObjects(lock).erase(getRemoteId());
    }
};

void ExpectNotFound(const RemoteId& id) {
    EXPECT_EQ(ServerObjectInterface::FindInterfaceById(id), nullptr) << id;
    try {
        ServerObjectInterface::GetInterfaceById(id);
        ADD_FAILURE() << "found " << id;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Remote object not found: " + id.toString());
    }
}

TEST(ServerObjectRegistry, AMissingIdIsNullToFindAndAnErrorNamingItToGet) {
    const std::size_t before = RegisteredCount();
    for (const RemoteId& id :
         std::vector<RemoteId>{RemoteId(), RemoteId(0LL), RemoteId(-7LL), RemoteId(9223372036854775807LL),
                               RemoteId("t-missing"), RemoteId(std::string())}) {
        ExpectNotFound(id);
    }
    EXPECT_EQ(RegisteredCount(), before);
}

TEST(ServerObjectRegistry, AnObjectIsFoundByEqualIdsWhileRegisteredOnly) {
    Server server;
    Server other;
    const std::size_t before = RegisteredCount();
    { Plain passing(server, RemoteId(5LL)); }  // the base alone neither adds nor removes
    EXPECT_EQ(RegisteredCount(), before);
    ExpectNotFound(RemoteId(5LL));

    {
        Registered number(server, RemoteId(987654321LL));
        Registered text(other, RemoteId("t-987654321"));
        Plain unregistered(server, RemoteId(42LL));
        EXPECT_EQ(RegisteredCount(), before + 2);

        // Another RemoteId made from the same value names the same entry.
        ServerObjectInterface* found = ServerObjectInterface::GetInterfaceById(RemoteId(987654321LL));
        EXPECT_EQ(found, &number);
        EXPECT_EQ(ServerObjectInterface::FindInterfaceById(RemoteId(987654321LL)), found);
        EXPECT_EQ(&found->getServer(), &server);
        EXPECT_EQ(found->getRemoteId().toString(), RemoteId(987654321LL).toString());
        const ServerObjectInterface& constFound = *found;
        EXPECT_EQ(&constFound.getServer(), &server);

        ServerObjectInterface* byText = ServerObjectInterface::GetInterfaceById(RemoteId("t-987654321"));
        EXPECT_EQ(byText, &text);
        EXPECT_EQ(&byText->getServer(), &other);

        // The same digits as a text id, and an object never registered, are other ids.
        ExpectNotFound(RemoteId("987654321"));
        ExpectNotFound(RemoteId(42LL));
    }
    // Removed with its object.
    EXPECT_EQ(RegisteredCount(), before);
    ExpectNotFound(RemoteId(987654321LL));
    ExpectNotFound(RemoteId("t-987654321"));
}

TEST(ServerObjectRegistry, LookupsWaitWhileTheRegistryIsHeld) {
    Server server;
    Registered object(server, RemoteId(31337LL));
    std::future<ServerObjectInterface*> lookup;
    {
        std::lock_guard<std::mutex> lock(ServerObjectInterface::GetMutex());
        EXPECT_EQ(&ServerObjectInterface::GetMutex(), &ServerObjectInterface::GetMutex());
        lookup =
            std::async(std::launch::async, [] { return ServerObjectInterface::FindInterfaceById(RemoteId(31337LL)); });
        EXPECT_EQ(lookup.wait_for(100ms), std::future_status::timeout);
        // Changed under the guard: the lookup that waits sees the change.
        ServerObjectInterface::GetRegisteredObjects(lock).erase(RemoteId(31337LL));
    }
    EXPECT_EQ(lookup.get(), nullptr);
    {
        std::lock_guard<std::mutex> lock(ServerObjectInterface::GetMutex());
        ServerObjectInterface::GetRegisteredObjects(lock)[object.getRemoteId()] = &object;
    }
    EXPECT_EQ(ServerObjectInterface::FindInterfaceById(RemoteId(31337LL)), &object);
}

}  // namespace
