#pragma once
// The HTTP counter history of one session: its cumulative and interval
// counter sets (see HTTPResultFamily.h). Built without a request; its
// Initialize() fills it with one "HTTP.SessionInfo.GetCombinedSnapshotHistory".

#include "api/core/ResultHistoryBase.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultFamily.h"

namespace API {

class HTTPSessionInfo;

class HTTPResultHistory : public ResultHistoryBase<HTTPResultFamily> {
public:
    /// The history of `ownerId` on `client`, owned by `owner`; `info` is the
    /// HTTP session information it hands out (null under another owner) and
    /// `side` the session's side, which its entries' average data speed reads.
    HTTPResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& ownerId, HTTPSessionInfo* info = nullptr,
                      HTTPSessionSide side = HTTPSessionSide());
    ~HTTPResultHistory() override;

    /// The HTTP session information this history belongs to. A history
    /// without one raises ConfigError "NullPointerException: HTTPSessionInfo".
    HTTPSessionInfo& GetHTTPSessionInfo();

    /// The side of the session (native only).
    HTTPSessionSide SessionSideGet() const { return fSide; }

private:
    HTTPSessionInfo* fInfo = nullptr;
    const HTTPSessionSide fSide;
};

}  // namespace API
