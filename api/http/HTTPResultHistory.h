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
    explicit HTTPResultHistory(HTTPSessionInfo& info);
    /// For an owner other than an HTTP session information: its connection and remote id.
    HTTPResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& ownerId);
    ~HTTPResultHistory() override;

    /// The HTTP session information this history belongs to. A history
    /// without one raises ConfigError "NullPointerException: HTTPSessionInfo".
    HTTPSessionInfo& GetHTTPSessionInfo();

private:
    HTTPSessionInfo* fInfo = nullptr;
};

}  // namespace API
