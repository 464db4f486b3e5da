#pragma once
// The simulated server's transmit streams, hanging on their owners: the
// ports of the test server, or the endpoint devices of the meeting server
// (StreamOwners: one table of what the area asks of its owners).
//
//   "Stream.Create"               [owner] -> new stream id
//   "Stream.Destroy"              [stream]
//   "Stream.Start", "Stream.Stop" [stream]; recorded as running / not, and
//                                 the stream's run starts (with the settings
//                                 and frames of that moment, clearing its
//                                 counters) or stops on the traffic
//                                 (sim/stream/Traffic.h); so do "Port.Start",
//                                 "Port.Stop", "Server.StartPorts",
//                                 "Server.StopPorts" for every stream of the
//                                 ports, and "ScheduleGroup.Start", "Stop"
//                                 for the streams among their ids
//   "Stream.SetNumberOfFrames"    [stream, INT64]; below -1 (a device's stream: below 0): InvalidConfig
//   "Stream.SetInterFrameGap"     [stream, INT64 ns]; 0 or less: InvalidConfig
//   "Stream.SetInitialTimeToWait" [stream, INT64 ns]; negative: InvalidConfig
//   "Stream.SetLocalPort", "Stream.SetRemotePort" [stream, INT32]; outside 1
//                                 to 65535: InvalidConfig
//   "Stream.GetLocalPort", "Stream.GetRemotePort" [stream] -> INT32; 49152
//                                 (both) until set
//   "Stream.SetRemoteAddress"     [stream, text]; not a dotted IPv4 or an
//                                 IPv6 address: InvalidConfig
//   "Stream.GetRemoteAddress"     [stream] -> text; "127.0.0.1" until set
//   "Stream.SetTypeOfService"     [stream, INT32]; outside 0 to 255: InvalidConfig
//   "Stream.SetMultipleBurstModifier"      [stream, INT64 inter-burst gap ns,
//                                 INT64 burst size]; a negative gap or a
//                                 burst size below 1: InvalidConfig
//   "Stream.SetNormalDistributionModifier" [stream, INT64 variance];
//                                 negative: InvalidConfig
//                                 Either one is the stream's timing from then on.
//   "Stream.ClearCounters"        [stream]; counted, the traffic clears the
//                                 counters of the stream and its frames, and
//                                 the areas that keep counters are told
//                                 (onClearCounters), as when a run starts
//   "Stream.GetRuntimeStatus"     [stream] -> [clock now, status codes];
//                                 also "/Batch". Active (2) while the
//                                 stream's run transmits (started, waiting
//                                 or sending, not finished nor stopped),
//                                 else inactive (1); no error (100: 0,
//                                 101: 0). Codes set with setRuntimeStatus
//                                 take the place of these.
//
// A refused value is given as text in the error and changes nothing. A new
// stream sends 100 frames, 10 ms apart, without an initial wait. A command
// naming an unknown stream fails with InvalidConfig; a destroyed port's
// streams go with it. Schedule groups may name a port's streams (their run
// state is the schedule area's). Used on the server loop only (the test controls run
// there).

#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/server/ScheduleArea.h"
#include "sim/stream/Traffic.h"
#include "types/ResultRecords.h"

namespace loadspring {
namespace sim {

// What the stream area asks of the objects its streams hang on.
struct StreamOwners {
    using RemoteId = Morvanta::RPC::RemoteId;

    // Refuses an unknown owner (InvalidConfig).
    std::function<void(const RemoteId& owner)> require;
    // The objects of `store` go with their owner.
    std::function<void(std::weak_ptr<StoreBase> store)> cascadeTo;
    // `listener` is told when an owner starts (true) or stops (false) its
    // streams, and when a start begins sending (none: now).
    using RunListener = std::function<void(const RemoteId& owner, bool start, std::optional<std::int64_t> at)>;
    std::function<void(RunListener listener)> onRun;
    // The largest frame an owner sends, in bytes.
    std::function<int(const RemoteId& owner)> mdlOf;
    // A stream holds one frame at most: a second "Frame.Create" is refused
    // with OnlyOneFrameAllowed (endpoint devices).
    bool oneFramePerStream = false;
    // The fewest frames a stream is set to send: -1 (until stopped) for a
    // port's stream, 0 for an endpoint device's, whose scenario ends; fewer
    // are refused with InvalidConfig "<count>".
    std::int64_t leastNumberOfFrames = -1;

    // The ports of a test server.
    static StreamOwners Ports(PortArea ports);
};

class StreamArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    struct Stream {
        RemoteId id;
        RemoteId port;  // the owner: a port or an endpoint device
        std::int64_t numberOfFrames = 100;
        std::int64_t interFrameGap = 10000000;
        std::int64_t initialTimeToWait = 0;
        // The UDP and IP header values of an endpoint device's stream.
        std::int32_t localPort = 49152;
        std::int32_t remotePort = 49152;
        std::string remoteAddress = "127.0.0.1";
        std::int32_t typeOfService = 0;
        // The timing set last: none, bursts or a normal distribution.
        enum class Timing { Regular, MultipleBurst, NormalDistribution } timing = Timing::Regular;
        std::int64_t interBurstGap = 0;
        std::int64_t burstSize = 0;
        std::int64_t variance = 0;
        bool running = false;
        int counterClears = 0;
        // The run-time status codes a test set, by status id; they take the
        // place of those the traffic gives.
        std::map<Morvanta::Communication::Stream::RuntimeStatusId, int> runtimeStatus;
    };

    // Installs the handlers on `sim`; ports are looked up in `ports` (a copy
    // shares its state), `schedules` admits the streams as schedule group
    // members, and the streams run on `traffic` (a copy shares its state).
    StreamArea(SimServer& sim, PortArea ports, ScheduleArea& schedules, Traffic traffic);
    // The same over other owners (no schedule groups).
    StreamArea(SimServer& sim, StreamOwners owners, Traffic traffic);

    // ---- for other areas ------------------------------------------------------------------------
    // InvalidConfig when `id` names no live stream.
    void require(const RemoteId& id) const;
    // The objects of `store` that hang on a stream are removed with the stream (and its port).
    void cascadeTo(std::weak_ptr<StoreBase> store);
    // `listener` is called with the id on every "Stream.ClearCounters" (server loop).
    void onClearCounters(std::function<void(const RemoteId& stream)> listener);
    // The MDL of the stream's port.
    int mdlOf(const RemoteId& id) const;
    // Whether the stream's owner allows it one frame only.
    bool oneFrameOnly() const;

    // ---- test controls ----------------------------------------------------------------------------
    // The live streams, in creation order.
    std::vector<Stream> streams() const;
    std::optional<Stream> find(const RemoteId& id) const;
    // Whether the stream's run transmits now (false for an unknown stream).
    bool transmitting(const RemoteId& id) const;
    // Sets these codes of the stream's run-time status (the others stay as
    // set, or as the traffic gives them); false for an unknown stream.
    // Changes what the stream holds (what its getters answer, 0 and -1
    // included); false for an unknown stream.
    bool change(const RemoteId& id, const std::function<void(Stream&)>& edit);
    bool setRuntimeStatus(const RemoteId& id,
                          const std::map<Morvanta::Communication::Stream::RuntimeStatusId, int>& codes);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
