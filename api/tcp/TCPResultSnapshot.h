#pragma once
// The cumulative TCP counters of one HTTP session as the server last reported
// them (see TCPResultFamily.h). The TCP session information builds it (filled
// by one "TCP.SessionInfo.GetCumulativeSnapshot") when it is initialized.

#include "api/core/ResultSnapshotBase.h"
#include "api/tcp/TCPResultFamily.h"

namespace API {

class TCPSessionInfo;

class TCPResultSnapshot : public ResultSnapshotBase<TCPResultFamily> {
public:
    explicit TCPResultSnapshot(TCPSessionInfo& info);
    /// For an owner other than a TCP session information: its connection and remote id.
    TCPResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& ownerId);
    ~TCPResultSnapshot() override;
};

}  // namespace API
