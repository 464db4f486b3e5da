#pragma once
// Bases through which an object that mirrors a server object holds the client
// that reaches its server and its remote id. Both are fixed at construction.

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace RPC {

class Client;

class ClientGetter {
public:
    virtual ~ClientGetter() = default;
    virtual const Client& getClient() const = 0;
};

class RemoteIdGetter {
public:
    virtual ~RemoteIdGetter() = default;
    virtual const RemoteId& getRemoteId() const = 0;
};

// The client is not owned: it belongs to the connection under which the
// object lives, and every client object is destroyed before that client.
class AbstractClientObject : public virtual ClientGetter, public virtual RemoteIdGetter {
public:
    AbstractClientObject(const Client& client, const RemoteId& id) : fClient(client), fRemoteId(id) {}
    ~AbstractClientObject() override = default;

    const Client& getClient() const override { return fClient; }
    const RemoteId& getRemoteId() const override { return fRemoteId; }

private:
    const Client& fClient;
    const RemoteId fRemoteId;
};

// A base of its own for each API class T that mirrors a server object.
template <class T>
class ClientObject : public AbstractClientObject {
public:
    using AbstractClientObject::AbstractClientObject;
};

}  // namespace RPC
}  // namespace Morvanta
