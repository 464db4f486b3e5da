#pragma once
// The TCP counter history of one HTTP session: its cumulative and interval
// counter sets (see TCPResultFamily.h). Built without a request; its
// Initialize() fills it with one "TCP.SessionInfo.GetCombinedSnapshotHistory".

#include "api/core/ResultHistoryBase.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultFamily.h"

namespace API {

class TCPSessionInfo;

class TCPResultHistory : public ResultHistoryBase<TCPResultFamily> {
public:
    /// The history of `ownerId` on `client`, owned by `owner`; `info` is the
    /// TCP session information it hands out (null under another owner).
    TCPResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client, const Morvanta::RPC::RemoteId& ownerId,
                     TCPSessionInfo* info = nullptr);
    ~TCPResultHistory() override;

    /// The TCP session information this history belongs to. A history
    /// without one raises ConfigError "NullPointerException: TCPSessionInfo".
    TCPSessionInfo& GetTCPSessionInfo();

private:
    TCPSessionInfo* fInfo = nullptr;
};

}  // namespace API
