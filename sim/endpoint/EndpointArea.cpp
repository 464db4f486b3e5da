/*
 * Simulates a registry of devices on a SimServer: registered devices whose heartbeat contacts are
 * counted from the sim clock, remote ids handed out per connection, locks, and scenario steps
 * whose replies wait for the device's next contact. All data lives in one State object that every
 * handler captures by shared pointer. Handlers run on the server loop, and several of the test
 * methods reach State through onLoop. A connection gets its own id for a device on first use; when
 * the connection closes, those ids go, the cascaded stores drop the objects that hang on them, and
 * its locks are freed. A reset rebuilds the three default devices.
 */
#include "sim/endpoint/EndpointArea.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/Listeners.h"
#include "types/EndpointCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
using Call = SimServer::Call;
namespace Commands = Morvanta::Communication;
namespace GW = Commands::GWDaemon;
namespace MD = Commands::MobileDevice;

namespace {

// A registered device with what the server keeps of it besides its settings.
struct Registered {
    EndpointArea::Device device;
    // Contacts: one at `anchor`, then one per heartbeat interval; `counted`
    // contacts were made up to and including the one at `anchor`.
    std::int64_t anchor = 0;
    long long counted = 1;
    // The number of the connection that holds the lock; lockOwner keeps the identity that
    // connection gave, which DeviceAlreadyLocked and LockOwnerGet report.
    std::optional<std::uint64_t> lockHolder;  // connection
    std::string lockOwner;
    // Set by Prepare and never cleared by Start or Stop, so a prepared device can start again;
    // only re-adding the device clears it.
    bool prepared = false;
    // The clock time the scenario runs from, and the time Stop came; each start clears stoppedAt
    // again.
    std::optional<std::int64_t> startAt;
    std::optional<std::int64_t> stoppedAt;

    // Counts whole intervals since the anchor. Example: anchor 1000, interval 300, counted 1, now
    // 1750 gives 1 + 750/300 = 3.
    long long contacts(std::int64_t now) const {
        if (now < anchor) return counted;
        const long long interval = device.heartbeatInterval;
        if (interval <= 0) return counted;
        return counted + (now - anchor) / interval;
    }
    // Rounds down to the last contact: anchor 1000, interval 300, now 1750 gives 1600. Before the
    // anchor it is the anchor itself.
    std::int64_t lastContact(std::int64_t now) const {
        if (now < anchor || device.heartbeatInterval <= 0) return anchor;
        return anchor + (now - anchor) / device.heartbeatInterval * device.heartbeatInterval;
    }
    // The first contact after `now` (now itself for a device that is always in contact).
    std::int64_t nextContact(std::int64_t now) const {
        // A contact exactly at now does not count, so with anchor 1000, interval 300 and now 1600
        // the answer is 1900. An interval of 0 or less can only come from the control verb or
        // update().
        if (device.heartbeatInterval <= 0) return now;
        if (now < anchor) return anchor;
        return lastContact(now) + device.heartbeatInterval;
    }
    // A new interval counts from the last contact.
    void setInterval(std::int64_t now, long long interval) {
        // counted must be taken before the anchor moves, because contacts() reads the anchor.
        // Example: at now 1750 with interval 300, counted becomes 3 and anchor 1600; a new
        // interval of 500 then puts the next contact at 2100.
        counted = contacts(now);
        anchor = lastContact(now);
        device.heartbeatInterval = interval;
    }

    // Checks run in order, so Unavailable wins over all others. Example: startAt 2100, duration
    // 600: at 2000 the device is Starting, at 2500 Running, and from 2700 Reserved or Available. A
    // stop at or before now also ends Running.
    MD::DeviceState state(std::int64_t now) const {
        if (!device.available) return MD::DeviceState::Unavailable;
        if (startAt && now < *startAt) return MD::DeviceState::Starting;
        if (startAt && now < *startAt + device.scenarioDuration && !(stoppedAt && *stoppedAt <= now)) {
            return MD::DeviceState::Running;
        }
        if (lockHolder) return MD::DeviceState::Reserved;
        return MD::DeviceState::Available;
    }
};

// What one client connection holds.
struct Connection {
    // The last identity given by GetDevices or Create on this connection; it stays empty when
    // neither came.
    std::string identity;
    // Keyed by identifier, so repeated GetDevices or Create calls on one connection return the
    // same id.
    std::map<std::string, RemoteId> ids;  // by device identifier
    // Keeps the cleanup handler from being added to the session more than once.
    bool cleanupAdded = false;
};

// A heartbeat or scenario setting of at least `least` (nanoseconds or a
// count); InvalidConfig "Value out of range: <v>" below.
long long Checked(long long value, long long least) {
    // Example: SetHeartbeatInterval with 0 against a least of 1 throws "Value out of range: 0" and
    // stores nothing.
    if (value < least) throw Commands::InvalidConfig("Value out of range: " + std::to_string(value));
    return value;
}

// Two boolean capabilities and one integer capability, each with its version text, given to each
// default device.
Commands::CapabilityList DefaultCapabilities() {
    using T = Commands::CapabilityType;
    Commands::CapabilityList list;
    list.booleans.emplace_back(T::IPv6, true, "1.1.0");
    list.booleans.emplace_back(T::ScenarioStop, true, "2.18.0");
    list.integers.emplace_back(T::VlanStacking, 2, "1.0.0");
    return list;
}

}  // namespace

// Derives from enable_shared_from_this so the session cleanup can hold a weak pointer to it.
struct EndpointArea::State : std::enable_shared_from_this<EndpointArea::State> {
    explicit State(SimServer& sim) : sim(sim) {}

    SimServer& sim;
    // Kept beside the map because the map is sorted by identifier, while lists are answered in
    // registration order.
    std::vector<std::string> order;  // identifiers in registration order
    std::map<std::string, Registered> devices;
    std::map<std::uint64_t, Connection> connections;
    ServiceTexts texts;
    // Told of every scenario start: the device's identifier and the start time.
    Listeners<std::string, std::int64_t> starts;
    // Told of every scenario stop: the identifier and the stop time.
    Listeners<std::string, std::int64_t> stops;
    // Weak pointers, so a store that has gone is skipped instead of kept alive.
    std::vector<std::weak_ptr<StoreBase>> children;  // stores of objects that hang on device ids

    std::int64_t now() const { return sim.clock().now(); }

    // Creates the connection's entry on first use, even for requests that later fail, so that its
    // cleanup is registered.
    Connection& connection(Call& call) {
        Connection& c = connections[call.connection];
        if (!c.cleanupAdded) {
            c.cleanupAdded = true;
            const std::uint64_t id = call.connection;
            // The weak capture lets a session that closes after the area has gone do nothing.
            call.session.addCleanupHandler([weak = weak_from_this(), id] {
                if (const std::shared_ptr<State> state = weak.lock()) state->close(id);
            });
        }
        return c;
    }

    // A closed connection's ids go (with what hangs on them) and its locks are freed.
    void close(std::uint64_t id) {
        // A connection with no entry still gets the lock loop below.
        const auto closed = connections.find(id);
        if (closed != connections.end()) {
            for (const auto& held : closed->second.ids) released(held.second);
            connections.erase(closed);
        }
        // Frees every lock held by the closed connection's number.
        for (auto& entry : devices) {
            if (entry.second.lockHolder == id) {
                entry.second.lockHolder.reset();
                entry.second.lockOwner.clear();
            }
        }
    }

    Registered& byIdentifier(const std::string& identifier) {
        const auto found = devices.find(identifier);
        // Throws with the identifier itself; that is also the error for an id whose device was
        // removed.
        if (found == devices.end()) throw Commands::UnknownMobileDevice(identifier);
        return found->second;
    }

    // The id this connection holds for the device, made on first use.
    RemoteId idFor(Connection& c, const std::string& identifier) {
        // Ids come from sim.newId(), so two connections get different ids for one device.
        const auto held = c.ids.find(identifier);
        if (held != c.ids.end()) return held->second;
        const RemoteId id = sim.newId();
        c.ids.emplace(identifier, id);
        return id;
    }

    // The device an id of this connection names.
    Registered& byId(Call& call, const RemoteId& id) {
        // Searches only the calling connection's ids, so an id handed to another connection is
        // unknown here and throws with the id's text.
        Connection& c = connection(call);
        for (const auto& entry : c.ids) {
            if (entry.second == id) return byIdentifier(entry.first);
        }
        throw Commands::UnknownMobileDevice(id.toString());
    }

    // The device that any connection's id names, or null.
    Registered* anyById(const RemoteId& id) {
        // Returns the first connection's match; a match whose device was removed gives null
        // without searching further.
        for (auto& connection : connections) {
            for (const auto& held : connection.second.ids) {
                if (held.second == id) {
                    const auto found = devices.find(held.first);
                    return found == devices.end() ? nullptr : &found->second;
                }
            }
        }
        return nullptr;
    }

    // The objects that hang on a device id go with it.
    void released(const RemoteId& id) {
        // Each live store removes its objects whose parent is this id.
        for (const std::weak_ptr<StoreBase>& child : children) {
            if (const std::shared_ptr<StoreBase> store = child.lock()) store->removeChildrenOf(id);
        }
    }

    // The scenario steps: the device must be there and locked by the caller.
    Registered& locked(Call& call, const RemoteId& id) {
        // Checks run in order: an unknown id fails before availability is checked, and
        // availability before the lock.
        Registered& r = byId(call, id);
        if (!r.device.available) throw Commands::DeviceUnavailable(r.device.identifier);
        if (r.lockHolder != call.connection) {
            throw Commands::DeviceNotLocked(r.device.identifier);
        }
        return r;
    }

    // Each step appends one line to the device's log, which LogGet returns and LogClear empties.
    void logStep(Registered& r, const std::string& text) { r.device.log += text + "\n"; }

    void add(Device device) {
        const std::string identifier = device.identifier;
        // Re-adding an identifier keeps its place in the order but replaces its record, so its
        // lock, prepared flag and scenario times are dropped.
        if (devices.count(identifier) == 0) order.push_back(identifier);
        Registered r;
        r.device = std::move(device);
        // The first contact is at the moment of adding, counted as contact 1.
        r.anchor = now();
        devices[identifier] = std::move(r);
    }
};

std::vector<EndpointArea::Device> EndpointArea::Defaults() {
    // Fields not set here keep the Device defaults.
    std::vector<Device> defaults(3);
    defaults[0].identifier = "6f1c2a40-0000-4000-8000-000000000001";
    defaults[0].givenName = "Phone of Ada";
    defaults[1].identifier = "6f1c2a40-0000-4000-8000-000000000002";
    defaults[1].model = "SimTablet 2";
    defaults[1].osCode = 100;  // iOS
    defaults[1].osVersion = "17.2";
    defaults[1].batteryLevel = 45;
    defaults[1].givenName = "Tablet";
    defaults[2].identifier = "6f1c2a40-0000-4000-8000-000000000003";
    defaults[2].model = "SimBook";
    defaults[2].osCode = 400;  // Linux
    defaults[2].osVersion = "6.1";
    defaults[2].batteryLevel = 100;
    defaults[2].givenName = "Laptop";
    for (Device& d : defaults) d.capabilities = DefaultCapabilities();
    return defaults;
}

EndpointArea::EndpointArea(SimServer& sim) : fState(std::make_shared<State>(sim)) {
    const std::shared_ptr<State> state = fState;
    // Added directly, since the constructor runs before handlers can use the state.
    for (Device& d : Defaults()) state->add(std::move(d));

    // ---- the connection -------------------------------------------------------------------
    sim.handle<GW::GetCurrentTimestamp>([state](Call&) { return static_cast<long long>(state->now()); });
    // Counts registered devices, not the ids of any connection.
    sim.handle<GW::GetDeviceListSize>([state](Call&) { return static_cast<long long>(state->order.size()); });
    sim.handle<GW::GetRegisteredDeviceIdentifiers>([state](Call&) { return state->order; });
    // Gives this connection one id per registered device, in registration order, and records the
    // identity it sent.
    sim.handle<GW::GetDevices>([state](Call& call, const std::string& identity) {
        Connection& c = state->connection(call);
        c.identity = identity;
        std::vector<RemoteId> ids;
        for (const std::string& identifier : state->order) ids.push_back(state->idFor(c, identifier));
        return ids;
    });
    sim.handle<GW::GetUsers>([state](Call&) {
        // For each identifier, one identity per connection that holds an id for it, in
        // connection-number order.
        GW::UserMap users;
        for (const auto& connection : state->connections) {
            for (const auto& held : connection.second.ids) users[held.first].push_back(connection.second.identity);
        }
        return users;
    });
    sim.handle<GW::StartMobileDevices>([state](Call& call, const std::vector<RemoteId>& ids) {
        // Every id is checked first (locked, prepared) before any device changes, so one bad id
        // fails the request and changes nothing.
        std::vector<Registered*> starting;
        std::int64_t at = state->now();
        for (const RemoteId& id : ids) {
            Registered& r = state->locked(call, id);
            if (!r.prepared) throw Commands::NotAllowed("Scenario of " + r.device.identifier + " is not prepared");
            // All devices share one start: the latest of now and each device's next contact.
            // Example: now 1750, next contacts 1900 and 2100 give 2100.
            at = std::max(at, r.nextContact(state->now()));
            starting.push_back(&r);
        }
        for (Registered* r : starting) {
            r->startAt = at;
            r->stoppedAt.reset();
            state->logStep(*r, "Scenario start at " + std::to_string(at));
            state->starts.tell(r->device.identifier, at);
        }
        // No replyAtClock here, so this reply leaves at once, unlike MD::Start.
        return static_cast<long long>(at);
    });
    sim.handle<GW::GetManagementIPAddresses>([state](Call&) { return state->texts.managementAddresses; });
    sim.handle<GW::GetType>([state](Call& call) {
        // The type carries the series in front only while GetSeries is hidden from the command
        // list.
        const std::vector<std::string> listed = call.sim.listedCommands();
        const bool seriesListed = std::find(listed.begin(), listed.end(), "GWDaemon.GetSeries") != listed.end();
        return seriesListed ? state->texts.type : state->texts.series + " " + state->texts.type;
    });
    sim.handle<GW::GetSeries>([state](Call&) { return state->texts.series; });
    sim.handle<GW::GetVersion>([state](Call&) { return state->texts.version; });
    sim.handle<GW::GetMachineId>([state](Call&) { return state->texts.machineId; });
    sim.handle<GW::GetServiceID>([state](Call&) { return state->texts.serviceId; });

    // ---- devices ----------------------------------------------------------------------------
    sim.handle<MD::Create>([state](Call& call, const std::string& identifier, const std::string& identity) {
        // Checked before the connection entry is touched, so an unknown identifier throws and no
        // id is made.
        state->byIdentifier(identifier);
        Connection& c = state->connection(call);
        c.identity = identity;
        return state->idFor(c, identifier);
    });
    sim.handle<MD::DeviceIdGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.identifier; });
    // Only an id of the calling connection can be destroyed; the stores then drop what hung on it.
    sim.handle<MD::Destroy>([state](Call& call, const RemoteId& id) {
        Connection& c = state->connection(call);
        for (auto it = c.ids.begin(); it != c.ids.end(); ++it) {
            if (it->second == id) {
                c.ids.erase(it);
                state->released(id);
                return;
            }
        }
        throw Commands::UnknownMobileDevice(id.toString());
    });

    sim.handle<MD::Lock>([state](Call& call, const RemoteId& id, bool lock) {
        Registered& r = state->byId(call, id);
        const Connection& c = state->connection(call);
        // Another connection's lock blocks both locking and unlocking; the holder may lock again,
        // which refreshes the owner identity.
        if (r.lockHolder && *r.lockHolder != call.connection) {
            throw Commands::DeviceAlreadyLocked(r.lockOwner);
        }
        // Unlocking a free device is an error, while unlocking one's own lock clears it.
        if (!lock && !r.lockHolder) {
            throw Commands::DeviceNotLocked(r.device.identifier);
        }
        if (lock) {
            r.lockHolder = call.connection;
            r.lockOwner = c.identity;
        } else {
            r.lockHolder.reset();
            r.lockOwner.clear();
        }
    });
    sim.handle<MD::TryLock>([state](Call& call, const RemoteId& id, bool lock, bool expected) {
        // Compare-and-set: the lock changes only if its held state equals expected and no other
        // connection holds it. Example: expected false on a free device with lock true takes it; a
        // lock held by another connection answers false whatever the arguments.
        Registered& r = state->byId(call, id);
        if (r.lockHolder.has_value() != expected) return false;
        if (r.lockHolder && *r.lockHolder != call.connection) return false;
        if (lock) {
            r.lockHolder = call.connection;
            r.lockOwner = state->connection(call).identity;
        } else {
            r.lockHolder.reset();
            r.lockOwner.clear();
        }
        return true;
    });
    sim.handle<MD::LockGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).lockHolder.has_value(); });
    // True only when this connection holds the lock; a free lock compares unequal.
    sim.handle<MD::LockIsOwner>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).lockHolder == call.connection; });
    sim.handle<MD::LockOwnerGet>([state](Call& call, const RemoteId& id) { return state->byId(call, id).lockOwner; });

    sim.handle<MD::GetHeartbeatInterval>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.heartbeatInterval; });
    sim.handle<MD::SetHeartbeatInterval>([state](Call& call, const RemoteId& id, long long interval) {
        Registered& r = state->byId(call, id);
        // Checked runs before setInterval, so a rejected value leaves the contact count and anchor
        // as they were.
        r.setInterval(state->now(), Checked(interval, 1));
    });
    sim.handle<MD::GetHeartbeatMaxFailCount>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.heartbeatMaxFailCount; });
    sim.handle<MD::SetHeartbeatMaxFailCount>([state](Call& call, const RemoteId& id, long long count) {
        Registered& r = state->byId(call, id);
        // A count of 0 is accepted, while heartbeat intervals need at least 1.
        r.device.heartbeatMaxFailCount = Checked(count, 0);
    });
    sim.handle<MD::GetHeartbeatCount>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).contacts(state->now()); });
    sim.handle<MD::GetHeartbeatLastTimestamp>([state](Call& call, const RemoteId& id) {
        return static_cast<long long>(state->byId(call, id).lastContact(state->now()));
    });
    sim.handle<MD::ScenarioDurationGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.scenarioDuration; });
    sim.handle<MD::ScenarioDurationSet>([state](Call& call, const RemoteId& id, long long duration) {
        Registered& r = state->byId(call, id);
        r.device.scenarioDuration = Checked(duration, 0);
    });
    sim.handle<MD::GetScenarioHeartbeatInterval>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.scenarioHeartbeatInterval; });
    sim.handle<MD::SetScenarioHeartbeatInterval>([state](Call& call, const RemoteId& id, long long interval) {
        Registered& r = state->byId(call, id);
        r.device.scenarioHeartbeatInterval = Checked(interval, 1);
    });

    sim.handle<MD::LogGet>([state](Call& call, const RemoteId& id) { return state->byId(call, id).device.log; });
    sim.handle<MD::LogClear>([state](Call& call, const RemoteId& id) { state->byId(call, id).device.log.clear(); });
    sim.handle<MD::LogLevelGet>([state](Call& call, const RemoteId& id) {
        // The stored code goes out unchanged as the enum.
        return static_cast<MD::LogLevel>(state->byId(call, id).device.logLevel);
    });
    sim.handle<MD::LogLevelSet>([state](Call& call, const RemoteId& id, MD::LogLevel level) {
        Registered& r = state->byId(call, id);
        const std::int32_t code = static_cast<std::int32_t>(level);
        // Accepts only 100, 200, 300, 400 and 500.
        if (code < 100 || code > 500 || code % 100 != 0) {
            throw Commands::InvalidConfig("Invalid log level " + std::to_string(code));
        }
        r.device.logLevel = code;
    });
    sim.handle<MD::StateGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).state(state->now()); });
    sim.handle<MD::AppVersionGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.appVersion; });
    sim.handle<MD::CapabilitiesGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.capabilities; });

    sim.handle<MD::DeviceTypeGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.model; });
    sim.handle<MD::DeviceOsTypeGet>([state](Call& call, const RemoteId& id) {
        return static_cast<MD::OsType>(state->byId(call, id).device.osCode);
    });
    sim.handle<MD::DeviceOsVersionGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.osVersion; });
    sim.handle<MD::DeviceBatteryLevelGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.batteryLevel; });
    sim.handle<MD::DeviceGivenNameGet>(
        [state](Call& call, const RemoteId& id) { return state->byId(call, id).device.givenName; });

    // ---- the scenario: replies at the device's next contact ----------------------------------
    sim.handle<MD::Prepare>([state](Call& call, const RemoteId& id) {
        // The state changes at once; only the reply waits for the device's next contact on the sim
        // clock.
        Registered& r = state->locked(call, id);
        r.prepared = true;
        state->logStep(r, "Scenario prepared");
        call.replyAtClock = r.nextContact(state->now());
    });
    sim.handle<MD::Start>([state](Call& call, const RemoteId& id) {
        Registered& r = state->locked(call, id);
        if (!r.prepared) throw Commands::NotAllowed("Scenario of " + r.device.identifier + " is not prepared");
        // The start is the device's next contact; listeners hear of it when the request is
        // handled, before the reply leaves at that time.
        const std::int64_t at = r.nextContact(state->now());
        r.startAt = at;
        r.stoppedAt.reset();
        state->logStep(r, "Scenario start at " + std::to_string(at));
        state->starts.tell(r.device.identifier, at);
        call.replyAtClock = at;
        return static_cast<long long>(at);
    });
    sim.handle<MD::Stop>([state](Call& call, const RemoteId& id) {
        Registered& r = state->locked(call, id);
        // Running ends at once, since state() treats a stop at or before now as stopped; the reply
        // still waits for the next contact.
        r.stoppedAt = state->now();
        state->logStep(r, "Scenario stopped");
        state->stops.tell(r.device.identifier, *r.stoppedAt);
        call.replyAtClock = r.nextContact(state->now());
    });
    sim.handle<MD::GetResult>([state](Call& call, const RemoteId& id) {
        Registered& r = state->locked(call, id);
        state->logStep(r, "Results fetched");
        // Adds to the log now, and the reply waits for the next contact.
        call.replyAtClock = r.nextContact(state->now());
    });
    sim.handle<MD::ClearResult>([state](Call& call, const RemoteId& id) {
        // Has no replyAtClock, so it is answered at once.
        Registered& r = state->locked(call, id);
        state->logStep(r, "Results cleared");
    });

    // On the control endpoint: "device-heartbeat IDENTIFIER NS", the device's
    // own heartbeat interval from now on; 0 (which a client may not set): in
    // contact at every moment, so a scenario step is answered at once.
    EndpointArea area = *this;
    // The copy of the area shares the state; update() reaches it through onLoop, since verbs run
    // on the endpoint's thread.
    sim.addControlVerb("device-heartbeat", [area](control::Words& words) mutable {
        const std::string identifier = words.next("device identifier");
        const long long interval = control::Integer(words.next("interval"), "interval");
        words.end();
        // Unlike SetHeartbeatInterval, 0 is allowed here; then nextContact returns the current
        // time.
        if (interval < 0) throw std::invalid_argument("the interval is negative");
        area.update(identifier, [interval](Device& d) { d.heartbeatInterval = interval; });
        return std::string();
    });

    // Handlers, verbs, listeners and cascaded stores stay; the defaults are anchored at the clock
    // as reset.
    sim.onReset([state] {
        state->order.clear();
        state->devices.clear();
        state->connections.clear();
        state->texts = ServiceTexts();
        for (Device& d : Defaults()) state->add(std::move(d));
    });
}

void EndpointArea::addDevice(Device device) {
    // Capturing by reference is sound because onLoop waits for the task.
    fState->sim.onLoop([this, &device] { fState->add(std::move(device)); });
}

bool EndpointArea::removeDevice(const std::string& identifier) {
    return fState->sim.onLoop([this, &identifier] {
        // Ids that connections hold for the device stay in their maps, but byIdentifier and the
        // lookups by id then treat it as unknown.
        if (fState->devices.erase(identifier) == 0) return false;
        fState->order.erase(std::find(fState->order.begin(), fState->order.end(), identifier));
        return true;
    });
}

void EndpointArea::setAvailable(const std::string& identifier, bool available) {
    // Goes through update(), so only the flag changes.
    update(identifier, [available](Device& d) { d.available = available; });
}

void EndpointArea::update(const std::string& identifier, const std::function<void(Device&)>& change) {
    // change may alter any field; the identifier is put back so the map key and the record agree.
    fState->sim.onLoop([this, &identifier, &change] {
        Registered& r = fState->byIdentifier(identifier);
        const long long interval = r.device.heartbeatInterval;
        change(r.device);
        r.device.identifier = identifier;
        // The old interval is restored first, so that setInterval counts the contacts made under
        // it before the new one applies.
        if (r.device.heartbeatInterval != interval) {
            const long long changed = r.device.heartbeatInterval;
            r.device.heartbeatInterval = interval;
            r.setInterval(fState->now(), changed);
        }
    });
}

EndpointArea::Device EndpointArea::device(const std::string& identifier) const {
    // Returns a copy made on the loop.
    return fState->sim.onLoop([this, &identifier] { return fState->byIdentifier(identifier).device; });
}

std::vector<std::string> EndpointArea::identifiers() const {
    return fState->sim.onLoop([this] { return fState->order; });
}

void EndpointArea::requireDevice(const RemoteId& id) const {
    // Passes when any connection holds the id for a device still registered; otherwise it throws
    // InvalidConfig.
    for (const auto& c : fState->connections) {
        for (const auto& entry : c.second.ids) {
            if (entry.second == id && fState->devices.count(entry.first) != 0) return;
        }
    }
    throw Commands::InvalidConfig("Unknown mobile device: " + id.toString());
}

// Each store added here is told when a device id is released.
void EndpointArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->children.push_back(std::move(store)); }

void EndpointArea::setServiceTexts(ServiceTexts texts) {
    // GetType, GetSeries and the other connection handlers read these texts.
    fState->sim.onLoop([this, &texts] { fState->texts = std::move(texts); });
}

// Sends every reply waiting on the sim clock now, from any area, and returns how many.
std::size_t EndpointArea::releaseScenarioReplies() { return fState->sim.releaseClockHeld(); }

std::optional<std::string> EndpointArea::deviceAt(std::uint64_t connection, const Morvanta::RPC::RemoteId& id) const {
    // Looks only at that connection's ids, and skips devices that were removed.
    const auto c = fState->connections.find(connection);
    if (c == fState->connections.end()) return std::nullopt;
    for (const auto& entry : c->second.ids) {
        if (entry.second == id && fState->devices.count(entry.first) != 0) return entry.first;
    }
    return std::nullopt;
}

void EndpointArea::onScenarioStart(std::function<void(const std::string& identifier, std::int64_t at)> listener) {
    // Listeners are told in MD::Start and GWDaemon.StartMobileDevices with the computed start
    // time.
    fState->starts.add(std::move(listener));
}

void EndpointArea::onScenarioStop(std::function<void(const std::string& identifier, std::int64_t at)> listener) {
    // Told in MD::Stop with the clock time of the stop.
    fState->stops.add(std::move(listener));
}

std::vector<RemoteId> EndpointArea::idsOf(const std::string& identifier) const {
    std::vector<RemoteId> ids;
    // At most one id per connection, in connection-number order; the list is empty when no
    // connection holds one.
    for (const auto& c : fState->connections) {
        const auto held = c.second.ids.find(identifier);
        if (held != c.second.ids.end()) ids.push_back(held->second);
    }
    return ids;
}

std::optional<std::string> EndpointArea::identifierAt(const RemoteId& id) const {
    // Null from anyById, for an unknown id or a removed device, becomes nullopt.
    const Registered* r = fState->anyById(id);
    if (r == nullptr) return std::nullopt;
    return r->device.identifier;
}

OwnerTable EndpointArea::devices() const {
    const std::shared_ptr<State> state = fState;
    // The first function throws InvalidConfig for an id that names no registered device; the
    // second adds a store that loses its objects when an id is released.
    return OwnerTable(
        [state](const RemoteId& id) {
            if (state->anyById(id) == nullptr) {
                throw Morvanta::Communication::InvalidConfig("Unknown mobile device: " + id.toString());
            }
        },
        [state](std::weak_ptr<StoreBase> store) {
            state->sim.onLoop([&] { state->children.push_back(std::move(store)); });
        });
}

long long EndpointArea::scenarioDurationOf(const RemoteId& id) const {
    // Throws on the loop; onLoop hands the result back to the caller.
    return fState->sim.onLoop([this, &id] {
        const Registered* r = fState->anyById(id);
        if (r == nullptr) throw Morvanta::Communication::InvalidConfig("Unknown mobile device: " + id.toString());
        return r->device.scenarioDuration;
    });
}

std::string EndpointArea::identifierOf(SimServer::Call& call, const RemoteId& id) const {
    // Uses byId, so only ids of the call's own connection are accepted.
    return fState->byId(call, id).device.identifier;
}

}  // namespace sim
}  // namespace loadspring
