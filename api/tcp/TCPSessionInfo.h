#pragma once
// The TCP view of one HTTP session: the state of its connection, the
// congestion avoidance algorithm, the maximum segment size and whether TCP
// Prague was negotiated, and the connection's counters as a result snapshot
// and history. The HTTP session information builds it on the first
// TcpSessionInfoGet (after "TCP.SessionInfo.Create" with the session
// information's remote id answered the new id) and owns it; Initialize builds
// the result snapshot (filled once). The algorithm, the segment size and the Prague flag are asked once
// and kept; the state is asked on every call. The area has no
// destroy command: releasing sends nothing.

#include <memory>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/ResultHolder.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "api/tcp/TCPConnectionState.h"
#include "rpc/ClientObject.h"

namespace API {

class TCPResultSnapshot;
class TCPResultHistory;

class TCPSessionInfo : public AbstractObject,
                       public Morvanta::RPC::ClientObject<TCPSessionInfo>,
                       public proxy::Proxiable<TCPSessionInfo> {
public:
    /// The TCP view `id` on the test server that `client` reaches, owned by
    /// `owner` (the HTTP session information that created it). Sends nothing.
    TCPSessionInfo(AbstractObject& owner, const Morvanta::RPC::Client& client, const Morvanta::RPC::RemoteId& id);
    ~TCPSessionInfo() override;

    bool Initialize() override;
    bool Finalize() override;
    void RefreshImpl() override;

    /// The state of the connection, a TCPConnectionState_ value
    /// (TCPConnectionState_ESTABLISHED while it is open), asked on every call.
    /// A value outside 1 to 11 raises RuntimeError
    /// "API::InvalidEnumException<API::TCPConnectionState>: ...".
    TCPConnectionState ConnectionStateGet() const;
    /// The congestion avoidance algorithm in use, asked once and kept.
    TCPCongestionAvoidanceAlgorithm CongestionAvoidanceAlgorithmGet() const;
    /// The largest segment the connection may send, in bytes; asked once and kept.
    int MaximumSegmentSizeGet() const;
    /// Whether TCP Prague is or was in use on the connection; asked once and kept.
    bool PragueIsEnabled() const;

    /// The connection's TCP counters, made (and filled) when this object is initialized;
    /// later calls return the same object and send nothing.
    TCPResultSnapshot* ResultGet();
    /// The connection's TCP counter history, made on the first call.
    TCPResultHistory* ResultHistoryGet();

    void RegisterAttributes();

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
    // The connection's TCP counters and their history, built on first use
    // (ResultGet, ResultHistoryGet). Finalize and the destructor release the
    // history, then the snapshot.
    ResultHolder<TCPResultSnapshot> fResult;
    ResultHolder<TCPResultHistory> fHistory;
};

}  // namespace API
