#pragma once
// The simulated test server's packet dumps of test interfaces:
//
//   "PacketDump.Create"            [interface] -> new dump id, with the
//                                  defaults of new dumps (filter "",
//                                  snapshot length 65535; setDefaults())
//   "PacketDump.Destroy"           [dump]
//   "PacketDump.GetFilter"         [dump] -> text
//   "PacketDump.SetFilter"         [dump, text]: a BPF filter; a text libpcap
//                                  refuses: BadFilter, and the filter stays
//   "PacketDump.GetSnapshotLength" [dump] -> INT32
//   "PacketDump.SetSnapshotLength" [dump, INT32]: below 1: InvalidConfig
//   "PacketDump.Start"             [dump]: a new pcap stream (written with
//                                  libpcap: Ethernet, microseconds, the
//                                  snapshot length in its header); the last
//                                  one is forgotten. Also when started.
//   "PacketDump.Stop"              [dump]: no further records; the stream stays
//   "PacketDump.DownloadPart"      [dump, offset, maximum] -> the stream's bytes
//                                  from `offset` on, at most `maximum`; empty
//                                  at or past the end and before the first
//                                  Start (a negative number: InvalidConfig)
//
// While started, a dump records the frames that the ports of its interface
// send and receive on the segment (sim/stream/Traffic.h), in send order and
// stamped with their send time on the sim clock, through its filter, each
// cut to the snapshot length of its stream. They are taken from the segment
// one by one (sim/stream/TakeFrames.h) only when the stream is read (a part,
// Stop, a filter change or a control below), so counting elsewhere stays
// closed-form. The bound: a stream grows to at most kDefaultStreamBytes
// bytes (setStreamBytes()); records that would pass it are left out, and
// the frames beyond are never taken from the segment.
//
// A command naming an unknown dump (or "PacketDump.Create" an unknown test
// interface) fails with InvalidConfig and changes nothing.
//
// Test controls (run on the server loop; a dump that does not live:
// std::invalid_argument):
//   setDefaults(filter, length)  the filter and snapshot length of new dumps
//   dumps()                      the live dumps' ids, in creation order
//   record(dump, frame)          a packet the started dump sees now: one pcap
//                                record stamped with the sim clock, cut to
//                                the snapshot length; ignored unless started
//                                and the filter matches
//   appendRaw(dump, bytes)       bytes appended to the stream as they are
//                                (a stream is begun when there is none)
//   stream(dump)                 the whole stream as served
//   setStreamBytes(n)            the bound of the streams begun from now on

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/server/ServerArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class PacketDumpArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    static constexpr int kDefaultSnapshotLength = 65535;
    // The most bytes one stream holds, unless set otherwise.
    static constexpr std::size_t kDefaultStreamBytes = 64u << 20;

    // Installs the handlers on `sim`; dumps hang on the test interfaces of
    // `server` and record what the ports of `ports` on their interface send
    // and receive on `traffic` (copies share their state).
    PacketDumpArea(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    void setDefaults(const std::string& filter, int snapshotLength);
    std::vector<RemoteId> dumps() const;
    void record(const RemoteId& dump, const std::vector<std::uint8_t>& frame);
    void appendRaw(const RemoteId& dump, const std::string& bytes);
    std::string stream(const RemoteId& dump) const;
    void setStreamBytes(std::size_t bytes);

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
