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
    // What scripts see of both echo statistics (python/session.i).
    LS_ECHO_SESSION_INFO_GETTERS
#endif
    /// Made by the session's SessionInfoGet, with a first refresh.
    explicit ICMPEchoSessionInfo(ICMPEchoSession& session);
    ~ICMPEchoSessionInfo() override;
};

}  // namespace API
