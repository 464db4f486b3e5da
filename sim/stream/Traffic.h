#pragma once
// The traffic of one simulated test server: the runs of its streams on the
// shared segment (sim/core/Segment.h), what each stream and frame sent and
// what each port received, all computed from the sim clock.
//
// A run starts with the configuration of that moment, as the stream and
// frame areas hand it out (provideStreams, provideFrames; the stream area
// starts and stops the runs): the stream's wait,
// gap, count and timing, and its frames in creation order, each at its size
// sequence. Starting clears the counters of the stream and its frames; a
// stream that starts again ends its previous run. A stream without frames
// sends nothing. Stopping a stream (its port, or destroying either) ends
// the run: no frame leaves at that time or later.
//
// Counting never looks past the clock: a window [t0, t1) is cut at now, and
// at the owner's last clear (TransmitCounts.h) or, for a port, at its
// creation or its last counter reset. Every count is closed-form.
//
// A copy shares the state. Used on the server loop only (handlers run there;
// tests go through SimServer::onLoop). The traffic of another server may
// share the segment (Traffic(sim, segmentOf)): the stations of a meeting
// server's devices then send to and receive from the test server's ports.
// Each server's traffic stays on its own loop; the segment, its port ids and
// the link delay are the shared part, and locked.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/Segment.h"
#include "sim/core/SimClock.h"
#include "sim/stream/TransmitCounts.h"

namespace loadspring {
namespace sim {

class SimServer;

// Adds the frames of `c` to `total` (packets, bytes, first and last time, sizes).
void AddTo(TxCount& total, const Content& c);

class Traffic : public TransmitCounts {
public:
    // A stream's settings: its port and its timing (start and frames unset).
    struct StreamSettings {
        RemoteId port;
        TxSchedule timing;
    };
    struct FrameSettings {
        RemoteId id;
        TxFrame frame;
    };
    using SettingsOf = std::function<StreamSettings(const RemoteId& stream)>;
    using FramesOf = std::function<std::vector<FrameSettings>(const RemoteId& stream)>;
    // The station of the segment an owner is; none for an unknown owner.
    using StationOf = std::function<std::optional<Segment::PortId>(const RemoteId& owner)>;

    // What a port received in a window, split by destination.
    struct Received {
        TxCount unicast;
        TxCount broadcast;
    };

    explicit Traffic(SimClock& clock);
    // On the server's clock, with its test controls on the server's control
    // endpoint: link-delay NANOSECONDS, drop STREAM K, swap STREAM K.
    explicit Traffic(SimServer& sim);
    // The same on the segment of `segmentOf` (another server's traffic): the
    // runs and ports of both meet there, and they share one link delay.
    Traffic(SimServer& sim, const Traffic& segmentOf);

    // ---- configuration sources (the stream and the frame area) --------------------------------------
    // A stream's settings.
    void provideStreams(SettingsOf settingsOf);
    // A stream's frames in creation order.
    void provideFrames(FramesOf framesOf);
    // The owners of the streams and receive objects are stations of the
    // segment that another area keeps (addStation), known by `stationOf`, in
    // place of this traffic's ports: their streams send as the station, and
    // what the station received is what contents() and frames() answer.
    void provideStations(StationOf stationOf);
    // A new station of the segment, receiving from `from` on (sim clock).
    Segment::PortId addStation(std::int64_t from);

    // ---- ports --------------------------------------------------------------------------------------
    // A port receives from now on; counts from now on after a reset; a
    // removed port receives nothing more and its streams stop.
    void addPort(const RemoteId& port);
    void resetPort(const RemoteId& port);
    void removePort(const RemoteId& port);

    // ---- runs and clears ------------------------------------------------------------------------------
    // Raises std::invalid_argument for a configuration the segment cannot
    // run. The run starts at `at` (now when none; a later time: it waits
    // until then), its counters count from now.
    void startStream(const RemoteId& stream, std::optional<std::int64_t> at = std::nullopt);
    void stopStream(const RemoteId& stream);
    // A destroyed stream: its run stops and its counts are forgotten.
    void removeStream(const RemoteId& stream);
    void clearStream(const RemoteId& stream);
    void clearFrame(const RemoteId& frame);
    // ---- receive path ---------------------------------------------------------------------------------
    // The stream's frame number k (from 0, its frames in turn) of every run,
    // the current one included, is lost on the way (drop) or arrives after
    // the same frame's next send (swap; see Segment::drop, Segment::swap).
    void dropFrame(const RemoteId& stream, std::int64_t k);
    void swapFrames(const RemoteId& stream, std::int64_t k);
    // How long a frame takes from its sender to a receiver, in nanoseconds
    // (0 at first): what a time tag's reader measures as latency.
    void setLinkDelay(std::int64_t delay);
    std::int64_t linkDelay() const;

    // Whether the stream's run is started and not finished now.
    bool transmitting(const RemoteId& stream) const;

    // ---- counts ---------------------------------------------------------------------------------------
    TxCount stream(const RemoteId& stream, std::int64_t t0, std::int64_t t1) const override;
    TxCount frame(const RemoteId& frame, std::int64_t t0, std::int64_t t1) const override;
    Received received(const RemoteId& port, std::int64_t t0, std::int64_t t1) const;
    // What a port received in [t0, t1), per distinct content, cut at now but
    // not at the port's counter reset: its receive objects count from their
    // own clear on. An unknown port received nothing.
    std::vector<Content> contents(const RemoteId& port, std::int64_t t0, std::int64_t t1) const;
    // What the streams of a port sent in [t0, t1), per distinct content, cut at now.
    std::vector<Content> sent(const RemoteId& port, std::int64_t t0, std::int64_t t1) const;
    // The first frames (at most `limit`) the port received in [t0, t1), one
    // by one in send order, cut at now (Segment::materialize): for captures,
    // which hold frames only up to their buffer. An unknown port received nothing.
    std::vector<SentFrame> frames(const RemoteId& port, std::int64_t t0, std::int64_t t1, std::size_t limit) const;
    // The same for the frames the port's streams sent, for packet dumps.
    std::vector<SentFrame> sentFrames(const RemoteId& port, std::int64_t t0, std::int64_t t1, std::size_t limit) const;

    // The counts as a shared object of their own, for an area that keeps them.
    std::shared_ptr<const TransmitCounts> counts() const { return std::make_shared<Traffic>(*this); }

    struct State;
    struct Medium;

private:
    Traffic(SimServer& sim, std::shared_ptr<Medium> medium);

    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
