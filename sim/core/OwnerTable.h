#pragma once
// What the objects of an area hang on, whatever kind of object that is: the
// ports of a test server (sim/port/PortArea.h) or the endpoint devices of a
// meeting server (sim/endpoint/EndpointArea.h). An area below ports takes
// one of these, so that the same area serves both owners:
//
//   require(id)        throws (InvalidConfig) when `id` names no live owner
//   cascadeTo(store)   the store's objects of an owner go with the owner
//
// Any table with these two members converts to it (a PortArea does).
// Copies share the table.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"

namespace loadspring {
namespace sim {

class OwnerTable {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    using Require = std::function<void(const RemoteId&)>;
    using Cascade = std::function<void(std::weak_ptr<StoreBase>)>;

    OwnerTable(Require require, Cascade cascade) : fRequire(std::move(require)), fCascade(std::move(cascade)) {}

    template <class Table, class = std::enable_if_t<!std::is_same<std::decay_t<Table>, OwnerTable>::value>,
              class = decltype(std::declval<const Table&>().require(std::declval<const RemoteId&>())),
              class = decltype(std::declval<Table&>().cascadeTo(std::declval<std::weak_ptr<StoreBase>>()))>
    OwnerTable(Table table)  // NOLINT: implicit on purpose, a port area is an owner table
        : fRequire([table](const RemoteId& id) { table.require(id); }),
          fCascade([table](std::weak_ptr<StoreBase> store) mutable { table.cascadeTo(std::move(store)); }) {}

    void require(const RemoteId& id) const { fRequire(id); }
    void cascadeTo(std::weak_ptr<StoreBase> store) const { fCascade(std::move(store)); }

private:
    Require fRequire;
    Cascade fCascade;
};

}  // namespace sim
}  // namespace loadspring
