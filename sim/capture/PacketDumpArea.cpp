/*
 * Implements the packet dump commands. Each dump records the frames that the ports of one test
 * interface received and sent, into an in-memory pcap stream written by libpcap's dumper and
 * bounded in record bytes. Recording is lazy: current() and catchUp take the frames of both
 * directions from the cursor up to the clock's now through TakeFrames, merged in time order,
 * writing each that passes the filter until the stream is full. Start replaces the stream with an
 * empty one, and DownloadPart returns slices of its bytes. The test controls set defaults for new
 * dumps, write frames or raw bytes, and read whole streams, all on the server loop.
 */
#include "sim/capture/PacketDumpArea.h"

#include <pcap/pcap.h>
#include <stdio.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/stream/TakeFrames.h"
#include "types/PacketDumpCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PacketDumpArea::RemoteId;
namespace Commands = Morvanta::Communication::PacketDump;

namespace {

// A pcap stream in memory, written by libpcap's dumper, of at most
// `maximumBytes` bytes of records (the file header and raw bytes aside).
class PcapStream {
public:
    PcapStream(int snapshotLength, std::size_t maximumBytes) : fMaximumBytes(maximumBytes) {
        // A libpcap handle with no device, for Ethernet framing; open_memstream keeps fBuffer and
        // fSize pointing at what has been written.
        fPcap = pcap_open_dead(DLT_EN10MB, snapshotLength);
        fFile = open_memstream(&fBuffer, &fSize);
        if (fPcap == nullptr || fFile == nullptr) throw std::runtime_error("PacketDump: no pcap stream");
        fDumper = pcap_dump_fopen(fPcap, fFile);  // writes the file header; owns the FILE from now on
        if (fDumper == nullptr) throw std::runtime_error(std::string("PacketDump: ") + pcap_geterr(fPcap));
        fSnapshotLength = snapshotLength;
    }
    ~PcapStream() {
        // Closing the dumper also closes the FILE, so fclose is only for a FILE that no dumper
        // took over.
        if (fDumper != nullptr) {
            pcap_dump_close(fDumper);
        } else if (fFile != nullptr) {
            fclose(fFile);
        }
        if (fPcap != nullptr) pcap_close(fPcap);
        // The memstream buffer belongs to the caller once the FILE is closed, so it is freed last.
        std::free(fBuffer);
    }
    PcapStream(const PcapStream&) = delete;
    PcapStream& operator=(const PcapStream&) = delete;

    // Whether no further record fits.
    bool full() const { return fRecordBytes + kRecordHeader > fMaximumBytes; }

    // One record, unless it would pass the bound.
    void record(std::int64_t nanoseconds, const std::vector<std::uint8_t>& frame) {
        // Only up to the snapshot length is stored, while header.len keeps the frame's full size.
        const std::size_t captured = std::min<std::size_t>(frame.size(), fSnapshotLength);
        // A record that does not fit is skipped, but a smaller later one may still fit: with a
        // bound of 1000 and 960 written, 60 bytes are refused (1036) and 20 are kept (996).
        if (fRecordBytes + kRecordHeader + captured > fMaximumBytes) return;
        fRecordBytes += kRecordHeader + captured;
        pcap_pkthdr header{};
        // Floor division, so negative times get a non-negative fraction: -1 ns gives seconds -1
        // and tv_usec (-1 + 1000000000) / 1000 = 999999.
        const std::int64_t seconds = nanoseconds / 1000000000 - (nanoseconds % 1000000000 < 0 ? 1 : 0);
        header.ts.tv_sec = static_cast<time_t>(seconds);
        header.ts.tv_usec = static_cast<suseconds_t>((nanoseconds - seconds * 1000000000) / 1000);
        header.len = static_cast<bpf_u_int32>(frame.size());
        header.caplen = static_cast<bpf_u_int32>(captured);
        pcap_dump(reinterpret_cast<u_char*>(fDumper), &header, frame.data());
    }
    // Raw bytes go straight to the file, outside the record bound and fRecordBytes.
    void appendRaw(const std::string& bytes) { fwrite(bytes.data(), 1, bytes.size(), pcap_dump_file(fDumper)); }
    std::string bytes() { return part(0, std::string::npos); }
    // At most `maximum` bytes from `offset` on; empty at or past the end.
    std::string part(std::size_t offset, std::size_t maximum) {
        // Flushing makes fBuffer and fSize include everything written so far, the file header as
        // well.
        pcap_dump_flush(fDumper);
        if (offset >= fSize) return std::string();
        return std::string(fBuffer + offset, std::min(maximum, fSize - offset));
    }

private:
    // A pcap record header: seconds, microseconds, captured length and original length, 4 bytes
    // each.
    static constexpr std::size_t kRecordHeader = 16;

    pcap_t* fPcap = nullptr;
    FILE* fFile = nullptr;
    pcap_dumper_t* fDumper = nullptr;
    char* fBuffer = nullptr;
    std::size_t fSize = 0;
    std::size_t fSnapshotLength = 0;
    const std::size_t fMaximumBytes;
    std::size_t fRecordBytes = 0;
};

struct DumpState {
    RemoteId interfaceId;
    ReceiveFilter filter;
    int snapshotLength = PacketDumpArea::kDefaultSnapshotLength;
    bool started = false;
    std::int64_t cursor = 0;             // the segment's frames before this time are taken
    std::shared_ptr<PcapStream> stream;  // none before the first Start
};

}  // namespace

struct PacketDumpArea::State : PortTrafficLinks {
    State(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic)
        : PortTrafficLinks(sim, std::move(ports), std::move(traffic)), server(std::move(server)) {}

    ServerArea server;
    ObjectStore<DumpState> dumps{"packet dump"};
    // These three are read only when a dump is created or started, so changes leave existing dumps
    // as they are.
    std::string defaultFilter;
    int defaultSnapshotLength = kDefaultSnapshotLength;
    std::size_t streamBytes = kDefaultStreamBytes;

    // For the test controls: a missing dump throws std::invalid_argument, and nothing is caught
    // up.
    DumpState& live(const RemoteId& id) {
        DumpState* dump = dumps.find(id);
        if (dump == nullptr) throw std::invalid_argument("PacketDumpArea: no live dump " + id.toString());
        return *dump;
    }
    // The dump, with what its interface sent and received up to now recorded.
    DumpState& current(const RemoteId& id) {
        DumpState& dump = dumps.require(id);
        catchUp(dump);
        return dump;
    }
    void catchUp(DumpState& dump) {
        const std::int64_t now = sim.clock().now();
        // With no recording under way the cursor follows the clock, so frames from that time are
        // never taken later.
        if (!dump.started || !dump.stream) {
            dump.cursor = std::max(dump.cursor, now);
            return;
        }
        std::vector<RemoteId> onInterface;
        // The ports on the interface are looked up once per catch-up.
        for (const PortArea::Port& port : ports.ports()) {
            if (port.interfaceId == dump.interfaceId) onInterface.push_back(port.id);
        }
        TakeFrames(
            dump.cursor, now,
            [&](std::int64_t t0, std::int64_t t1, std::size_t limit) {
                // The first `limit` of every port's both directions are the first `limit` of all.
                std::vector<SentFrame> all;
                for (const RemoteId& port : onInterface) {
                    using Direction = std::vector<SentFrame> (Traffic::*)(const RemoteId&, std::int64_t, std::int64_t,
                                                                          std::size_t) const;
                    // Member pointers walk both directions: frames received, then frames sent.
                    for (Direction frames : {&Traffic::frames, &Traffic::sentFrames}) {
                        std::vector<SentFrame> taken = (traffic.*frames)(port, t0, t1, limit);
                        std::move(taken.begin(), taken.end(), std::back_inserter(all));
                    }
                }
                // stable_sort keeps each list's order among equal times. Example: limit 2,
                // received at 5 and 9 and sent at 3 gives 3, 5, 9, cut to 3 and 5.
                std::stable_sort(all.begin(), all.end(),
                                 [](const SentFrame& a, const SentFrame& b) { return a.time < b.time; });
                if (all.size() > limit) all.resize(limit);
                return all;
            },
            [&] { return dump.stream->full() ? std::size_t(0) : std::size_t(1); },
            [&](std::int64_t t0, std::int64_t t1) {
                for (const RemoteId& port : onInterface) {
                    // A window counts as matching if either direction of any port on the interface
                    // has content the filter counts.
                    if (dump.filter.count(traffic.contents(port, t0, t1)).packets > 0 ||
                        dump.filter.count(traffic.sent(port, t0, t1)).packets > 0) {
                        return true;
                    }
                }
                return false;
            },
            [&](const SentFrame& frame) {
                if (dump.filter.matches(frame)) dump.stream->record(frame.time, frame.data);
            });
    }
};

namespace {

// The area's test controls on the control endpoint: dump-defaults LENGTH [FILTER], dump-frame ID HEX, dump-raw ID HEX
void InstallControls(SimServer& sim, PacketDumpArea area) {
    sim.addControlVerb("dump-defaults", [area](control::Words& words) mutable {
        const long long length = control::Integer(words.next("snapshot length"), "the snapshot length");
        if (length < 1 || length > std::numeric_limits<int>::max()) {
            throw std::invalid_argument("snapshot length out of range");
        }
        // The rest of the line, possibly empty, is the default filter. It is compiled only when a
        // dump is created, so a text the filter refuses makes later Create calls fail instead.
        const std::string filter = words.rest();
        area.setDefaults(filter, static_cast<int>(length));
        return std::string();
    });
    // Both verbs share one parser; the verb's name decides whether the bytes go in as a frame or
    // raw.
    for (const char* request : {"dump-frame", "dump-raw"}) {
        const bool raw = std::string(request) == "dump-raw";
        sim.addControlVerb(request, [area, raw](control::Words& words) mutable {
            const RemoteId id = control::IdOf(words.next("dump id"));
            const std::vector<std::uint8_t> bytes = control::HexBytes(words.next("bytes"));
            words.end();
            if (raw) {
                area.appendRaw(id, std::string(bytes.begin(), bytes.end()));
            } else {
                area.record(id, bytes);
            }
            return std::string();
        });
    }
}

}  // namespace

PacketDumpArea::PacketDumpArea(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(server), std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    using Morvanta::Communication::InvalidConfig;

    // Create checks the test interface; the new dump takes the current default filter and snapshot
    // length.
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::dumps,
        [state](const RemoteId& interface) {
            if (!state->server.hasInterface(interface)) {
                throw InvalidConfig("Unknown test interface: " + interface.toString());
            }
        },
        [state](const RemoteId&, const RemoteId& interface) {
            DumpState dump;
            dump.interfaceId = interface;
            dump.filter = ReceiveFilter(state->defaultFilter);
            dump.snapshotLength = state->defaultSnapshotLength;
            return dump;
        });

    sim.handle<Commands::GetFilter>(
        [state](SimServer::Call&, const RemoteId& id) { return state->dumps.require(id).filter.expression(); });
    sim.handle<Commands::SetFilter>([state](SimServer::Call&, const RemoteId& id, const std::string& text) {
        ReceiveFilter filter(text);  // compiled first: a refused text (BadFilter) changes nothing
        // Frames sent so far were judged by the filter of their time.
        state->current(id).filter = std::move(filter);
    });
    sim.handle<Commands::GetSnapshotLength>(
        [state](SimServer::Call&, const RemoteId& id) { return state->dumps.require(id).snapshotLength; });
    sim.handle<Commands::SetSnapshotLength>([state](SimServer::Call&, const RemoteId& id, int length) {
        // An unknown id fails before the range check. The new length applies only to streams made
        // by later Starts.
        DumpState& dump = state->dumps.require(id);
        if (length < 1) throw InvalidConfig("Value out of range: " + std::to_string(length));
        dump.snapshotLength = length;
    });
    sim.handle<Commands::Start>([state](SimServer::Call& call, const RemoteId& id) {
        // The old stream and everything recorded in it are replaced, even when the dump is already
        // started; recording restarts from now.
        DumpState& dump = state->dumps.require(id);
        dump.stream = std::make_shared<PcapStream>(dump.snapshotLength, state->streamBytes);
        dump.started = true;
        dump.cursor = call.sim.clock().now();
    });
    // The catch-up writes frames up to now before recording stops.
    sim.handle<Commands::Stop>([state](SimServer::Call&, const RemoteId& id) { state->current(id).started = false; });
    sim.handle<Commands::DownloadPart>(
        [state](SimServer::Call&, const RemoteId& id, long long offset, int maximum) -> std::string {
            DumpState& dump = state->current(id);
            if (offset < 0 || maximum < 0) {
                throw InvalidConfig("Negative offset or maximum: " + std::to_string(offset) + ", " +
                                    std::to_string(maximum));
            }
            // Before the first Start (or a raw append) there is no stream, so every read is empty;
            // an offset past the end is empty too.
            if (!dump.stream) return std::string();
            return dump.stream->part(static_cast<std::size_t>(offset), static_cast<std::size_t>(maximum));
        });
    // A reset drops every dump and restores the defaults and the stream bound.
    sim.onReset([state] {
        state->dumps.clear();
        state->defaultFilter.clear();
        state->defaultSnapshotLength = kDefaultSnapshotLength;
        state->streamBytes = kDefaultStreamBytes;
    });
    InstallControls(sim, *this);
}

void PacketDumpArea::setDefaults(const std::string& filter, int snapshotLength) {
    fState->sim.onLoop([&] {
        fState->defaultFilter = filter;
        fState->defaultSnapshotLength = snapshotLength;
    });
}

std::vector<RemoteId> PacketDumpArea::dumps() const {
    return fState->sim.onLoop([&] { return fState->dumps.ids(); });
}

void PacketDumpArea::record(const RemoteId& id, const std::vector<std::uint8_t>& frame) {
    fState->sim.onLoop([&] {
        // The catch-up runs first, so earlier segment frames are written before this one, which is
        // stamped now and subject to the filter, the started state and the byte bound.
        DumpState& dump = fState->live(id);
        fState->catchUp(dump);
        if (!dump.started || !dump.stream || !dump.filter.matches(frame)) return;
        dump.stream->record(fState->sim.clock().now(), frame);
    });
}

void PacketDumpArea::appendRaw(const RemoteId& id, const std::string& bytes) {
    fState->sim.onLoop([&] {
        DumpState& dump = fState->live(id);
        fState->catchUp(dump);
        // Creates a stream if there is none, without starting the dump; raw bytes count toward no
        // bound.
        if (!dump.stream) dump.stream = std::make_shared<PcapStream>(dump.snapshotLength, fState->streamBytes);
        dump.stream->appendRaw(bytes);
    });
}

std::string PacketDumpArea::stream(const RemoteId& id) const {
    return fState->sim.onLoop([&] {
        DumpState& dump = fState->live(id);
        fState->catchUp(dump);
        // The whole stream, file header included, up to now.
        return dump.stream ? dump.stream->bytes() : std::string();
    });
}

void PacketDumpArea::setStreamBytes(std::size_t bytes) {
    // Applies to streams created afterwards by Start or appendRaw.
    fState->sim.onLoop([&] { fState->streamBytes = bytes; });
}

}  // namespace sim
}  // namespace loadspring
