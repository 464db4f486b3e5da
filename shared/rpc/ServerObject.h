#pragma once
// Server-side objects that clients name by remote id, and the process-wide
// registry that finds them. The registry does not own its entries: the
// classes built on AbstractServerObject add and remove themselves, under
// GetMutex(), through GetRegisteredObjects().

#include <map>
#include <mutex>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace RPC {

class Server;

class ServerObjectInterface {
public:
    virtual ~ServerObjectInterface() = default;
    virtual const RemoteId& getRemoteId() const = 0;
    virtual const Server& getServer() const = 0;
    virtual Server& getServer() = 0;

    static std::mutex& GetMutex();
    // The lock guard of GetMutex() shows that the caller holds the mutex; the
    // map may be used only while that guard lives.
    static std::map<RemoteId, ServerObjectInterface*>& GetRegisteredObjects(std::lock_guard<std::mutex>& lock);
    // Null when the id is not registered.
    static ServerObjectInterface* FindInterfaceById(const RemoteId& id);
    // Throws std::runtime_error "Remote object not found: <id>" when it is not.
    static ServerObjectInterface* GetInterfaceById(const RemoteId& id);
};

class AbstractServerObject : public virtual ServerObjectInterface {
public:
    AbstractServerObject(Server& server, const RemoteId& id) : fServer(server), fRemoteId(id) {}
    ~AbstractServerObject() override = default;

    const RemoteId& getRemoteId() const override { return fRemoteId; }
    const Server& getServer() const override { return fServer; }
    Server& getServer() override { return fServer; }

private:
    Server& fServer;
    const RemoteId fRemoteId;
};

}  // namespace RPC
}  // namespace Morvanta
