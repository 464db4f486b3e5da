/*
 * Implements the endpoint device proxy. Most calls send one MobileDevice command through the
 * ClientObject base. The private Impl keeps what stays local: the identifier, the device
 * information, the capability list, one child list per traffic family and one pending-reply slot
 * per scenario step. The capability list is filled at construction with defaults and then merged
 * with what the server reports, and RefreshImpl merges again. Each scenario step sends through
 * Impl::send, which holds back a second request while its slot is pending; the blocking forms then
 * call Impl::await, which sizes its wait from the heartbeat intervals read on the spot.
 */
#include "api/endpoint/Roamlet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>

#include "api/core/Capability.h"
#include "api/core/CapabilityLookup.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/HTTPClientMobile.h"
#include "api/endpoint/LatencyBasicMobile.h"
#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/endpoint/ScenarioDeadline.h"
#include "api/endpoint/TriggerBasicMobile.h"
#include "api/endpoint/StreamMobile.h"
#include "rpc/Future.h"
#include "types/EndpointCommands.h"

namespace API {

namespace Command = Morvanta::Communication::MobileDevice;
namespace Wire = Morvanta::Communication;
using Morvanta::RPC::Future;
using Morvanta::RPC::RemoteId;

namespace {

// Converts between the API log levels and their wire form in both directions; LogLevelGet and
// LogLevelSet use it.
const EnumWire<LogLevel, Command::LogLevel> kLogLevelWire{{{LogLevel::Debug, Command::LogLevel::Debug},
                                                           {LogLevel::Info, Command::LogLevel::Info},
                                                           {LogLevel::Warning, Command::LogLevel::Warning},
                                                           {LogLevel::Error, Command::LogLevel::Error},
                                                           {LogLevel::Critical, Command::LogLevel::Critical}}};

// Converts the device state the server reports into DeviceStatus for StatusGet and the "State"
// attribute.
const EnumWire<DeviceStatus, Command::DeviceState> kStatusWire{
    {{DeviceStatus::Unavailable, Command::DeviceState::Unavailable},
     {DeviceStatus::Available, Command::DeviceState::Available},
     {DeviceStatus::Reserved, Command::DeviceState::Reserved},
     {DeviceStatus::Running, Command::DeviceState::Running},
     {DeviceStatus::Starting, Command::DeviceState::Starting}}};

// Runs in the ClientObject base initializer of the identifier constructor. If it fails, no remote
// object exists yet, so that constructor's catch is never reached.
RemoteId CreateDevice(Gatherwell& gatherwell, const std::string& identifier) {
    return gatherwell.Send<Command::Create>(identifier, IdentifyUser());
}

// How long the interval reads of a blocking scenario call may take, counted
// from the call's start.
constexpr std::chrono::nanoseconds kIntervalReadDeadline = std::chrono::seconds(10);

// Waits until the reply is there or `nanoseconds` passed (in slices, so that
// no clock arithmetic overflows); true when it is there.
template <class T>
bool WaitFor(const Future<T>& reply, std::int64_t nanoseconds) {
    using std::chrono::steady_clock;
    // One hour in nanoseconds. No single wait_for gets a longer duration, even when the budget is
    // near the int64 maximum.
    constexpr std::int64_t kSlice = 3600LL * 1000000000LL;
    std::int64_t remaining = nanoseconds;
    while (remaining > 0) {
        const steady_clock::time_point began = steady_clock::now();
        if (reply.wait_for(std::chrono::nanoseconds(std::min(remaining, kSlice)))) return true;
        // Subtracts the time the slice really took, measured on the steady clock, so an early or
        // late return still shortens the budget by its true length.
        remaining -= std::chrono::duration_cast<std::chrono::nanoseconds>(steady_clock::now() - began).count();
    }
    // Reached when the budget is used up, and also when it starts at 0 and the loop never runs. A
    // reply that is already there then still counts as arrived.
    return reply.ready();
}

// The nanoseconds left until `end` (0 once it passed).
std::int64_t Until(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - std::chrono::steady_clock::now());
    // Clamps to 0 once the end has passed. WaitFor then only checks readiness and does not wait.
    return std::max<std::int64_t>(left.count(), 0);
}

template <class T>
void Add(ChildList<Capability>& list, AbstractObject& device, Wire::CapabilityType type, T value, const char* version) {
    list.Create(&device, Wire::Capability<T>(type, value, version));
}

// Matches on type alone. For example, if the report holds IPv6 = true, the default IPv6 entry
// (false) is found and updated to true. A reported type the list lacks is created from its record
// and appended.
template <class T>
void Merge(ChildList<Capability>& list, AbstractObject& device, const std::vector<Wire::Capability<T>>& reported) {
    for (const Wire::Capability<T>& record : reported) {
        Capability* found = nullptr;
        for (Capability* capability : list.Items()) {
            if (capability->TypeGet() == record.getType()) {
                found = capability;
                // Stops at the first match, so only the first capability of a type is updated when
                // a type appears twice.
                break;
            }
        }
        if (found == nullptr) found = list.Create(&device, record);
        // Also runs on a capability just created from the same record.
        found->Update(record);
    }
}

}  // namespace

// Holds the device's local state and the scenario machinery. The Roamlet owns it through fImpl
// until Finalize or destruction.
class Roamlet::Impl {
public:
    Impl(Roamlet& device, Gatherwell& gatherwell, std::string identifier)
        : gatherwell(gatherwell), identifier(std::move(identifier)), device(device) {
        // The device information is made and initialized before the capabilities. If either
        // throws, the Roamlet constructor's catch sends the destroy command.
        deviceInfo = ChildObject<DeviceInfo>(new DeviceInfo(device));
        deviceInfo->Initialize();
        initializeCapabilities();
    }

    // The defaults, then what the server reports (when the list is empty).
    void initializeCapabilities() {
        // After the first fill the list is never empty. Later calls from CapabilityListGet and
        // CapabilityGetByName therefore neither add the defaults again nor ask the server.
        if (!capabilities.Empty()) return;
        using T = Wire::CapabilityType;
        // The defaults keep this order in the list. Reported values replace them in place and do
        // not move them.
        Add(capabilities, device, T::IPv4, true, "1.0.0");
        Add(capabilities, device, T::IPv6, false, "1.1.0");
        Add(capabilities, device, T::VlanStacking, 0LL, "1.0.0");
        Add(capabilities, device, T::TxLatency, false, "1.1.0");
        Add(capabilities, device, T::RxLatencyBasic, false, "1.1.0");
        Add(capabilities, device, T::RxLatencyDistribution, false, "1.1.0");
        Add(capabilities, device, T::RxLatencyDistributionOverTime, false, "2.20.0");
        Add(capabilities, device, T::TxOutOfSequence, false, "2.14.0");
        Add(capabilities, device, T::RxOutOfSequenceBasic, false, "2.14.0");
        Add(capabilities, device, T::ScenarioStop, false, "2.18.0");
        Add(capabilities, device, T::ScenarioLiveResultUpdates, false, "2.21.0");
        Add(capabilities, device, T::HttpRequestDuration, true, "2.0.0");
        Add(capabilities, device, T::HttpRequestSize, false, "2.22.0");
        Add(capabilities, device, T::HttpRequestUri, false, "2.0.0");
        Add(capabilities, device, T::TcpL4S, false, "2.22.0");
        // Runs after the defaults, so reported values overwrite them.
        refreshCapabilities();
    }

    // Updates the capability of each reported type in place (the first one of
    // the type) and appends the types the list lacks; the list is unchanged
    // when the read fails.
    void refreshCapabilities() {
        // On a server without the capability command, only the defaults remain and no request is
        // sent.
        if (!device.HasCommand<Command::CapabilitiesGet>()) return;
        const Wire::CapabilityList reported = device.Send<Command::CapabilitiesGet>();
        Merge(capabilities, device, reported.booleans);
        Merge(capabilities, device, reported.integers);
        Merge(capabilities, device, reported.texts);
    }

    // The non-blocking half of a step: sends unless a reply is pending.
    template <class Cmd>
    void send(Future<typename Cmd::result_type>& slot) {
        // A valid future means a reply is still pending. For example, two PrepareAsync calls in a
        // row send only one Prepare.
        if (slot.valid()) return;
        slot = device.SendAsync<Cmd>();
    }

    // Checks for the command on every call, even while a stop is pending, so StopAsync raises on
    // such a server either way.
    void stopAsync() {
        if (!device.HasCommand<Command::Stop>()) {
            throw UnsupportedFeature("This Gatherwell does not support stopping the Roamlet.");
        }
        send<Command::Stop>(stop);
    }

    // The blocking half, once the request is pending: reads both heartbeat
    // intervals (sent together, awaited within 10 s of the call's start),
    // then waits for the reply up to the deadline they give. Past a deadline
    // API::ResponseTimeout is raised and the reply stays pending. A reply
    // taken empties the slot, whatever it holds.
    template <class T>
    T await(Future<T>& slot, const char* operation, std::chrono::steady_clock::time_point called) {
        // Both interval requests go out before any wait, so their round trips overlap.
        Future<long long> heartbeat = device.SendAsync<Command::GetHeartbeatInterval>();
        // Without the scenario interval command, s stays 0 and only the heartbeat interval shapes
        // the deadline.
        const bool hasScenarioHeartbeat = device.HasCommand<Command::GetScenarioHeartbeatInterval>();
        Future<long long> scenarioHeartbeat;
        if (hasScenarioHeartbeat) scenarioHeartbeat = device.SendAsync<Command::GetScenarioHeartbeatInterval>();

        // Counted from the caller's start time, so time spent sending the step eats into it. For
        // example, a 2 s send leaves 8 s for the reads.
        const auto readsEnd = called + kIntervalReadDeadline;
        // On a timeout the interval futures are dropped with these locals and the slot is left
        // alone. The next blocking call of the same step therefore sends nothing new and waits on
        // the same request.
        if (!WaitFor(heartbeat, Until(readsEnd))) throw ResponseTimeout(operation);
        const std::int64_t h = heartbeat.get();
        std::int64_t s = 0;
        if (hasScenarioHeartbeat) {
            if (!WaitFor(scenarioHeartbeat, Until(readsEnd))) throw ResponseTimeout(operation);
            s = scenarioHeartbeat.get();
        }

        // This wait starts after the reads and is not counted from the call's start. For example,
        // a 30 s heartbeat with no scenario interval gives 60 s.
        if (!WaitFor(slot, Detail::ScenarioReplyDeadline(h, s))) throw ResponseTimeout(operation);
        // The slot is emptied before get, so a reply that carries an error still frees the slot,
        // and the next call sends a fresh request.
        Future<T> reply = std::move(slot);
        slot = Future<T>();
        return reply.get();
    }

    Gatherwell& gatherwell;
    const std::string identifier;
    // The endpoint traffic objects, one list per family (LS_ROAMLET_CHILD_LISTS).
#define LS_ROAMLET_CHILD_LIST_MEMBER(Class, Add, Get, Remove) ChildList<Class> Get##List;
    // Each row expands to a member ChildList<Class> named after its Get operation plus "List", for
    // example ProtocolHttpClientGetList. The rows are declared in order and so are destroyed in
    // reverse order.
    LS_ROAMLET_CHILD_LISTS(LS_ROAMLET_CHILD_LIST_MEMBER)
#undef LS_ROAMLET_CHILD_LIST_MEMBER
    ChildList<Capability> capabilities;
    // Owned here; DeviceInfoGet hands out its raw pointer.
    ChildObject<DeviceInfo> deviceInfo;
    // The owning Roamlet, through which every command of Impl is sent.
    Roamlet& device;
    // Released first: pending replies are dropped unread.
    Future<void> prepare;
    // Holds the start time that Start returns.
    Future<long long> start;
    Future<void> stop;
    Future<void> result;
};

Roamlet::Roamlet(Gatherwell& gatherwell, const std::string& identifier)
    : AbstractObject(gatherwell, "Roamlet"),
      ClientObject<Roamlet>(gatherwell.getClient(), CreateDevice(gatherwell, identifier)),
      fGatherwell(gatherwell) {
    try {
        fImpl.reset(new Impl(*this, gatherwell, identifier));
    } catch (...) {
        // Covers the whole Impl construction, including the capability read.
        SendNoWait<Command::Destroy>();  // the server holds the device for us already
        throw;
    }
}

Roamlet::Roamlet(Gatherwell& gatherwell, const RemoteId& id)
    : AbstractObject(gatherwell, "Roamlet"),
      ClientObject<Roamlet>(gatherwell.getClient(), id),
      fGatherwell(gatherwell) {
    try {
        // DeviceIdGet is sent inside the try, so a failure there also releases the listed device.
        fImpl.reset(new Impl(*this, gatherwell, Send<Command::DeviceIdGet>()));
    } catch (...) {
        SendNoWait<Command::Destroy>();  // the id was handed to this client by "GWDaemon.GetDevices"
        throw;
    }
}

// Impl is complete in this file, so the defaulted destructor can destroy it through the
// unique_ptr.
Roamlet::~Roamlet() = default;

// Each attribute is a getter that runs on every read, so each read costs a round trip.
bool Roamlet::Initialize() {
    RegisterAttribute("AppVersion", &Roamlet::AppVersionGet);
    RegisterAttribute("DeviceID", &Roamlet::DeviceIdentifierGet);
    RegisterAttribute("HeatbeatCount", &Roamlet::HeartbeatCountGet);
    RegisterAttribute("HeartBeatInterval", &Roamlet::HeartbeatIntervalGet);
    RegisterAttribute("ScenarioHeartBeatInterval", &Roamlet::ScenarioHeartbeatIntervalGet);
    RegisterAttribute("ScenarioDuration", &Roamlet::ScenarioDurationGet);
    RegisterAttribute("HeartbeatMaxFailCount", &Roamlet::HeartbeatMaxFailcountGet);
    RegisterAttribute("HeartbeatTimestampLast", &Roamlet::HeartbeatTimestampLastGet);
    // The lock state is written as "1" or "0".
    RegisterAttribute("Locked", [this] { return std::string(LockGet() ? "1" : "0"); });
    RegisterAttribute("LockOwner", &Roamlet::LockOwnerGet);
    // Uses the DeviceStatus stream operator for the text.
    RegisterAttribute("State", [this] {
        std::ostringstream text;
        text << StatusGet();
        return text.str();
    });
    return AbstractObject::Initialize();
}

bool Roamlet::Finalize() {
    // Releasing Impl first drops the pending replies, the device information, the capabilities and
    // the children before the destroy command. Afterwards the child Get returns an empty list and
    // Remove does nothing.
    fImpl.reset();
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

// Only the capabilities are read again; the device information is left as it is.
void Roamlet::RefreshImpl() { fImpl->refreshCapabilities(); }

// Answered from Impl without a round trip.
std::string Roamlet::DeviceIdentifierGet() const { return fImpl->identifier; }
Gatherwell* Roamlet::GatherwellGet() { return &fGatherwell; }
const Gatherwell* Roamlet::GatherwellGet() const { return &fGatherwell; }
DeviceInfo* Roamlet::DeviceInfoGet() const { return fImpl->deviceInfo.Get(); }

void Roamlet::Lock(bool lock) const { Send<Command::Lock>(lock); }
bool Roamlet::LockTry(bool lock, bool expected_state) const { return Send<Command::TryLock>(lock, expected_state); }
bool Roamlet::LockGet() const { return Send<Command::LockGet>(); }
bool Roamlet::LockIsOwner() const { return Send<Command::LockIsOwner>(); }
std::string Roamlet::LockOwnerGet() const { return Send<Command::LockOwnerGet>(); }

long long Roamlet::HeartbeatIntervalGet() const { return Send<Command::GetHeartbeatInterval>(); }
void Roamlet::HeartbeatIntervalSet(long long interval) { Send<Command::SetHeartbeatInterval>(interval); }
long long Roamlet::HeartbeatMaxFailcountGet() const { return Send<Command::GetHeartbeatMaxFailCount>(); }
void Roamlet::HeartbeatMaxFailcountSet(long long max_attempts) {
    Send<Command::SetHeartbeatMaxFailCount>(max_attempts);
}
long long Roamlet::HeartbeatCountGet() const { return Send<Command::GetHeartbeatCount>(); }
long long Roamlet::HeartbeatTimestampLastGet() const { return Send<Command::GetHeartbeatLastTimestamp>(); }
long long Roamlet::ScenarioDurationGet() const { return Send<Command::ScenarioDurationGet>(); }
void Roamlet::ScenarioDurationSet(long long duration) const { Send<Command::ScenarioDurationSet>(duration); }

long long Roamlet::ScenarioHeartbeatIntervalGet() const {
    // Returns 0 without a request when the server lacks the command.
    if (!HasCommand<Command::GetScenarioHeartbeatInterval>()) return 0;
    return Send<Command::GetScenarioHeartbeatInterval>();
}

void Roamlet::ScenarioHeartbeatIntervalSet(long long interval) {
    // Raises before sending, so nothing reaches the server.
    if (!HasCommand<Command::SetScenarioHeartbeatInterval>()) throw UnsupportedFeature();
    Send<Command::SetScenarioHeartbeatInterval>(interval);
}

std::string Roamlet::LogGet() const { return Send<Command::LogGet>(); }
void Roamlet::LogClear() const { Send<Command::LogClear>(); }
LogLevel Roamlet::LogLevelGet() const { return kLogLevelWire.FromWire(Send<Command::LogLevelGet>()); }
void Roamlet::LogLevelSet(LogLevel level) const { Send<Command::LogLevelSet>(kLogLevelWire.ToWire(level)); }
DeviceStatus Roamlet::StatusGet() const { return kStatusWire.FromWire(Send<Command::StateGet>()); }
std::string Roamlet::AppVersionGet() const { return Send<Command::AppVersionGet>(); }

std::vector<Capability*> Roamlet::CapabilityListGet() const {
    // Fills the list only while it is empty.
    fImpl->initializeCapabilities();
    return fImpl->capabilities.Items();
}

Capability* Roamlet::CapabilityGetByName(const std::string& name) const {
    fImpl->initializeCapabilities();
    return Detail::CapabilityByName(fImpl->capabilities.Items(), name);
}

// An unknown name raises UnsupportedConfig inside CapabilityGetByName, which is turned into false
// here. Other exceptions propagate.
bool Roamlet::CapabilityIsSupported(const std::string& name) const {
    try {
        return Detail::CapabilitySupported(*CapabilityGetByName(name));
    } catch (const PrivateExceptions::UnsupportedConfig&) {
        return false;
    }
}

void Roamlet::PrepareAsync() { fImpl->send<Command::Prepare>(fImpl->prepare); }

// The time is taken before sending, so the send counts toward the 10 s budget for the interval
// reads.
void Roamlet::Prepare() {
    const auto called = std::chrono::steady_clock::now();
    fImpl->send<Command::Prepare>(fImpl->prepare);
    fImpl->await(fImpl->prepare, "Roamlet::Prepare", called);
}

void Roamlet::StartAsync() { fImpl->send<Command::Start>(fImpl->start); }

long long Roamlet::Start() {
    const auto called = std::chrono::steady_clock::now();
    fImpl->send<Command::Start>(fImpl->start);
    // Returns the long long from the start reply.
    return fImpl->await(fImpl->start, "Roamlet::Start", called);
}

void Roamlet::StopAsync() { fImpl->stopAsync(); }

void Roamlet::Stop() {
    const auto called = std::chrono::steady_clock::now();
    // Calls stopAsync only when no stop is pending. While one is pending, the support check is
    // skipped and the pending stop is awaited.
    if (!fImpl->stop.valid()) fImpl->stopAsync();
    fImpl->await(fImpl->stop, "Roamlet::Stop", called);
}

void Roamlet::ResultAsyncGet() { fImpl->send<Command::GetResult>(fImpl->result); }

void Roamlet::ResultGet() {
    const auto called = std::chrono::steady_clock::now();
    fImpl->send<Command::GetResult>(fImpl->result);
    // The reply carries no value; the wait only confirms that the fetch finished.
    fImpl->await(fImpl->result, "Roamlet::ResultGet", called);
}

// A plain blocking Send, outside the scenario slots and without a deadline.
void Roamlet::ResultClear() { Send<Command::ClearResult>(); }

// The traffic objects' Add, Get and Remove, one list per row of LS_ROAMLET_CHILD_LISTS.
#define LS_ROAMLET_DEFINE_CHILD_LIST(Class, AddOp, GetOp, RemoveOp)                                                   \
    Class* Roamlet::AddOp() { return fImpl->GetOp##List.Create(*this); }                                              \
    std::vector<Class*> Roamlet::GetOp() const { return fImpl ? fImpl->GetOp##List.Items() : std::vector<Class*>(); } \
    void Roamlet::RemoveOp(Class& child) {                                                                            \
        if (fImpl) fImpl->GetOp##List.Remove(&child);                                                                 \
    }
// Defines Add, Get and Remove for each row. Get and Remove check fImpl, so they still work after
// Finalize.
LS_ROAMLET_CHILD_LISTS(LS_ROAMLET_DEFINE_CHILD_LIST)
#undef LS_ROAMLET_DEFINE_CHILD_LIST

}  // namespace API
