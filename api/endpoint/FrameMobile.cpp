/*
 * Implements the frame of an endpoint stream. The constructor has the stream send "Frame.Create"
 * and uses the reply as this object's remote id. The Impl keeps the client's payload copy and
 * three holders: the result snapshot, the history and the time tag, each built on first request.
 * PayloadSet parses the text, sends the bytes, then replaces the copy; PayloadGet only formats
 * that copy. Finalize sends the destroy command without waiting, while the holders live until the
 * Impl is destroyed.
 */
#include "api/endpoint/FrameMobile.h"

#include <cstddef>
#include <vector>

#include "api/core/ResultHolder.h"
#include "api/core/Utilities.h"
#include "api/endpoint/StreamMobile.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameTagTx.h"
#include "types/FrameCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Frame;

namespace {

// Until PayloadSet succeeds, PayloadGet shows these zero bytes as 120 '0' characters.
constexpr std::size_t kInitialLength = 60;

// The bytes of a payload text; the conversion's std::invalid_argument and
// std::out_of_range reach the caller as they are.
std::vector<unsigned char> ParsePayload(const std::string& text) {
    // The raw new[] array is copied into a vector and deleted at once, so nothing raw escapes. For
    // example, "0x01 0x02" gives count 2 and bytes {1, 2}, and empty text gives an empty vector.
    unsigned char* raw = nullptr;
    const unsigned int count = ConvertStringToByteString(text, &raw);
    std::vector<unsigned char> bytes(raw, raw + count);
    delete[] raw;
    return bytes;
}

}  // namespace

class FrameMobile::Impl {
public:
    explicit Impl(StreamMobile& stream) : stream(stream) {}
    // The history, the snapshot, then the time tag.
    ~Impl() {
        history.Reset();
        result.Reset();
        timeTag.Reset();
    }

    StreamMobile& stream;
    std::vector<unsigned char> payload = std::vector<unsigned char>(kInitialLength, 0);
    ResultHolder<FrameTagTx> timeTag;
    ResultHolder<FrameResultSnapshot> result;
    ResultHolder<FrameResultHistory> history;
};

// Create is sent before fImpl is built, so a failing request throws before any Impl exists.
FrameMobile::FrameMobile(StreamMobile& stream)
    : AbstractObject(stream, "FrameMobile"),
      ClientObject(stream.getClient(), stream.Send<Command::Create>()),
      fImpl(new Impl(stream)) {}

FrameMobile::~FrameMobile() = default;

bool FrameMobile::Initialize() {
    RegisterAttribute("Payload", [this] { return PayloadGet(); });
    return AbstractObject::Initialize();
}

// The results and the tag stay until the frame is deleted.
bool FrameMobile::Finalize() {
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

void FrameMobile::PayloadSet(const std::string& bytes) {
    // Parsing comes first, so bad text throws before anything is sent; the local copy changes only
    // after Send returns.
    std::vector<unsigned char> payload = ParsePayload(bytes);
    Send<Command::SetPayload>(payload);
    fImpl->payload = std::move(payload);
}

std::string FrameMobile::PayloadGet() const { return ToHexString(fImpl->payload); }

StreamMobile* FrameMobile::StreamGet() { return &fImpl->stream; }

// The snapshot takes no missing interval duration from the frame's history.
FrameResultSnapshot* FrameMobile::ResultGet() {
    return fImpl->result.Get(*this, getClient(), getRemoteId(), IntervalSource());
}
FrameResultHistory* FrameMobile::ResultHistoryGet() { return fImpl->history.Get(*this, getClient(), getRemoteId()); }

void FrameMobile::ResultClear() {
    // The server's counters are cleared first; each holder's Peek result is tested for null, so a
    // result not yet built stays unbuilt.
    Send<Command::ClearCounters>();
    if (FrameResultHistory* history = fImpl->history.Peek()) history->Clear();
    if (FrameResultSnapshot* snapshot = fImpl->result.Peek()) snapshot->Clear();
}

FrameTagTx* FrameMobile::FrameTagTimeGet() { return fImpl->timeTag.Get(*this, *this, FrameTagType::TimeStamp); }

}  // namespace API
