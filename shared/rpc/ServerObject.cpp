/*
 * Keeps the process-wide registry of server objects keyed by remote id, guarded by a single
 * function-local mutex, and looks objects up in it. FindInterfaceById takes that lock itself, so a
 * caller already holding GetMutex() must not call it. GetInterfaceById is the throwing form of the
 * same lookup.
 */
#include "rpc/ServerObject.h"

#include <stdexcept>

namespace Morvanta {
namespace RPC {

std::mutex& ServerObjectInterface::GetMutex() {
    static std::mutex fMutex;
    return fMutex;
}

// The guard argument is never read; it only forces callers to hold the lock. The map is a
// function-local static created on first call.
std::map<RemoteId, ServerObjectInterface*>& ServerObjectInterface::GetRegisteredObjects(std::lock_guard<std::mutex>&) {
    static std::map<RemoteId, ServerObjectInterface*> fRegisteredObjects;
    return fRegisteredObjects;
}

ServerObjectInterface* ServerObjectInterface::FindInterfaceById(const RemoteId& id) {
    std::lock_guard<std::mutex> lock(GetMutex());
    const auto& objects = GetRegisteredObjects(lock);
    auto found = objects.find(id);
    return found == objects.end() ? nullptr : found->second;
}

ServerObjectInterface* ServerObjectInterface::GetInterfaceById(const RemoteId& id) {
    if (ServerObjectInterface* object = FindInterfaceById(id)) return object;
    throw std::runtime_error("Remote object not found: " + id.toString());
}

}  // namespace RPC
}  // namespace Morvanta
