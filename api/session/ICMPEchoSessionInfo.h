#pragma once
// The echo counters of one ICMP echo session, kept from the last refresh
// (api/session/EchoFamily.h): made by the session's first SessionInfoGet,
// refreshed alone or in one batch per connection.

#include <cstdint>

#include "api/session/EchoFamily.h"

namespace API {

#ifndef SWIG
class ICMPEchoSessionInfo : public Detail::EchoSessionInfo<Detail::ICMPv4Echo> {
public:
#else
class ICMPEchoSessionInfo : public AbstractRefreshableResult {
public:
    /// Echo requests the session sent, as of the last refresh.
    std::int64_t TxEchoRequestsGet() const;
    /// Echo replies the session sent, as of the last refresh.
    std::int64_t TxEchoRepliesGet() const;
    /// Echo requests the session received, as of the last refresh.
    std::int64_t RxEchoRequestsGet() const;
    /// Echo replies the session received, as of the last refresh.
    std::int64_t RxEchoRepliesGet() const;
    /// The server's time of the last refresh, in nanoseconds since the epoch;
    /// 0 until one came from a server that reports it.
    std::int64_t RefreshTimestampGet() const;
#endif
    /// Made by the session's SessionInfoGet, with a first refresh.
    explicit ICMPEchoSessionInfo(ICMPEchoSession& session);
    ~ICMPEchoSessionInfo() override;
};

}  // namespace API
