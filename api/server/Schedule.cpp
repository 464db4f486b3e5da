/*
 * Implements the client side of a schedule. It sends through its owner's client, addresses the
 * server object by the remote id given by the concrete class, and records the owner's connection
 * once at construction. Owner and connection are held through proxies that become null when those
 * objects go. The getClient override therefore checks both before any command uses the client.
 * Prepare, Start and Stop send plain commands, and only the initial time to wait is cached
 * locally.
 */
#include "api/server/Schedule.h"

#include <stdexcept>

#include "api/core/Duration.h"
#include "api/server/LoadspringServer.h"
#include "api/server/SchedulableObject.h"
#include "types/ScheduleCommands.h"
#include "rpc/Client.h"

namespace API {

namespace Cmd = Morvanta::Communication::Schedule;

Schedule::Schedule(SchedulableObject& owner, const Morvanta::RPC::AbstractClientObject& ownerObject,
                   const Morvanta::RPC::RemoteId& remoteId, const std::string& type)
    : AbstractObject(owner, type), ClientObject(ownerObject.getClient(), remoteId), fOwner(&owner) {
    try {
        // The connection is looked up before anything is registered. If the lookup throws, the
        // server object that the concrete class already created is destroyed, and the exception is
        // rethrown so that construction fails.
        fServer.reset(owner.ServerGet());
    } catch (...) {
        SendNoWait<Cmd::Destroy>();
        throw;
    }
}

// This leaves the group the schedule was recorded in, so that group finds a null proxy for it from
// now on.
Schedule::~Schedule() { UnsetScheduleGroup(); }

bool Schedule::Initialize() {
    // The attribute reads the cached nanoseconds and wraps them in Duration. It sends nothing.
    RegisterAttribute("InitialTimeToWait", [this] { return Duration(fInitialTimeToWait.Get()); });
    return AbstractObject::Initialize();
}

bool Schedule::Finalize() {
    // A released connection has taken the server object and the client with it.
    if (fServer) SendNoWait<Cmd::Destroy>();
    return AbstractObject::Finalize();
}

std::int64_t Schedule::InitialTimeToWaitGet() const { return fInitialTimeToWait.Get(); }

void Schedule::InitialTimeToWaitSet(std::int64_t nanoseconds) {
    // The value is cast to long long because that is the command's argument type. The send runs
    // inside Set, so a throwing send leaves the old cached value.
    fInitialTimeToWait.Set(
        nanoseconds, [this](std::int64_t value) { Send<Cmd::SetInitialTimeToWait>(static_cast<long long>(value)); });
}

void Schedule::Prepare() { Send<Cmd::Prepare>(); }

void Schedule::Start() { Send<Cmd::Start>(); }

void Schedule::Stop() { Send<Cmd::Stop>(); }

SchedulableObject& Schedule::GetSchedulableObject() {
    // fOwner becomes null when the owner is destroyed, so this throws instead of returning a
    // dangling reference.
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    return *fOwner;
}

const SchedulableObject& Schedule::GetSchedulableObject() const {
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    return *fOwner;
}

bool Schedule::HasSchedulableObject() const { return !fOwner.IsNull(); }

LoadspringServer* Schedule::ServerGet() const { return fServer.get(); }

// The owner is checked before the connection. A schedule whose owner and connection are both gone
// reports the owner.
const Morvanta::RPC::Client& Schedule::getClient() const {
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    if (!fServer) throw std::logic_error(GetMetaDataName() + ": the server connection of this schedule was removed");
    return ClientObject::getClient();
}

}  // namespace API
