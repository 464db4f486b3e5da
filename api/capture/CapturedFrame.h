#pragma once
// One frame of a raw packet capture: the time the server captured it and the
// frame's bytes (without the CRC). A plain data object of the object tree:
// no server object, no commands. The capture's result snapshot makes one per
// downloaded frame and owns it; the pointers it hands out stay valid until
// the snapshot is cleared (also by the capture's Start) or released.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class CapturedFrame : public AbstractObject, public proxy::Proxiable<CapturedFrame> {
public:
    /// A frame under `parent`, stamped `timestamp` (ns since the epoch), with
    /// its own copy of `bytes`. Sends nothing.
    CapturedFrame(AbstractObject& parent, int64_t timestamp, std::vector<unsigned char> bytes);
    ~CapturedFrame() override;

    /// Registers "Length", "Timestamp" and "Bytes".
    bool Initialize() override;
    bool Finalize() override;

    /// When the server captured the frame: nanoseconds since the epoch.
    int64_t TimestampGet() const;
    /// The frame's bytes, without the CRC.
    const std::vector<unsigned char>& BufferGet() const;
    /// The number of bytes.
    size_t LengthGet() const;
    /// The bytes as hexadecimal text: two lower-case digits per byte, no
    /// separators ("001ba0ff"); empty for an empty frame.
    std::string BytesGet() const;

private:
    const int64_t fTimestamp;
    const std::vector<unsigned char> fBytes;
};

}  // namespace API
