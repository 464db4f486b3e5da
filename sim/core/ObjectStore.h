#pragma once
// The simulated server's objects of one kind, keyed by the remote ids the
// sim hands out (64-bit integers or texts, whichever SimServer::newId gives),
// each with its settings and the id of the object it hangs on.
//
// Removal cascades: a store registered with cascadeTo() loses the objects
// whose parent goes, and so on down (a port's VLAN tags, IPv4 and IPv6
// protocols and result buffers go with the port).
//
// Each object is listed under its parent as well, so removing a parent's
// children costs what they are, not what the store holds.
//
// A store has no lock: it is used on the server loop only (handlers run
// there and the areas' test controls go through SimServer::onLoop).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rpc/RemoteId.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

class StoreBase {
public:
    virtual ~StoreBase() = default;
    // Removes the objects that hang on `parent`, with their own children.
    virtual void removeChildrenOf(const Morvanta::RPC::RemoteId& parent) = 0;
};

template <class T>
class ObjectStore : public StoreBase {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // `kind` names the objects in errors: "Unknown <kind>: <id>".
    explicit ObjectStore(std::string kind) : fKind(std::move(kind)) {}

    // Adds the object `id`, hanging on `parent` (none: empty id); an object
    // already there is replaced in its place.
    T& insert(const RemoteId& id, T value, const RemoteId& parent = RemoteId()) {
        const auto found = fSlots.find(id);
        if (found != fSlots.end()) {
            unlist(found->second);
            found->second.parent = parent;
            fByParent[parent].insert(found->second.order);
            return found->second.value = std::move(value);
        }
        const std::uint64_t order = fNextOrder++;
        fOrder.emplace(order, id);
        fByParent[parent].insert(order);
        return fSlots.emplace(id, Slot{order, parent, std::move(value)}).first->second.value;
    }

    T* find(const RemoteId& id) {
        const auto found = fSlots.find(id);
        return found == fSlots.end() ? nullptr : &found->second.value;
    }
    const T* find(const RemoteId& id) const { return const_cast<ObjectStore*>(this)->find(id); }
    bool contains(const RemoteId& id) const { return fSlots.count(id) != 0; }
    // A copy of the object; nothing when there is none.
    std::optional<T> copyOf(const RemoteId& id) const {
        if (const T* found = find(id)) return *found;
        return std::nullopt;
    }

    // The object; the server error InvalidConfig "Unknown <kind>: <id>" when there is none.
    T& require(const RemoteId& id) {
        if (T* found = find(id)) return *found;
        throw Morvanta::Communication::InvalidConfig("Unknown " + fKind + ": " + id.toString());
    }
    const T& require(const RemoteId& id) const { return const_cast<ObjectStore*>(this)->require(id); }

    // The object's value at `id`, default-made first when there is none.
    T& at(const RemoteId& id, const RemoteId& parent = RemoteId()) {
        if (T* found = find(id)) return *found;
        return insert(id, T(), parent);
    }

    // Removes the object and everything that hangs on it; false when there was none.
    bool remove(const RemoteId& id) {
        const auto found = fSlots.find(id);
        if (found == fSlots.end()) return false;
        unlist(found->second);
        fOrder.erase(found->second.order);
        fSlots.erase(found);
        for (const std::weak_ptr<StoreBase>& weak : fChildren) {
            if (const std::shared_ptr<StoreBase> child = weak.lock()) child->removeChildrenOf(id);
        }
        return true;
    }

    void removeChildrenOf(const RemoteId& parent) override {
        const auto children = fByParent.find(parent);
        if (children == fByParent.end()) return;
        std::vector<RemoteId> gone;
        gone.reserve(children->second.size());
        for (const std::uint64_t order : children->second) gone.push_back(fOrder.at(order));
        for (const RemoteId& id : gone) remove(id);
    }

    // Removes every object (the stores it cascades to are cleared by their
    // own areas); the order starts again, the cascades stay.
    void clear() {
        fSlots.clear();
        fOrder.clear();
        fByParent.clear();
        fNextOrder = 0;
    }

    // Objects of `child` (held weakly: the owner of the child store) are removed with their parent in this store.
    void cascadeTo(std::weak_ptr<StoreBase> child) { fChildren.push_back(std::move(child)); }

    std::size_t size() const { return fSlots.size(); }

    // f(id, object) for every object in the order added.
    template <class F>
    void forEach(F&& f) {
        for (const auto& entry : fOrder) f(entry.second, fSlots.at(entry.second).value);
    }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& entry : fOrder) f(entry.second, fSlots.at(entry.second).value);
    }
    // The ids, in the order added.
    std::vector<RemoteId> ids() const {
        std::vector<RemoteId> all;
        all.reserve(fOrder.size());
        for (const auto& entry : fOrder) all.push_back(entry.second);
        return all;
    }
    // The objects, in the order added.
    std::vector<T> values() const {
        std::vector<T> all;
        forEach([&all](const RemoteId&, const T& value) { all.push_back(value); });
        return all;
    }
    // f(id, object) for every object that hangs on `parent`, in the order added.
    template <class F>
    void forEachChildOf(const RemoteId& parent, F&& f) {
        const auto children = fByParent.find(parent);
        if (children == fByParent.end()) return;
        for (const std::uint64_t order : children->second) {
            const RemoteId& id = fOrder.at(order);
            f(id, fSlots.at(id).value);
        }
    }
    // The first object (in the order added) that hangs on `parent`; nullptr when none does.
    T* firstChildOf(const RemoteId& parent) {
        const auto children = fByParent.find(parent);
        if (children == fByParent.end()) return nullptr;
        return &fSlots.at(fOrder.at(*children->second.begin())).value;
    }

private:
    struct Slot {
        std::uint64_t order;
        RemoteId parent;
        T value;
    };

    // Takes the slot off its parent's list (a parent without children has no list).
    void unlist(const Slot& slot) {
        const auto children = fByParent.find(slot.parent);
        if (children == fByParent.end()) return;
        children->second.erase(slot.order);
        if (children->second.empty()) fByParent.erase(children);
    }

    const std::string fKind;
    std::unordered_map<RemoteId, Slot> fSlots;
    std::map<std::uint64_t, RemoteId> fOrder;
    std::unordered_map<RemoteId, std::set<std::uint64_t>> fByParent;  // the orders of each parent's children
    std::uint64_t fNextOrder = 0;
    std::vector<std::weak_ptr<StoreBase>> fChildren;
};

// A weak handle on a store that is a member of a shared owner, for cascadeTo().
template <class Owner, class Store>
std::weak_ptr<StoreBase> Held(const std::shared_ptr<Owner>& owner, Store Owner::*store) {
    return std::shared_ptr<StoreBase>(owner, &((*owner).*store));
}

}  // namespace sim
}  // namespace loadspring
