#pragma once
// Whether a port stream transmits, and when an error stopped it, what kind of
// error and where it came from: the server's last answer to
// "Stream.GetRuntimeStatus". Built by the stream's StatusGet (which fills it
// with one request); refreshed alone by Refresh or with the other status
// objects of its connection by a batched refresh ("Stream.GetRuntimeStatus/Batch"
// when the server lists it). Getters answer from the last answer; a failed
// refresh keeps it. The object sends nothing when it is released.
//
// Server codes and what the getters make of them:
//   transmit status        1: INACTIVE, 2: ACTIVE, other: UNKNOWN
//   transmit error status  0: NONE, 1: OUT_OF_RESOURCES, other: UNKNOWN
//   transmit error source  0 to 3: NONE, INTERFACE_HARDWARE,
//                          SCHEDULING_CONFLICT, TXUSER; other: UNKNOWN
// A status the reply leaves out reads as INACTIVE / NONE / NONE.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "types/Batch.h"
#include "types/StreamCommands.h"

namespace API {

class Stream;

class StreamRuntimeStatus
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<StreamRuntimeStatus,
                                    Morvanta::Communication::Bound<Morvanta::Communication::Stream::GetRuntimeStatus>>,
      public proxy::Proxiable<StreamRuntimeStatus> {
public:
    enum class transmit_status { UNKNOWN = -1, INACTIVE = 0, ACTIVE = 1 };
    enum class transmit_error_status { UNKNOWN = -1, NONE = 0, OUT_OF_RESOURCES = 1 };
    enum class transmit_error_source {
        UNKNOWN = -1,
        NONE = 0,
        INTERFACE_HARDWARE = 1,
        SCHEDULING_CONFLICT = 2,
        TXUSER = 3
    };

    /// Sends "Stream.GetRuntimeStatus" [stream remote id]; a failure propagates.
    explicit StreamRuntimeStatus(Stream& stream);
    ~StreamRuntimeStatus() override;

    /// Registers "Refresh timestamp", "Status", "ErrorStatus" and "ErrorSource".
    bool Initialize() override;
    bool Finalize() override;
    /// One "Stream.GetRuntimeStatus"; the values change only when it succeeds.
    void RefreshImpl() override;

    /// Whether the stream transmits: ACTIVE while a run sends, INACTIVE when it
    /// is done or never started (StreamRuntimeStatus_transmit_status_ constants).
    transmit_status StatusGet() const;
    /// NONE, or OUT_OF_RESOURCES when more was to be sent than the link carries
    /// (StreamRuntimeStatus_transmit_error_status_ constants).
    transmit_error_status ErrorStatusGet() const;
    /// Where an error came from, when ErrorStatusGet is not NONE
    /// (StreamRuntimeStatus_transmit_error_source_ constants).
    transmit_error_source ErrorSourceGet() const;
    /// When the server answered, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const;

    // The batched refresh (RefreshableResultImpl).
    using Command = Morvanta::Communication::Bound<Morvanta::Communication::Stream::GetRuntimeStatus>;
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const;
    void AcceptResult(const Morvanta::Communication::Stream::RuntimeStatusResult& result);

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

/// "UnknownTransmitStatus", "Inactive", "Active"; any other value raises
/// RuntimeError "API::InvalidEnumException<...>: ...".
std::string ConvertRuntimeTransmitStatus(StreamRuntimeStatus::transmit_status status);
/// "UnknownErrorStatus", "None", "OutOfResources"; any other value raises
/// RuntimeError "API::InvalidEnumException<...>: ...".
std::string ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status status);
/// "UnknownErrorSource", "None", "Interface", "SchedulingConflict", "TxUser";
/// any other value raises RuntimeError "API::InvalidEnumException<...>: ...".
std::string ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source source);

std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_status status);
std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_error_status status);
std::ostream& operator<<(std::ostream& os, StreamRuntimeStatus::transmit_error_source source);

}  // namespace API
