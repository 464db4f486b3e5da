#include "api/stream/StreamRuntimeStatus.h"

#include <stdexcept>
#include <utility>

#include "api/core/EnumTexts.h"
#include "api/stream/Stream.h"

namespace API {

namespace Wire = Morvanta::Communication::Stream;
using Status = StreamRuntimeStatus;

namespace {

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

}  // namespace

class StreamRuntimeStatus::Impl {
public:
    explicit Impl(Stream& stream) : stream(stream) {}

    // The server's code under `id`; every answer holds the three ids.
    int Code(Wire::RuntimeStatusId id) const {
        const auto found = status.find(id);
        return found == status.end() ? Wire::RuntimeStatusResult().status.at(id) : found->second;
    }

    Stream& stream;
    std::map<Wire::RuntimeStatusId, int> status;
    std::int64_t refreshTimestamp = 0;
};

StreamRuntimeStatus::StreamRuntimeStatus(Stream& stream)
    : AbstractRefreshableResult(&stream, "StreamRuntimeStatus"), fImpl(new Impl(stream)) {
    RefreshImpl();
}

StreamRuntimeStatus::~StreamRuntimeStatus() = default;

bool StreamRuntimeStatus::Initialize() {
    RegisterAttribute("Refresh timestamp", [this] { return RefreshTimestampGet(); });
    RegisterAttribute("Status", [this] { return ConvertRuntimeTransmitStatus(StatusGet()); });
    RegisterAttribute("ErrorStatus", [this] { return ConvertRuntimeTransmitErrorStatus(ErrorStatusGet()); });
    RegisterAttribute("ErrorSource", [this] { return ConvertRuntimeTransmitErrorSource(ErrorSourceGet()); });
    return AbstractRefreshableResult::Initialize();
}

bool StreamRuntimeStatus::Finalize() {
    fImpl.reset();
    return AbstractRefreshableResult::Finalize();
}

StreamRuntimeStatus::Impl& StreamRuntimeStatus::impl() const {
    if (!fImpl) throw std::logic_error("StreamRuntimeStatus used after it was finalized");
    return *fImpl;
}

void StreamRuntimeStatus::RefreshImpl() { AcceptResult(impl().stream.Send<Wire::GetRuntimeStatus>()); }

void StreamRuntimeStatus::AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const {
    batch.Append(impl().stream.getRemoteId());
}

void StreamRuntimeStatus::AcceptResult(const Wire::RuntimeStatusResult& result) {
    Impl& d = impl();
    d.refreshTimestamp = result.timestamp;
    d.status = result.status;
}

StreamRuntimeStatus::transmit_status StreamRuntimeStatus::StatusGet() const {
    switch (impl().Code(Wire::RuntimeStatusId::TransmitStatus)) {
        case static_cast<int>(Wire::TransmitStatus::Inactive): return transmit_status::INACTIVE;
        case static_cast<int>(Wire::TransmitStatus::Active): return transmit_status::ACTIVE;
        default: return transmit_status::UNKNOWN;
    }
}

StreamRuntimeStatus::transmit_error_status StreamRuntimeStatus::ErrorStatusGet() const {
    switch (impl().Code(Wire::RuntimeStatusId::TransmitErrorStatus)) {
        case static_cast<int>(Wire::TransmitErrorStatus::None): return transmit_error_status::NONE;
        case static_cast<int>(Wire::TransmitErrorStatus::OutOfResources):
            return transmit_error_status::OUT_OF_RESOURCES;
        default: return transmit_error_status::UNKNOWN;
    }
}

StreamRuntimeStatus::transmit_error_source StreamRuntimeStatus::ErrorSourceGet() const {
    const int code = impl().Code(Wire::RuntimeStatusId::TransmitErrorSource);
    if (code < 0 || code > static_cast<int>(transmit_error_source::TXUSER)) return transmit_error_source::UNKNOWN;
    return static_cast<transmit_error_source>(code);
}

std::int64_t StreamRuntimeStatus::RefreshTimestampGet() const { return impl().refreshTimestamp; }

std::string ConvertRuntimeTransmitStatus(StreamRuntimeStatus::transmit_status status) {
    return kStatusTexts.ToText(status);
}
std::string ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status status) {
    return kErrorStatusTexts.ToText(status);
}
std::string ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source source) {
    return kErrorSourceTexts.ToText(source);
}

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
