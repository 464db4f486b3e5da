#pragma once
// The frame tag settings of a tagged receive object of the simulated server
// (the out-of-sequence checker reads the sequence tag, the latency receivers
// the time tag), kept as the receiver's nine tag commands set them
// (types/TagCommandSet.h), in one line per area:
//
//   HandleTagSettings(sim, Commands::TagCommandList(), [state](const RemoteId& id) -> TagSettings& { ... });
//
// The defaults are those a script is told: the tag in the last 8 bytes of
// the frame (position 8), 8 bytes long and aligned to 1, the sequence tag as
// "SequenceNumber-0_CRC" {1, 1}, the time tag as "TimeStamp-10Nanoseconds"
// {0, 2}. A format of the other tag type fails with InvalidConfig (the type
// as text) and changes nothing; a position is kept as its 32 bits.
//
// The settings are reported as set; the sim reads a frame's tag wherever the
// frame carries it.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "types/FrameTag.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

struct TagSettings {
    explicit TagSettings(packet::TagType type) : type(type) { SetDefaultFormat(); }

    packet::TagType type;
    packet::TagFormat format;
    packet::TagMetrics metrics{8, 1};
    int position = 8;

    void SetDefaultFormat() {
        format = type == packet::TagType::SequenceNumber ? packet::TagFormat{type, 1} : packet::TagFormat{type, 2};
    }
};

template <class SetFormat, class SetMetrics, class SetPosition, class SetDefaultFormat, class SetDefaultMetrics,
          class SetDefaultPosition, class GetFormat, class GetMetrics, class GetPosition, class Lookup>
void HandleTagSettings(
    SimServer& sim,
    Morvanta::RPC::CommandList<SetFormat, SetMetrics, SetPosition, SetDefaultFormat, SetDefaultMetrics,
                               SetDefaultPosition, GetFormat, GetMetrics, GetPosition>,
    Lookup settingsOf) {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Call = SimServer::Call;
    namespace Errors = Morvanta::Communication;

    sim.handle<SetFormat>([settingsOf](Call&, const RemoteId& id, packet::TagFormat format) {
        TagSettings& tag = settingsOf(id);
        if (format.type != tag.type) throw Errors::InvalidConfig(std::to_string(static_cast<int>(format.type)));
        tag.format = format;
    });
    sim.handle<SetMetrics>(
        [settingsOf](Call&, const RemoteId& id, packet::TagMetrics metrics) { settingsOf(id).metrics = metrics; });
    sim.handle<SetPosition>(
        [settingsOf](Call&, const RemoteId& id, int position) { settingsOf(id).position = position; });
    sim.handle<SetDefaultFormat>([settingsOf](Call&, const RemoteId& id) { settingsOf(id).SetDefaultFormat(); });
    sim.handle<SetDefaultMetrics>([settingsOf](Call&, const RemoteId& id) {
        settingsOf(id).metrics = packet::TagMetrics{8, 1};
    });
    sim.handle<SetDefaultPosition>([settingsOf](Call&, const RemoteId& id) { settingsOf(id).position = 8; });
    sim.handle<GetFormat>([settingsOf](Call&, const RemoteId& id) {
        const packet::TagFormat& format = settingsOf(id).format;
        return typename GetFormat::result_type(format.type, format.format);
    });
    sim.handle<GetMetrics>([settingsOf](Call&, const RemoteId& id) { return settingsOf(id).metrics; });
    sim.handle<GetPosition>([settingsOf](Call&, const RemoteId& id) { return settingsOf(id).position; });
}

}  // namespace sim
}  // namespace loadspring
