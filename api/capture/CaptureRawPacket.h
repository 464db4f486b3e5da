#pragma once
// The raw packet capture of a port: the server records the frames the port
// receives that match the capture's filter (a BPF filter text; empty: every
// frame) while the capture is started. Created by the port's
// RxCaptureBasicAdd ("Capture.Add" with the port's remote id), which then
// initializes it ("Capture.SetFilter" with the empty text). Released by
// RxCaptureBasicRemove or with the port, before the port's other children.
//
// The capture keeps no run state: Start and Stop may come in any order, and
// the server judges them. Its result snapshot is made on the first
// ResultGet() and downloads the recorded frames (CaptureResultSnapshot.h);
// a successful Start empties it, so the frames handed out before are released.
//
// Finalize releases the snapshot (which sends "Capture.Clear" and waits),
// then sends "Capture.Destroy" without waiting, every error dropped.

#include <memory>
#include <string>

#include "api/capture/Capture.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;

class CaptureRawPacket : public Capture,
                         public Morvanta::RPC::ClientObject<CaptureRawPacket>,
                         public proxy::Proxiable<CaptureRawPacket> {
public:
    /// Sends "Capture.Add" [port remote id] and keeps the returned id; a
    /// failing request propagates and leaves nothing behind.
    explicit CaptureRawPacket(LoadspringPort& port);
    ~CaptureRawPacket() override;

    /// Registers "Filter", then sets the empty filter.
    bool Initialize() override;
    /// Releases the snapshot, then sends "Capture.Destroy" without waiting.
    bool Finalize() override;

    /// Installs a BPF filter text on the server (empty: every frame) and keeps
    /// it once accepted. A text the server refuses raises its error
    /// (ConfigError "Bad filter: ...") and the earlier filter stays.
    void FilterSet(const std::string& filter) override;
    /// The filter the server accepted last; asks nothing.
    std::string FilterGet() const override;

    /// "Capture_<remote id>.out", the name of the server's recording; asks nothing.
    std::string FileNameRemoteGet() override;
    /// Starts the capture on the server, then empties the result snapshot
    /// when there is one (its frames are released and the server's recording
    /// cleared).
    void Start() override;
    /// Stops the capture on the server; the snapshot is left as it is.
    void Stop() override;
    /// The result snapshot, made (and filled) on the first call; a failing
    /// first call keeps nothing and the next call tries again.
    CaptureResultSnapshot* ResultGet() override;

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
