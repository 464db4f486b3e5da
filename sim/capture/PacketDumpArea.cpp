#include "sim/capture/PacketDumpArea.h"

#include <pcap/pcap.h>
#include <stdio.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "sim/core/BpfFilter.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/rx/ReceiveFilter.h"
#include "types/PacketDumpCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PacketDumpArea::RemoteId;
namespace Commands = Morvanta::Communication::PacketDump;

namespace {

// A pcap stream in memory, written by libpcap's dumper.
class PcapStream {
public:
    explicit PcapStream(int snapshotLength) {
        fPcap = pcap_open_dead(DLT_EN10MB, snapshotLength);
        fFile = open_memstream(&fBuffer, &fSize);
        if (fPcap == nullptr || fFile == nullptr) throw std::runtime_error("PacketDump: no pcap stream");
        fDumper = pcap_dump_fopen(fPcap, fFile);  // writes the file header; owns the FILE from now on
        if (fDumper == nullptr) throw std::runtime_error(std::string("PacketDump: ") + pcap_geterr(fPcap));
        fSnapshotLength = snapshotLength;
    }
    ~PcapStream() {
        if (fDumper != nullptr) {
            pcap_dump_close(fDumper);
        } else if (fFile != nullptr) {
            fclose(fFile);
        }
        if (fPcap != nullptr) pcap_close(fPcap);
        std::free(fBuffer);
    }
    PcapStream(const PcapStream&) = delete;
    PcapStream& operator=(const PcapStream&) = delete;

    void record(std::int64_t nanoseconds, const std::vector<std::uint8_t>& frame) {
        pcap_pkthdr header{};
        const std::int64_t seconds = nanoseconds / 1000000000 - (nanoseconds % 1000000000 < 0 ? 1 : 0);
        header.ts.tv_sec = static_cast<time_t>(seconds);
        header.ts.tv_usec = static_cast<suseconds_t>((nanoseconds - seconds * 1000000000) / 1000);
        header.len = static_cast<bpf_u_int32>(frame.size());
        header.caplen = static_cast<bpf_u_int32>(std::min<std::size_t>(frame.size(), fSnapshotLength));
        pcap_dump(reinterpret_cast<u_char*>(fDumper), &header, frame.data());
    }
    void appendRaw(const std::string& bytes) { fwrite(bytes.data(), 1, bytes.size(), pcap_dump_file(fDumper)); }
    std::string bytes() {
        pcap_dump_flush(fDumper);
        return std::string(fBuffer, fSize);
    }

private:
    pcap_t* fPcap = nullptr;
    FILE* fFile = nullptr;
    pcap_dumper_t* fDumper = nullptr;
    char* fBuffer = nullptr;
    std::size_t fSize = 0;
    std::size_t fSnapshotLength = 0;
};

struct DumpState {
    std::string filter;
    int snapshotLength = PacketDumpArea::kDefaultSnapshotLength;
    bool started = false;
    std::shared_ptr<PcapStream> stream;  // none before the first Start
};

}  // namespace

struct PacketDumpArea::State {
    State(SimServer& sim, ServerArea server) : sim(sim), server(std::move(server)) {}

    SimServer& sim;
    ServerArea server;
    ObjectStore<DumpState> dumps{"packet dump"};
    std::string defaultFilter;
    int defaultSnapshotLength = kDefaultSnapshotLength;

    DumpState& live(const RemoteId& id) {
        DumpState* dump = dumps.find(id);
        if (dump == nullptr) throw std::invalid_argument("PacketDumpArea: no live dump " + id.toString());
        return *dump;
    }
};

PacketDumpArea::PacketDumpArea(SimServer& sim, ServerArea server)
    : fState(std::make_shared<State>(sim, std::move(server))) {
    const std::shared_ptr<State> state = fState;
    using Morvanta::Communication::InvalidConfig;

    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::dumps,
        [state](const RemoteId& interface) {
            if (!state->server.hasInterface(interface)) {
                throw InvalidConfig("Unknown test interface: " + interface.toString());
            }
        },
        [state](const RemoteId&, const RemoteId&) {
            DumpState dump;
            dump.filter = state->defaultFilter;
            dump.snapshotLength = state->defaultSnapshotLength;
            return dump;
        });

    sim.handle<Commands::GetFilter>(
        [state](SimServer::Call&, const RemoteId& id) { return state->dumps.require(id).filter; });
    sim.handle<Commands::SetFilter>([state](SimServer::Call&, const RemoteId& id, const std::string& text) {
        DumpState& dump = state->dumps.require(id);
        ReceiveFilter check(text);  // a refused text (BadFilter) changes nothing
        dump.filter = text;
    });
    sim.handle<Commands::GetSnapshotLength>(
        [state](SimServer::Call&, const RemoteId& id) { return state->dumps.require(id).snapshotLength; });
    sim.handle<Commands::SetSnapshotLength>([state](SimServer::Call&, const RemoteId& id, int length) {
        DumpState& dump = state->dumps.require(id);
        if (length < 1) throw InvalidConfig("PacketDump.SetSnapshotLength: " + std::to_string(length));
        dump.snapshotLength = length;
    });
    sim.handle<Commands::Start>([state](SimServer::Call&, const RemoteId& id) {
        DumpState& dump = state->dumps.require(id);
        dump.stream = std::make_shared<PcapStream>(dump.snapshotLength);
        dump.started = true;
    });
    sim.handle<Commands::Stop>(
        [state](SimServer::Call&, const RemoteId& id) { state->dumps.require(id).started = false; });
    sim.handle<Commands::DownloadPart>(
        [state](SimServer::Call&, const RemoteId& id, long long offset, int maximum) -> std::string {
            DumpState& dump = state->dumps.require(id);
            if (offset < 0 || maximum < 0) {
                throw InvalidConfig("PacketDump.DownloadPart: negative offset or maximum");
            }
            if (!dump.stream) return std::string();
            const std::string bytes = dump.stream->bytes();
            if (static_cast<unsigned long long>(offset) >= bytes.size()) return std::string();
            return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(maximum));
        });
}

void PacketDumpArea::setDefaults(const std::string& filter, int snapshotLength) {
    fState->sim.onLoop([&] {
        fState->defaultFilter = filter;
        fState->defaultSnapshotLength = snapshotLength;
    });
}

std::vector<RemoteId> PacketDumpArea::dumps() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->dumps.forEach([&](const RemoteId& id, const DumpState&) { ids.push_back(id); });
        return ids;
    });
}

void PacketDumpArea::record(const RemoteId& id, const std::vector<std::uint8_t>& frame) {
    fState->sim.onLoop([&] {
        DumpState& dump = fState->live(id);
        if (!dump.started || !dump.stream) return;
        if (!dump.filter.empty() && !BpfFilter(dump.filter).matches(frame)) return;
        dump.stream->record(fState->sim.clock().now(), frame);
    });
}

void PacketDumpArea::appendRaw(const RemoteId& id, const std::string& bytes) {
    fState->sim.onLoop([&] {
        DumpState& dump = fState->live(id);
        if (!dump.stream) dump.stream = std::make_shared<PcapStream>(dump.snapshotLength);
        dump.stream->appendRaw(bytes);
    });
}

std::string PacketDumpArea::stream(const RemoteId& id) const {
    return fState->sim.onLoop([&] {
        DumpState& dump = fState->live(id);
        return dump.stream ? dump.stream->bytes() : std::string();
    });
}

}  // namespace sim
}  // namespace loadspring
