/*
 * Keeps the simulated server's streams in a shared State that holds the stream store, the owner
 * hooks and the Traffic that sends frames. Command handlers check their arguments and then edit a
 * stream record; Start and Stop go through State::run into the traffic, and the traffic pulls each
 * stream's timing back through the provider installed here. Owners are reached only through
 * StreamOwners, so the same area can hang streams on ports or on another owner; the port
 * constructor also joins schedule groups. Counter clears and run starts are passed on to the clear
 * listeners, and the test-control methods read and edit on the server loop.
 */
#include "sim/stream/StreamArea.h"

#include <arpa/inet.h>

#include <stdexcept>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "sim/core/Listeners.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "types/ServerErrors.h"
#include "types/StreamCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = StreamArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::Stream;

// Adapts a PortArea to the owner hooks; a port run carries no start time, so the listener always
// gets nullopt for it.
StreamOwners StreamOwners::Ports(PortArea ports) {
    StreamOwners owners;
    owners.require = [ports](const RemoteId& port) { ports.require(port); };
    owners.cascadeTo = [ports](std::weak_ptr<StoreBase> store) mutable { ports.cascadeTo(std::move(store)); };
    owners.onRun = [ports](RunListener listener) mutable {
        ports.onRun([listener = std::move(listener)](const RemoteId& port, bool start) {
            listener(port, start, std::nullopt);
        });
    };
    owners.mdlOf = [ports](const RemoteId& port) { return ports.find(port)->mdl; };
    return owners;
}

struct StreamArea::State {
    State(SimServer& sim, StreamOwners owners, Traffic traffic)
        : sim(sim), owners(std::move(owners)), traffic(std::move(traffic)) {}

    SimServer& sim;
    StreamOwners owners;
    Traffic traffic;

    ObjectStore<StreamArea::Stream> streams{"stream"};

    // Starts or stops the stream's run; a configuration the traffic cannot
    // run is refused with InvalidConfig and changes nothing.
    void run(const RemoteId& id, bool start, std::optional<std::int64_t> at = std::nullopt) {
        // Unknown ids fail here before the traffic is touched. If startStream throws
        // invalid_argument, the error becomes InvalidConfig, the running flag is left as it was
        // and no listener is told.
        Stream& stream = streams.require(id);
        if (start) {
            try {
                traffic.startStream(id, at);
            } catch (const std::invalid_argument& e) {
                throw Errors::InvalidConfig(e.what());
            }
            // A started run tells the clear listeners, but unlike Stream.ClearCounters it neither
            // counts in counterClears nor calls clearStream.
            clearedCounters(id);
        } else {
            traffic.stopStream(id);
        }
        // Set only after the traffic call has returned; a stop sets false even for a stream that
        // was not running.
        stream.running = start;
    }
    // The streams of a port, in creation order.
    std::vector<RemoteId> streamsOf(const RemoteId& port) const {
        std::vector<RemoteId> ids;
        streams.forEach([&](const RemoteId& id, const Stream& s) {
            if (s.port == port) ids.push_back(id);
        });
        return ids;
    }
    Traffic::StreamSettings settingsOf(const RemoteId& id) const {
        const Stream& s = streams.require(id);
        Traffic::StreamSettings settings;
        settings.port = s.port;
        TxSchedule& timing = settings.timing;
        timing.wait = s.initialTimeToWait;
        // Burst fields are copied only for multiple-burst timing; the normal-distribution variance
        // is not part of the settings.
        timing.gap = s.interFrameGap;  // also the mean of a normal distribution
        timing.count = s.numberOfFrames;
        if (s.timing == Stream::Timing::MultipleBurst) {
            timing.burstSize = s.burstSize;
            timing.interBurstGap = s.interBurstGap;
        }
        return settings;
    }
    // Told the id on "Stream.ClearCounters" and when a run starts.
    Listeners<RemoteId> clearListeners;
    void clearedCounters(const RemoteId& id) { clearListeners.tell(id); }
};

namespace {

using State = StreamArea::State;
using Call = SimServer::Call;
using Setting = std::int64_t StreamArea::Stream::*;

// A UDP port as the endpoint device takes it.
std::int32_t CheckedPort(std::int32_t port) {
    // Refuses 0 and anything above 65535; the message is the refused number.
    if (port < 1 || port > 65535) throw Errors::InvalidConfig(std::to_string(port));
    return port;
}

// A dotted IPv4 or an IPv6 address.
bool IsIpAddress(const std::string& text) {
    // Sized for in6_addr, which is also large enough for an IPv4 result; inet_pton returns 1 only
    // on a successful parse.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// A setter of one field; values for which `refused(value)` holds get InvalidConfig.
template <class Cmd>
void HandleSetting(SimServer& sim, const std::shared_ptr<State>& state, Setting field, bool (*refused)(long long)) {
    sim.handle<Cmd>([state, field, refused](Call&, const RemoteId& id, long long value) {
        // The stream is looked up first, so an unknown stream is reported ahead of a bad value.
        StreamArea::Stream& stream = state->streams.require(id);
        if (refused(value)) throw Errors::InvalidConfig(std::to_string(value));
        stream.*field = value;
    });
}

// The area's test controls on the control endpoint: stream-status ID STATUS ERROR SOURCE, stream ID
void InstallControls(SimServer& sim, StreamArea area) {
    // Takes a stream id, then exactly three integers in the order transmit status, error status,
    // error source; words.end refuses anything left over, and success answers with empty text.
    sim.addControlVerb("stream-status", [area](control::Words& words) mutable {
        namespace Wire = Morvanta::Communication::Stream;
        const RemoteId stream = control::IdOf(words.next("stream id"));
        std::map<Wire::RuntimeStatusId, int> codes;
        for (const Wire::RuntimeStatusId id :
             {Wire::RuntimeStatusId::TransmitStatus, Wire::RuntimeStatusId::TransmitErrorStatus,
              Wire::RuntimeStatusId::TransmitErrorSource}) {
            codes[id] = static_cast<int>(control::Integer(words.next("status code"), "a status code"));
        }
        words.end();
        // The codes are merged into the stream's stored status and later reported by
        // Stream.GetRuntimeStatus.
        if (!area.setRuntimeStatus(stream, codes)) throw std::invalid_argument("no such stream");
        return std::string();
    });
    sim.addControlVerb("stream", [area](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("stream id"));
        words.end();
        const std::optional<StreamArea::Stream> found = area.find(id);
        if (!found) throw std::invalid_argument("no such stream");
        const StreamArea::Stream& s = *found;
        using Timing = StreamArea::Stream::Timing;
        // Any timing other than the two named ones is reported as regular.
        const char* timing = s.timing == Timing::MultipleBurst        ? "multiple-burst"
                             : s.timing == Timing::NormalDistribution ? "normal-distribution"
                                                                      : "regular";
        return control::JsonObject()
            .add("port", control::Json(s.port.toString()))
            .add("numberOfFrames", static_cast<long long>(s.numberOfFrames))
            .add("interFrameGap", static_cast<long long>(s.interFrameGap))
            .add("initialTimeToWait", static_cast<long long>(s.initialTimeToWait))
            .add("timing", control::Json(timing))
            .add("interBurstGap", static_cast<long long>(s.interBurstGap))
            .add("burstSize", static_cast<long long>(s.burstSize))
            .add("variance", static_cast<long long>(s.variance))
            .add("running", s.running)
            .add("transmitting", area.transmitting(id))
            .add("counterClears", static_cast<long long>(s.counterClears))
            .text();
    });
}

}  // namespace

StreamArea::StreamArea(SimServer& sim, PortArea ports, ScheduleArea& schedules, Traffic traffic)
    : StreamArea(sim, StreamOwners::Ports(std::move(ports)), std::move(traffic)) {
    const std::shared_ptr<State> state = fState;
    // Only existing streams may join a schedule group.
    schedules.AdmitGroupMembers([state](const RemoteId& id) { return state->streams.contains(id); });
    // Held weakly so that the callback stored in the schedule area does not keep this State alive.
    const std::weak_ptr<State> weak = state;
    schedules.OnGroupRun([weak](const std::vector<RemoteId>& ids, ScheduleArea::RunState to) {
        const std::shared_ptr<State> alive = weak.lock();
        // Only Started and Stopped act; every other run state is ignored.
        if (!alive || (to != ScheduleArea::RunState::Started && to != ScheduleArea::RunState::Stopped)) return;
        for (const RemoteId& id : ids) {
            // Members destroyed since joining are skipped; an InvalidConfig from one stream leaves
            // the streams before it in the list already started.
            if (alive->streams.contains(id)) alive->run(id, to == ScheduleArea::RunState::Started);
        }
    });
}

StreamArea::StreamArea(SimServer& sim, StreamOwners owners, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(owners), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    const auto stream = [state](const RemoteId& id) -> Stream& { return state->streams.require(id); };

    // Destroying a stream also removes it from the traffic.
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::streams, [state](const RemoteId& owner) { state->owners.require(owner); },
        [](const RemoteId& id, const RemoteId& port) {
            Stream added;
            added.id = id;
            added.port = port;
            return added;
        },
        [state](const RemoteId& id) { state->traffic.removeStream(id); });
    sim.handle<Commands::Start>([state](Call&, const RemoteId& id) { state->run(id, true); });
    sim.handle<Commands::Stop>([state](Call&, const RemoteId& id) { state->run(id, false); });
    // The reply is stamped with the server clock, reports activity from the traffic and no error,
    // and then writes the codes stored through the stream-status control into result.status last.
    sim.handleBatched<Commands::GetRuntimeStatus>([state, stream](Call& call, const RemoteId& id) {
        const Stream& s = stream(id);
        Commands::RuntimeStatusResult result(call.sim.clock().now(), {});
        result.setActive(state->traffic.transmitting(id));
        result.setError(Commands::TransmitErrorStatus::None, Commands::TransmitErrorSource::None);
        for (const auto& code : s.runtimeStatus) result.status[code.first] = code.second;
        return result;
    });
    // Counts the clear, resets the traffic's counters for the stream and then tells the listeners,
    // such as the frame areas that keep counters.
    sim.handle<Commands::ClearCounters>([state, stream](Call&, const RemoteId& id) {
        ++stream(id).counterClears;
        state->traffic.clearStream(id);
        state->clearedCounters(id);
    });

    sim.handle<Commands::SetNumberOfFrames>([state, stream](Call&, const RemoteId& id, long long count) {
        Stream& s = stream(id);
        // The lower bound comes from the owner hooks, so each kind of owner can set its own least
        // count.
        if (count < state->owners.leastNumberOfFrames) throw Errors::InvalidConfig(std::to_string(count));
        s.numberOfFrames = count;
    });
    // The gap must be positive, while a wait of 0 is allowed.
    HandleSetting<Commands::SetInterFrameGap>(sim, state, &Stream::interFrameGap, [](long long v) { return v <= 0; });
    HandleSetting<Commands::SetInitialTimeToWait>(sim, state, &Stream::initialTimeToWait,
                                                  [](long long v) { return v < 0; });

    // Choosing a modifier switches the timing; whichever of burst or normal distribution was set
    // last wins, and the other's values stay stored but unused. A burst gap of 0 is allowed, a
    // burst size must be at least 1.
    sim.handle<Commands::SetMultipleBurstModifier>(
        [stream](Call&, const RemoteId& id, long long interBurstGap, long long burstSize) {
            Stream& s = stream(id);
            if (interBurstGap < 0) throw Errors::InvalidConfig(std::to_string(interBurstGap));
            if (burstSize < 1) throw Errors::InvalidConfig(std::to_string(burstSize));
            s.timing = Stream::Timing::MultipleBurst;
            s.interBurstGap = interBurstGap;
            s.burstSize = burstSize;
        });
    sim.handle<Commands::SetNormalDistributionModifier>([stream](Call&, const RemoteId& id, long long variance) {
        Stream& s = stream(id);
        if (variance < 0) throw Errors::InvalidConfig(std::to_string(variance));
        s.timing = Stream::Timing::NormalDistribution;
        s.variance = variance;
    });

    sim.handle<Commands::SetLocalPort>(
        [stream](Call&, const RemoteId& id, std::int32_t port) { stream(id).localPort = CheckedPort(port); });
    sim.handle<Commands::GetLocalPort>([stream](Call&, const RemoteId& id) { return stream(id).localPort; });
    sim.handle<Commands::SetRemotePort>(
        [stream](Call&, const RemoteId& id, std::int32_t port) { stream(id).remotePort = CheckedPort(port); });
    sim.handle<Commands::GetRemotePort>([stream](Call&, const RemoteId& id) { return stream(id).remotePort; });
    sim.handle<Commands::SetRemoteAddress>([stream](Call&, const RemoteId& id, const std::string& address) {
        Stream& s = stream(id);
        if (!IsIpAddress(address)) throw Errors::InvalidConfig(address);
        // The address is kept exactly as given; only its form is checked.
        s.remoteAddress = address;
    });
    sim.handle<Commands::GetRemoteAddress>([stream](Call&, const RemoteId& id) { return stream(id).remoteAddress; });
    sim.handle<Commands::SetTypeOfService>([stream](Call&, const RemoteId& id, std::int32_t tos) {
        Stream& s = stream(id);
        // Refuses anything outside 0 to 255.
        if (tos < 0 || tos > 255) throw Errors::InvalidConfig(std::to_string(tos));
        s.typeOfService = tos;
    });

    // Owners without a cascade hook do not remove their streams when the owner goes.
    if (state->owners.cascadeTo) state->owners.cascadeTo(Held(state, &State::streams));
    sim.clearOnReset(state, &State::streams);

    // Held weakly: the traffic and the other areas' listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->traffic.provideStreams([weak](const RemoteId& id) {
        const std::shared_ptr<State> alive = weak.lock();
        // Once the area is gone, the traffic gets InvalidConfig; for an unknown id, settingsOf
        // refuses it through the store lookup.
        if (!alive) throw Errors::InvalidConfig("Unknown stream: " + id.toString());
        return alive->settingsOf(id);
    });
    if (state->owners.onRun) {
        state->owners.onRun([weak](const RemoteId& owner, bool start, std::optional<std::int64_t> at) {
            if (const std::shared_ptr<State> alive = weak.lock()) {
                // One owner run starts or stops each of its streams in creation order and passes
                // on the start time.
                for (const RemoteId& id : alive->streamsOf(owner)) alive->run(id, start, at);
            }
        });
    }
    // Installed with a copy of this area, which shares the same State.
    InstallControls(sim, *this);
}

void StreamArea::require(const RemoteId& id) const { fState->streams.require(id); }

void StreamArea::onClearCounters(std::function<void(const RemoteId& stream)> listener) {
    // The listener is moved inside the loop call, which uses it while this call is still running.
    fState->sim.onLoop([&] { fState->clearListeners.add(std::move(listener)); });
}

void StreamArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->streams.cascadeTo(std::move(store)); }

// Unknown streams fail in require; known ones ask the owner hook for the MDL of the stream's port.
int StreamArea::mdlOf(const RemoteId& id) const { return fState->owners.mdlOf(fState->streams.require(id).port); }

bool StreamArea::oneFrameOnly() const { return fState->owners.oneFramePerStream; }

// Returns false and leaves everything unchanged for an unknown stream; the edit runs on the server
// loop.
bool StreamArea::change(const RemoteId& id, const std::function<void(Stream&)>& edit) {
    return fState->sim.onLoop([&] {
        Stream* found = fState->streams.find(id);
        if (found == nullptr) return false;
        edit(*found);
        return true;
    });
}

std::vector<StreamArea::Stream> StreamArea::streams() const {
    return fState->sim.onLoop([&] { return fState->streams.values(); });
}

// Merges into the stored codes, so ids left out of `codes` keep their earlier values.
bool StreamArea::setRuntimeStatus(const RemoteId& id,
                                  const std::map<Morvanta::Communication::Stream::RuntimeStatusId, int>& codes) {
    return fState->sim.onLoop([&] {
        Stream* found = fState->streams.find(id);
        if (found == nullptr) return false;
        for (const auto& code : codes) found->runtimeStatus[code.first] = code.second;
        return true;
    });
}

bool StreamArea::transmitting(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->traffic.transmitting(id); });
}

std::optional<StreamArea::Stream> StreamArea::find(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->streams.copyOf(id); });
}

}  // namespace sim
}  // namespace loadspring
