#include "api/server/Schedule.h"

#include <stdexcept>

#include "api/core/Duration.h"
#include "api/server/LoadspringServer.h"
#include "api/server/SchedulableObject.h"
#include "types/ScheduleCommands.h"
#include "rpc/Client.h"

namespace API {

namespace Cmd = Morvanta::Communication::Schedule;

Schedule::Schedule(SchedulableObject& owner, const Morvanta::RPC::RemoteId& remoteId, const std::string& type)
    : AbstractObject(owner, type), fOwner(&owner), fRemoteId(remoteId), fClient(&owner.getClient()) {
    try {
        fServer.reset(owner.ServerGet());
    } catch (...) {
        fClient->send_no_return<Cmd::Destroy>(fRemoteId);
        throw;
    }
}

Schedule::~Schedule() { UnsetScheduleGroup(); }

bool Schedule::Initialize() {
    RegisterAttribute("InitialTimeToWait", [this] { return Duration(fInitialTimeToWait); });
    return AbstractObject::Initialize();
}

bool Schedule::Finalize() {
    // A released connection has taken the server object and the client with it.
    if (fServer) fClient->send_no_return<Cmd::Destroy>(fRemoteId);
    return AbstractObject::Finalize();
}

std::int64_t Schedule::InitialTimeToWaitGet() const { return fInitialTimeToWait; }

void Schedule::InitialTimeToWaitSet(std::int64_t nanoseconds) {
    getClient().send<Cmd::SetInitialTimeToWait>(fRemoteId, static_cast<long long>(nanoseconds));
    fInitialTimeToWait = nanoseconds;
}

void Schedule::Prepare() { getClient().send<Cmd::Prepare>(fRemoteId); }

void Schedule::Start() { getClient().send<Cmd::Start>(fRemoteId); }

void Schedule::Stop() { getClient().send<Cmd::Stop>(fRemoteId); }

SchedulableObject& Schedule::GetSchedulableObject() {
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    return *fOwner;
}

const SchedulableObject& Schedule::GetSchedulableObject() const {
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    return *fOwner;
}

bool Schedule::HasSchedulableObject() const { return !fOwner.IsNull(); }

LoadspringServer* Schedule::ServerGet() const { return fServer.get(); }

const Morvanta::RPC::Client& Schedule::getClient() const {
    if (!fOwner) throw std::logic_error(GetMetaDataName() + ": the owner of this schedule was destroyed");
    if (!fServer) throw std::logic_error(GetMetaDataName() + ": the server connection of this schedule was removed");
    return *fClient;
}

const Morvanta::RPC::RemoteId& Schedule::getRemoteId() const { return fRemoteId; }

}  // namespace API
