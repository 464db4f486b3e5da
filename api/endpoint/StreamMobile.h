#pragma once
// A UDP stream that an endpoint device transmits: the client-side mirror of
// the meeting server's stream ("Stream.Create" with the device's remote id),
// created by the device's TxStreamAdd and released by TxStreamRemove or with
// the device. Every command goes over the device's meeting-server connection.
//
// The stream holds how many frames to send, the gap between them, the wait
// before the first one, the UDP ports, the destination address and the type
// of service; the payload belongs to its frame (FrameMobile). It has no start
// or stop of its own: the device's scenario runs it.
//
// Local copies. The frame count (100), gap (10 ms), wait (0) and type of
// service (0) are the client's until a setter sends one; getters never ask.
// The ports and the address read through: while the copy is 0 (or empty) the
// getter asks the server and keeps the answer, an answer of 0 included, so
// the next call asks again. Every setter stores only after the server
// accepted. A port below 1 raises Morvanta::Communication::InvalidConfig
// (the value as text) before anything is sent; there is no upper check.
//
// Results are the port streams' classes: ResultGet builds the snapshot on the
// first call; Refresh builds a new snapshot each time and releases the one
// before, so a snapshot pointer is good until the stream's next Refresh.
//
// Finalize releases the history, the snapshot, then the frames (first added
// first, each sending "Frame.Destroy"), then sends "Stream.Destroy"; nothing
// is awaited and every error is dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/stream/AbstractStream.h"
#include "rpc/ClientObject.h"

namespace API {

class FrameMobile;
class Roamlet;

class StreamMobile : public AbstractStream,
                     public AbstractObject,
                     public GroupSchedulableObject,
                     public Morvanta::RPC::ClientObject<StreamMobile>,
                     public proxy::Proxiable<StreamMobile> {
public:
    /// Sends "Stream.Create" [device remote id] and keeps the returned id; a
    /// failing request propagates and leaves nothing behind.
    explicit StreamMobile(Roamlet& device);
    ~StreamMobile() override;

    /// The number of frames the stream sends (100 until set). Sends nothing.
    std::int64_t NumberOfFramesGet() const override;
    /// Sets the number of frames the stream sends; kept once the server accepted it.
    void NumberOfFramesSet(std::int64_t count) override;
    /// The gap from one frame to the next, in nanoseconds (10000000, 10 ms,
    /// until set). Sends nothing.
    std::int64_t InterFrameGapGet() const override;
    /// Sets the gap from one frame to the next, in nanoseconds; kept once the server accepted it.
    void InterFrameGapSet(std::int64_t gap) override;
    /// The wait from the scenario's start to the first frame, in nanoseconds
    /// (0 until set). Sends nothing.
    std::int64_t InitialTimeToWaitGet() const override;
    /// Sets the wait before the first frame, in nanoseconds; kept once the server accepted it.
    void InitialTimeToWaitSet(std::int64_t wait) override;
    /// Clears the stream's transmit counters on the server; once it accepted,
    /// forgets the counters of the snapshot and the history on the client side.
    void ResultClear() override;
    /// The stream's transmit counters: built (and fetched) on the first call,
    /// the same object afterwards until the stream's next Refresh, which
    /// replaces it.
    StreamResultSnapshot* ResultGet() override;
    /// The stream's transmit history: built (and fetched) on the first call,
    /// the same object afterwards.
    StreamResultHistory* ResultHistoryGet() override;

    /// The type-of-service byte of the IP header (0 until set). Sends nothing.
    std::int32_t TypeOfServiceGet() const;
    /// Sets the type-of-service byte, sent unchanged; kept once the server accepted it.
    void TypeOfServiceSet(std::int32_t tos);
    /// The UDP source port; while none is known, asks the server
    /// and keeps its answer.
    std::int32_t SourcePortGet() const;
    /// Sets the UDP source port; below 1 raises
    /// RuntimeError "Morvanta::Communication::InvalidConfig..." and nothing is sent.
    void SourcePortSet(std::int32_t port);
    /// The UDP destination port; while none is known, asks the server
    /// and keeps its answer.
    std::int32_t DestinationPortGet() const;
    /// Sets the UDP destination port; below 1 raises
    /// RuntimeError "Morvanta::Communication::InvalidConfig..." and nothing is sent.
    void DestinationPortSet(std::int32_t port);
    /// The destination IP address (IPv4 or IPv6 text); while none is known,
    /// asks the server and keeps its answer.
    std::string DestinationAddressGet() const;
    /// Sets the destination IP address; the text goes to the server unchanged
    /// and is kept once the server accepted it.
    void DestinationAddressSet(const std::string& address);

    /// Adds a frame (the UDP payload, 60 zero bytes until set), created on the
    /// server. A device that allows one frame per stream refuses a second one
    /// with ConfigError "Only one frame per stream is supported on a mobile device".
    FrameMobile* FrameAdd();
    /// The stream's frames, in the order they were added.
    std::vector<FrameMobile*> FrameGet() const;
    /// Releases the frame (destroyed on the server without waiting); a frame
    /// of another stream is ignored.
    void FrameDestroy(FrameMobile& frame);

    /// Registers "Source Port", "Destination Address", "Destination Port",
    /// "NumberOfFrames", "InterPacketGap" and "InitialTimeToWait".
    bool Initialize() override;
    /// Releases the results and the frames, then sends "Stream.Destroy" without waiting.
    bool Finalize() override;
    /// Builds a new result snapshot (fetched) in place of the one before.
    void RefreshImpl() override;

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
