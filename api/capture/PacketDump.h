#pragma once
// A packet dump of a test interface: the server dumps the interface's traffic
// (reduced by a BPF filter, each packet cut to the snapshot length) as a pcap
// stream, and a thread of the dump appends that stream, part by part
// ("PacketDump.DownloadPart", at most 1 MiB each), unchanged to a local file.
// Created by the interface's PacketDumpCreate and owned by the interface.
//
// The download thread only talks to the server and writes the file. A failing
// part or file write ends it: the error is logged at ERROR, and the next Stop
// raises it once, after it has completed. Finalize never raises it.
//
// Finalize stops a running download ("PacketDump.Stop" without waiting, then
// the thread is joined), then sends "PacketDump.Destroy" without waiting.
//
// A stop waits for the part on its way for at most
// kPacketDumpStopPartTimeout: a part that does not come by then is given up,
// and the download ends with that error.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringInterface;
class LoadspringServer;

// How long a stop waits for the part on its way before giving it up.
constexpr std::chrono::seconds kPacketDumpStopPartTimeout{10};

namespace Detail {
// The same for the stops from now on (tests shorten it); zero puts
// kPacketDumpStopPartTimeout back.
void SetPacketDumpStopPartTimeoutForTesting(std::chrono::milliseconds timeout);
}  // namespace Detail

class PacketDump : public AbstractObject,
                   public Morvanta::RPC::ClientObject<PacketDump>,
                   public proxy::Proxiable<PacketDump> {
public:
    /// Sends "PacketDump.Create" [interface], then reads the filter and the
    /// snapshot length. Without "PacketDump.Create" in the server's command
    /// list: API::UnsupportedFeature "PacketDump", nothing sent. When a read
    /// fails, "PacketDump.Destroy" goes out (unawaited) before the error.
    explicit PacketDump(LoadspringInterface& interface);
    ~PacketDump() override;

    /// Registers "SnapshotLength", "Filter", "Status", "Size", "File".
    bool Initialize() override;
    /// Stops a running download, then sends "PacketDump.Destroy" unawaited.
    bool Finalize() override;

    /// "PacketDump.SetFilter"; the text is kept once the server accepted it.
    void FilterSet(const std::string& filter);
    std::string FilterGet() const;
    /// "PacketDump.SetSnapshotLength"; kept once the server accepted it.
    void SnapshotLengthSet(int32_t length);
    int32_t SnapshotLengthGet() const;

    /// Opens (creates or truncates) the file, sends "PacketDump.Start" and
    /// starts the download. Does nothing while a download runs. A file that
    /// cannot be opened: API::PrivateExceptions::InvalidArgumentException
    /// "Could not open <name>", nothing sent.
    void Start(const std::string& fileName);
    /// Sends "PacketDump.Stop" unawaited and waits for the download thread to
    /// finish its current pass (at most one part, or the rest of a one-second
    /// pause). A part that has not come within 10 seconds of the stop is
    /// given up. Raises once the error that ended the download by itself
    /// (a part given up included).
    void Stop();

    /// The file of the last successful Start; empty before the first.
    std::string FileNameGet() const;
    /// The bytes written so far by the running download, else by the last one.
    int64_t FileSizeGet() const;

    LoadspringServer* ServerGet();
    LoadspringInterface* GetLoadspringInterface();

private:
    class DownloadHelper;
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
