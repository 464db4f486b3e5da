#pragma once
// The frame of an endpoint device's stream (StreamMobile): the UDP payload
// the device sends in every datagram of the stream. It has no header bytes,
// automatic fields or modifiers; the UDP and IP header values belong to the
// stream. Created by the stream's FrameAdd ("Frame.Create" with the stream's
// remote id) and released by FrameDestroy or with the stream.
//
// The payload is the client's copy: 60 zero bytes until PayloadSet, which
// sends the bytes ("Frame.SetPayload") and keeps them once the server
// accepted; PayloadGet never asks. The frame's transmit results are the port
// frames' classes, its time tag a FrameTagTx (built disabled on first use).
//
// Finalize sends "Frame.Destroy" without waiting; the results and the tag
// (which send nothing) are released when the frame is deleted.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class FrameResultHistory;
class FrameResultSnapshot;
class FrameTagTx;
class StreamMobile;

class FrameMobile : public AbstractObject,
                    public Morvanta::RPC::ClientObject<FrameMobile>,
                    public proxy::Proxiable<FrameMobile> {
public:
    /// Sends "Frame.Create" [stream remote id] and keeps the returned id; a
    /// failing request propagates and leaves nothing behind.
    explicit FrameMobile(StreamMobile& stream);
    ~FrameMobile() override;

    /// Sets the UDP payload from hexadecimal text: blanks, tabs and "0x"
    /// prefixes are ignored ("0x01 0x02", "0102" and "01 02" are the same two
    /// bytes). An odd number of digits raises RuntimeError
    /// "std::invalid_argument: ...", another character RuntimeError
    /// "std::out_of_range: ..."; then nothing is sent. The bytes are kept once
    /// the server accepted them.
    void PayloadSet(const std::string& bytes);
    /// The UDP payload as hexadecimal text, two lowercase digits per byte (60
    /// zero bytes until set). Sends nothing.
    std::string PayloadGet() const;
    /// Private: the stream the frame belongs to.
    StreamMobile* StreamGet();

    /// The frame's transmit counters: built (and fetched) on the first call,
    /// the same object afterwards.
    FrameResultSnapshot* ResultGet();
    /// The frame's transmit history: built (and fetched) on the first call,
    /// the same object afterwards.
    FrameResultHistory* ResultHistoryGet();
    /// Clears the frame's transmit counters on the server; once it accepted,
    /// forgets the counters of the history and the snapshot on the client side.
    void ResultClear();
    /// The frame's transmit time tag: built on the first call (sent to the
    /// server disabled), the same object afterwards.
    FrameTagTx* FrameTagTimeGet();

    /// Registers "Payload".
    bool Initialize() override;
    /// Sends "Frame.Destroy" without waiting.
    bool Finalize() override;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
