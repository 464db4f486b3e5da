#pragma once
// A timed action that a test server performs for one owner (an IGMP join, an
// MLD start of listening, an HTTP page request, ...). The server holds the
// action and its run state; the client object carries the initial time to
// wait and sends prepare, start and stop. Concrete schedule classes derive
// from ScheduleHelper, which sends their create command.
//
// The owner's schedule list owns the schedule. The schedule refers to its
// owner and to its server connection weakly: once either is gone, its
// commands raise instead of using a released client, and schedule groups and
// the root skip it.

#include <cstdint>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/ServerValue.h"
#include "api/server/GroupSchedulableObject.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

namespace API {

class LoadspringServer;
class SchedulableObject;

class Schedule : public AbstractObject, public GroupSchedulableObject, public Morvanta::RPC::ClientObject<Schedule> {
public:
    /// A child of `owner` that mirrors the server object `remoteId`, which the
    /// concrete class has created; it sends through the client of `ownerObject`,
    /// the owner's client object. Raises std::runtime_error "There is no
    /// server" when no test-server connection is above the owner; the server
    /// object is then destroyed again ("Schedule.Destroy", not awaited).
    Schedule(SchedulableObject& owner, const Morvanta::RPC::AbstractClientObject& ownerObject,
             const Morvanta::RPC::RemoteId& remoteId, const std::string& type);
    /// Leaves its recorded group; the schedule groups that hold it skip it from now on.
    ~Schedule() override;

    /// Registers "InitialTimeToWait".
    bool Initialize() override;
    /// Sends "Schedule.Destroy" without waiting; errors are dropped.
    bool Finalize() override;

    /// The initial time to wait of the schedule on the server, in nanoseconds.
    /// The last value the server accepted (0 at first); no request.
    std::int64_t InitialTimeToWaitGet() const;
    /// Sets the initial time to wait on the server, in nanoseconds; stored
    /// after the server accepted it.
    void InitialTimeToWaitSet(std::int64_t nanoseconds);
    /// Prepares the schedule on the server and waits for the answer.
    void Prepare();
    /// Starts the schedule on the server and waits for the answer.
    void Start();
    /// Stops the schedule on the server and waits for the answer.
    void Stop();

    /// The owner; raises RuntimeError "std::logic_error: ..." when it is gone.
    SchedulableObject& GetSchedulableObject();
    const SchedulableObject& GetSchedulableObject() const;
    /// False once the owner that built the schedule is gone.
    bool HasSchedulableObject() const;
    /// The owner's test-server connection, taken at construction; null once it is gone.
    LoadspringServer* ServerGet() const;

    /// The client of the owner's connection; std::logic_error once the owner
    /// or the connection is gone.
    const Morvanta::RPC::Client& getClient() const override;

private:
    proxy::Proxy<SchedulableObject> fOwner;
    proxy::Proxy<LoadspringServer> fServer;
    ServerValue<std::int64_t> fInitialTimeToWait{0};
};

}  // namespace API
