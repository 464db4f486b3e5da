/*
 * Holds a stream's last runtime status reply and turns its codes into public enums and texts. The
 * constructor requests a reply at once. RefreshImpl, or a batched refresh (AppendToBatch, then
 * AcceptResult), replaces the stored timestamp and code map. Each getter looks its id up in that
 * map and maps the wire code through an EnumWire table, with UNKNOWN for codes the table lacks.
 * Finalize drops the Impl, after which every getter and attribute throws logic_error.
 */
#include "api/stream/StreamRuntimeStatus.h"

#include <stdexcept>
#include <utility>

#include "api/core/EnumTexts.h"
#include "api/stream/Stream.h"

namespace API {

namespace Wire = Morvanta::Communication::Stream;
using Status = StreamRuntimeStatus;

namespace {

// Every enumerator, UNKNOWN included, has a text here, so ToText renders anything a getter
// returns.
const EnumTexts<Status::transmit_status> kStatusTexts{{{Status::transmit_status::UNKNOWN, "UnknownTransmitStatus"},
                                                       {Status::transmit_status::INACTIVE, "Inactive"},
                                                       {Status::transmit_status::ACTIVE, "Active"}},
                                                      "transmit_status: "};
const EnumTexts<Status::transmit_error_status> kErrorStatusTexts{
    {{Status::transmit_error_status::UNKNOWN, "UnknownErrorStatus"},
     {Status::transmit_error_status::NONE, "None"},
     {Status::transmit_error_status::OUT_OF_RESOURCES, "OutOfResources"}},
    "transmit_error_status: "};
const EnumTexts<Status::transmit_error_source> kErrorSourceTexts{
    {{Status::transmit_error_source::UNKNOWN, "UnknownErrorSource"},
     {Status::transmit_error_source::NONE, "None"},
     {Status::transmit_error_source::INTERFACE_HARDWARE, "Interface"},
     {Status::transmit_error_source::SCHEDULING_CONFLICT, "SchedulingConflict"},
     {Status::transmit_error_source::TXUSER, "TxUser"}},
    "transmit_error_source: "};

// The server's codes; any other code reads as UNKNOWN.
const EnumWire<Status::transmit_status, Wire::TransmitStatus> kStatusWire{
    {Status::transmit_status::INACTIVE, Wire::TransmitStatus::Inactive},
    {Status::transmit_status::ACTIVE, Wire::TransmitStatus::Active}};
// UNKNOWN has no wire code in these tables; FromWire returns it only as the fallback passed in by
// the getter.
const EnumWire<Status::transmit_error_status, Wire::TransmitErrorStatus> kErrorStatusWire{
    {Status::transmit_error_status::NONE, Wire::TransmitErrorStatus::None},
    {Status::transmit_error_status::OUT_OF_RESOURCES, Wire::TransmitErrorStatus::OutOfResources}};
const EnumWire<Status::transmit_error_source, Wire::TransmitErrorSource> kErrorSourceWire{
    {Status::transmit_error_source::NONE, Wire::TransmitErrorSource::None},
    {Status::transmit_error_source::INTERFACE_HARDWARE, Wire::TransmitErrorSource::InterfaceHardware},
    {Status::transmit_error_source::SCHEDULING_CONFLICT, Wire::TransmitErrorSource::SchedulingConflict},
    {Status::transmit_error_source::TXUSER, Wire::TransmitErrorSource::TxUser}};

}  // namespace

class StreamRuntimeStatus::Impl {
public:
    explicit Impl(Stream& stream) : stream(stream) {}

    // The server's code under `id`, as the wire enumeration `WireCode` (which
    // has room for any INT32); every answer holds the three ids.
    template <class WireCode>
    WireCode Code(Wire::RuntimeStatusId id) const {
        // A reply that lacks the id falls back to the code a default-built RuntimeStatusResult
        // holds for it. The at() call throws out_of_range if even that lacks the id.
        const auto found = status.find(id);
        return static_cast<WireCode>(found == status.end() ? Wire::RuntimeStatusResult().status.at(id) : found->second);
    }

    Stream& stream;
    // Replaced wholesale by each accepted reply, not merged, so an id that a newer reply omits
    // falls back to the default code.
    std::map<Wire::RuntimeStatusId, int> status;
    // Stays 0 only if no reply was ever accepted; the constructor's request normally sets it.
    std::int64_t refreshTimestamp = 0;
};

// The base gets the stream as parent and the stream's client; fImpl is set before the body, which
// the request in the body relies on.
StreamRuntimeStatus::StreamRuntimeStatus(Stream& stream)
    : AbstractRefreshableResult(&stream, "StreamRuntimeStatus", &stream.getClient()), fImpl(new Impl(stream)) {
    // A failed request propagates out of the constructor, so no half-filled status object is left
    // behind.
    RefreshImpl();
}

StreamRuntimeStatus::~StreamRuntimeStatus() = default;

bool StreamRuntimeStatus::Initialize() {
    // The lambdas capture this and read through impl(), so reading an attribute after Finalize
    // throws logic_error.
    RegisterAttribute("Refresh timestamp", [this] { return RefreshTimestampGet(); });
    RegisterAttribute("Status", [this] { return ConvertRuntimeTransmitStatus(StatusGet()); });
    RegisterAttribute("ErrorStatus", [this] { return ConvertRuntimeTransmitErrorStatus(ErrorStatusGet()); });
    RegisterAttribute("ErrorSource", [this] { return ConvertRuntimeTransmitErrorSource(ErrorSourceGet()); });
    return AbstractRefreshableResult::Initialize();
}

bool StreamRuntimeStatus::Finalize() {
    // Released before the base finalizes; from here on impl() throws instead of dereferencing
    // null.
    fImpl.reset();
    return AbstractRefreshableResult::Finalize();
}

StreamRuntimeStatus::Impl& StreamRuntimeStatus::impl() const {
    // Guards every accessor; the Impl is only null after Finalize.
    if (!fImpl) throw std::logic_error("StreamRuntimeStatus used after it was finalized");
    return *fImpl;
}

// AcceptResult runs only if Send returns, so a failed refresh leaves the previous timestamp and
// codes in place.
void StreamRuntimeStatus::RefreshImpl() { AcceptResult(impl().stream.Send<Wire::GetRuntimeStatus>()); }

void StreamRuntimeStatus::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    // The batch carries only the stream's remote id; the matching reply comes back through
    // AcceptResult.
    batch.Append(impl().stream.getRemoteId());
}

void StreamRuntimeStatus::AcceptResult(const Wire::RuntimeStatusResult& result) {
    Impl& d = impl();
    // Timestamp and codes are taken from the same reply, so they always describe one answer.
    d.refreshTimestamp = result.timestamp;
    d.status = result.status;
}

StreamRuntimeStatus::transmit_status StreamRuntimeStatus::StatusGet() const {
    // The wire code is looked up in kStatusWire; a code the table lacks, say 7, returns
    // transmit_status::UNKNOWN.
    return kStatusWire.FromWire(impl().Code<Wire::TransmitStatus>(Wire::RuntimeStatusId::TransmitStatus),
                                transmit_status::UNKNOWN);
}

StreamRuntimeStatus::transmit_error_status StreamRuntimeStatus::ErrorStatusGet() const {
    // Same lookup as StatusGet, against the error-status table, with UNKNOWN for unlisted codes.
    return kErrorStatusWire.FromWire(impl().Code<Wire::TransmitErrorStatus>(Wire::RuntimeStatusId::TransmitErrorStatus),
                                     transmit_error_status::UNKNOWN);
}

StreamRuntimeStatus::transmit_error_source StreamRuntimeStatus::ErrorSourceGet() const {
    // Same lookup against the error-source table; codes beyond its four entries give UNKNOWN.
    return kErrorSourceWire.FromWire(impl().Code<Wire::TransmitErrorSource>(Wire::RuntimeStatusId::TransmitErrorSource),
                                     transmit_error_source::UNKNOWN);
}

std::int64_t StreamRuntimeStatus::RefreshTimestampGet() const { return impl().refreshTimestamp; }

// Texts come from kStatusTexts, so UNKNOWN prints as "UnknownTransmitStatus".
std::string ConvertRuntimeTransmitStatus(StreamRuntimeStatus::transmit_status status) {
    return kStatusTexts.ToText(status);
}
std::string ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status status) {
    return kErrorStatusTexts.ToText(status);
}
std::string ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source source) {
    return kErrorSourceTexts.ToText(source);
}

// Stream output uses the same texts as the Convert functions, so logs match the attribute values.
std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_status status) {
    return os << ConvertRuntimeTransmitStatus(status);
}
std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_error_status status) {
    return os << ConvertRuntimeTransmitErrorStatus(status);
}
std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_error_source source) {
    return os << ConvertRuntimeTransmitErrorSource(source);
}

}  // namespace API
