#pragma once
// The create and destroy commands of objects that hang on a parent, in one line:
//
//   HandleCreateDestroy<Stream::Create, Stream::Destroy>(sim, state, &State::streams,
//       [state](const RemoteId& port) { state->ports.require(port); },
//       [](const RemoteId& id, const RemoteId& port) { return Stream{id, port}; });
//
// Create: [parent] -> a new id; `requireParent(parent)` refuses an unknown
// parent (by throwing), `make(id, parent)` builds the stored object, which
// hangs on the parent in the store. Destroy: [id]; an unknown id is refused
// with the store's InvalidConfig, `destroyed(id)` (when given) is told, and
// the object goes with its children. HandleCreate is the create command
// alone, for objects that no command destroys (they go with their parent).

#include <memory>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

struct NoListener {
    void operator()(const Morvanta::RPC::RemoteId&) const {}
};

// A `make` for objects with an `id` and their parent's id in `parent`,
// which start from their defaults otherwise.
template <class T>
auto MakeWithIds(Morvanta::RPC::RemoteId T::*parent) {
    return [parent](const Morvanta::RPC::RemoteId& id, const Morvanta::RPC::RemoteId& parentId) {
        T made;
        made.id = id;
        made.*parent = parentId;
        return made;
    };
}

template <class Create, class Owner, class T, class RequireParent, class Make>
void HandleCreate(SimServer& sim, const std::shared_ptr<Owner>& owner, ObjectStore<T> Owner::*store,
                  RequireParent requireParent, Make make) {
    using RemoteId = Morvanta::RPC::RemoteId;
    sim.handle<Create>([owner, store, requireParent, make](SimServer::Call& call, const RemoteId& parent) {
        requireParent(parent);
        const RemoteId id = call.sim.newId();
        ((*owner).*store).insert(id, make(id, parent), parent);
        return id;
    });
}

template <class Create, class Destroy, class Owner, class T, class RequireParent, class Make,
          class Destroyed = NoListener>
void HandleCreateDestroy(SimServer& sim, const std::shared_ptr<Owner>& owner, ObjectStore<T> Owner::*store,
                         RequireParent requireParent, Make make, Destroyed destroyed = Destroyed()) {
    using RemoteId = Morvanta::RPC::RemoteId;
    HandleCreate<Create>(sim, owner, store, std::move(requireParent), std::move(make));
    sim.handle<Destroy>([owner, store, destroyed](SimServer::Call&, const RemoteId& id) {
        ((*owner).*store).require(id);
        destroyed(id);
        ((*owner).*store).remove(id);
    });
}

}  // namespace sim
}  // namespace loadspring
