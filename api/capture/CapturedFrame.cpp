/*
 * Holds one captured frame's timestamp and bytes, both fixed at construction, and shows them as
 * attributes without ever contacting the server.
 */
#include "api/capture/CapturedFrame.h"

#include <utility>

#include "api/core/DataSize.h"
#include "api/core/Utilities.h"

namespace API {

CapturedFrame::CapturedFrame(AbstractObject& parent, int64_t timestamp, std::vector<unsigned char> bytes)
    : AbstractObject(parent, "CapturedFrame"), fTimestamp(timestamp), fBytes(std::move(bytes)) {}

CapturedFrame::~CapturedFrame() = default;

bool CapturedFrame::Initialize() {
    // Length is shown as a data size of the byte count, and Bytes as the hex text of the frame.
    RegisterAttribute("Length", [this] { return DataSize(static_cast<int64_t>(LengthGet())).toString(); });
    RegisterAttribute("Timestamp", &CapturedFrame::TimestampGet);
    RegisterAttribute("Bytes", &CapturedFrame::BytesGet);
    return AbstractObject::Initialize();
}

// With no server object behind the frame, finalizing only runs the base step.
bool CapturedFrame::Finalize() { return AbstractObject::Finalize(); }

int64_t CapturedFrame::TimestampGet() const { return fTimestamp; }
const std::vector<unsigned char>& CapturedFrame::BufferGet() const { return fBytes; }
size_t CapturedFrame::LengthGet() const { return fBytes.size(); }
std::string CapturedFrame::BytesGet() const { return ToHexString(fBytes); }

}  // namespace API
