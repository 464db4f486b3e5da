#pragma once
// What the simulated server refuses of the HTTP areas' settings beyond the
// Check column of their tables (sim/core/SettingHandlers.h, ServerCheck):
// every source file that registers these rows' handlers includes this one.
//
//   type of service                     0 to 255
//   IPv6 flow label                     0 to 1048575 (the header's 20 bits)
//   TCP maximum segment size            1 to 65535
//   rate limits, receive window, slow start threshold,
//   an endpoint request's initial time to wait   not negative
//   a history's sampling interval       at least 1 ns
//   a history's buffer length           at least one sample
//   a remote address                    an IPv4 or IPv6 address (no name is resolved)
//
// Numbers out of range: InvalidConfig "Value out of range: <v>"; an address
// that is none: BadIPAddress "<text>".

#include <cstdint>
#include <limits>

#include "sim/core/SettingHandlers.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPClientEndpointCommands.h"
#include "types/HTTPMultiClientCommands.h"
#include "types/HTTPMultiServerCommands.h"
#include "types/HTTPServerCommands.h"

namespace loadspring {
namespace sim {

namespace ServerChecks {
constexpr long long kLargest = std::numeric_limits<long long>::max();
using Byte = InRange<0, 255>;
using FlowLabel = InRange<0, 0xFFFFF>;
using SegmentSize = InRange<1, 65535>;
using NotNegative = InRange<0, kLargest>;
using Positive = InRange<1, kLargest>;
}  // namespace ServerChecks

#define LS_SIM_SERVER_CHECK(RowType, CheckType) \
    template <>                                 \
    struct ServerCheck<RowType> {               \
        using type = CheckType;                 \
    }

// A port's HTTP client (and an endpoint device's).
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::RequestRateLimitSetting, ServerChecks::NotNegative);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::TypeOfServiceSetting, ServerChecks::Byte);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::FlowLabelSetting, ServerChecks::FlowLabel);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::MaximumSegmentSizeSetting, ServerChecks::SegmentSize);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::ReceiveWindowInitialSizeSetting, ServerChecks::NotNegative);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::SlowStartThresholdSetting, ServerChecks::NotNegative);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::HistorySamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::HistorySamplingBufferLengthSetting, ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::TcpHistorySamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::TcpHistorySamplingBufferLengthSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Client::RequestInitialTimeToWaitSetting, ServerChecks::NotNegative);

// A port's HTTP multi-session client.
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiClient::RemoteAddressSetting, IpAddressText);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiClient::FlowLabelSetting, ServerChecks::FlowLabel);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiClient::MaximumSegmentSizeSetting, ServerChecks::SegmentSize);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiClient::SamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiClient::SamplingBufferLengthSetting, ServerChecks::Positive);

// A port's HTTP server.
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Server::MaximumSegmentSizeSetting, ServerChecks::SegmentSize);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Server::HistorySamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Server::HistorySamplingBufferLengthSetting, ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Server::TcpHistorySamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::Server::TcpHistorySamplingBufferLengthSetting,
                    ServerChecks::Positive);

// A port's HTTP multi-session server.
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiServer::MaximumSegmentSizeSetting, ServerChecks::SegmentSize);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiServer::SamplingIntervalDurationSetting,
                    ServerChecks::Positive);
LS_SIM_SERVER_CHECK(Morvanta::Communication::HTTP::MultiServer::SamplingBufferLengthSetting, ServerChecks::Positive);

#undef LS_SIM_SERVER_CHECK

}  // namespace sim
}  // namespace loadspring
