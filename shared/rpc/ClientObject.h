#pragma once
// The base of every object that mirrors a server object: it holds the client
// that reaches its server and its remote id (both fixed at construction) and
// sends the commands addressed to that id. A mirror class keeps no copy of
// either; it calls Send<Cmd>(rest...) and the id goes first.

#include <utility>

#include "rpc/Client.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace RPC {

// The one declaration of getClient(): what reaches a server. Mirror objects
// (AbstractClientObject) and the server connections that own their client
// (API::ClientHolder) implement it. Objects below them never look for a client
// of their own: they are handed their owner's client object when they are
// built.
class ClientGetter {
public:
    virtual ~ClientGetter() = default;
    virtual const Client& getClient() const = 0;
};

// The client is not owned: it belongs to the connection under which the
// object lives, and every client object is destroyed before that client.
// Send, SendAsync and HasCommand go through getClient(), so a class that must
// refuse requests once its connection is gone overrides getClient() alone.
class AbstractClientObject : public ClientGetter {
public:
    AbstractClientObject(const Client& client, const RemoteId& id) : fClient(client), fRemoteId(id) {}
    ~AbstractClientObject() override = default;

    const Client& getClient() const override { return fClient; }
    const RemoteId& getRemoteId() const { return fRemoteId; }

    // Cmd with this object's remote id followed by `args`, waiting for the reply.
    template <class Cmd, class... Args>
    typename Cmd::result_type Send(Args&&... args) const {
        return getClient().template send<Cmd>(getRemoteId(), std::forward<Args>(args)...);
    }
    // The same without waiting for the reply.
    template <class Cmd, class... Args>
    Future<typename Cmd::result_type> SendAsync(Args&&... args) const {
        return getClient().template send_async<Cmd>(getRemoteId(), std::forward<Args>(args)...);
    }
    // The same, with the reply and every error dropped (never throws). Meant
    // for the destroy commands of release and failed construction, it uses the
    // client given at construction directly, not an override of getClient().
    template <class Cmd, class... Args>
    void SendNoWait(Args&&... args) const noexcept {
        fClient.template send_no_return<Cmd>(fRemoteId, std::forward<Args>(args)...);
    }
    // Whether the server lists Cmd among its commands.
    template <class Cmd>
    bool HasCommand() const {
        return getClient().template hasCommand<Cmd>();
    }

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
