#include "api/capture/PacketDump.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "api/capture/OutputFile.h"
#include "api/core/DataSize.h"
#include "api/core/Exceptions.h"
#include "api/server/InterfaceChildren.h"
#include "api/server/LoadspringServer.h"
#include "api/server/PhysicalInterface.h"
#include "rpc/Interrupt.h"
#include "rpc/Logging.h"
#include "types/PacketDumpCommands.h"

namespace API {

namespace Command = Morvanta::Communication::PacketDump;

namespace {

// The most bytes asked for per part.
constexpr int kPartBytes = 1048576;
// How often the download thread, waiting for a part, looks whether a stop was asked.
constexpr std::chrono::milliseconds kStopPoll(20);
// A stop's wait for the part on its way, unless a test set another.
std::atomic<std::int64_t> gStopPartTimeoutMs{0};

std::chrono::milliseconds StopPartTimeout() {
    const std::int64_t ms = gStopPartTimeoutMs.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::milliseconds(kPacketDumpStopPartTimeout);
}
// The pause after an empty part.
constexpr std::chrono::seconds kIdlePause(1);

Morvanta::RPC::RemoteId CreatePacketDump(LoadspringInterface& interface) {
    if (!interface.HasCommand<Command::Create>()) throw UnsupportedFeature("PacketDump");
    return interface.Send<Command::Create>();
}

}  // namespace

// One running download: the file and the thread that fills it. The thread
// touches nothing of the dump but its (fixed) client and remote id; the file
// and the error belong to it until it has been joined.
class PacketDump::DownloadHelper {
public:
    // Creates or truncates the file; one that cannot be opened raises "Could not open <name>".
    DownloadHelper(const PacketDump& owner, const std::string& fileName) : fOwner(owner), fFile(fileName) {}
    ~DownloadHelper() { Join(); }

    void Launch() {
        fThread = std::thread([this] { Run(); });
    }
    int64_t ByteCount() const { return fByteCount.load(); }

    // Sends "PacketDump.Stop" (once) and waits for the thread; returns what
    // ended the download by itself, if anything.
    std::exception_ptr Stop() {
        if (!fStopped.exchange(true)) fOwner.SendNoWait<Command::Stop>();
        Join();
        return fFailure;
    }

private:
    void Join() {
        if (fThread.joinable()) fThread.join();
    }

    // Waits for the part on its way; once a stop was asked, for at most the
    // stop's part timeout more, then gives the part up with an error.
    template <class Reply>
    void AwaitPart(Reply& reply) const {
        using Clock = std::chrono::steady_clock;
        Clock::time_point deadline = Clock::time_point::max();
        while (!reply.wait_for(kStopPoll)) {
            if (!fStopped.load()) continue;
            const Clock::time_point now = Clock::now();
            const std::chrono::milliseconds timeout = StopPartTimeout();
            if (deadline == Clock::time_point::max()) {
                deadline = now + timeout;
            } else if (now >= deadline) {
                throw std::runtime_error("no reply to PacketDump.DownloadPart within " +
                                         std::to_string(timeout.count()) + " ms of the stop");
            }
        }
    }

    void Run() noexcept {
        while (!fStopped.load()) {
            try {
                auto reply = fOwner.SendAsync<Command::DownloadPart>(fByteCount.load(), kPartBytes);
                AwaitPart(reply);
                const std::string part = reply.get();
                fFile.write(part.data(), part.size());
                if (part.empty()) fFile.Flush();
                fByteCount.fetch_add(static_cast<int64_t>(part.size()));
                if (part.empty()) Morvanta::RPC::SleepInterruptibly(kIdlePause);
            } catch (const std::exception& e) {
                LS_LOG(ERROR, "PacketDump " << fOwner.getRemoteId().toString() << ": download to "
                                            << fFile.FileNameGet() << " ended: " << e.what());
                fFailure = std::current_exception();
                return;
            } catch (...) {
                LS_LOG(ERROR, "PacketDump " << fOwner.getRemoteId().toString() << ": download to "
                                            << fFile.FileNameGet() << " ended by an unknown error");
                fFailure = std::current_exception();
                return;
            }
        }
    }

    const PacketDump& fOwner;
    Detail::OutputFile fFile;
    std::atomic<int64_t> fByteCount{0};
    std::atomic<bool> fStopped{false};
    std::exception_ptr fFailure;
    std::thread fThread;
};

namespace Detail {
void SetPacketDumpStopPartTimeoutForTesting(std::chrono::milliseconds timeout) {
    gStopPartTimeoutMs.store(timeout.count());
}
}  // namespace Detail

class PacketDump::Impl {
public:
    explicit Impl(LoadspringInterface& interface) : interface(interface) {}

    LoadspringInterface& interface;
    int64_t lastKnownSize = 0;
    std::string filter;
    int32_t snapshotLength = 0;
    std::string fileName;
    std::unique_ptr<DownloadHelper> download;

    int64_t Size() {
        if (download) lastKnownSize = download->ByteCount();
        return lastKnownSize;
    }
    // Ends the running download; returns the error that had ended it already.
    std::exception_ptr EndDownload() {
        if (!download) return nullptr;
        std::exception_ptr failure = download->Stop();
        lastKnownSize = download->ByteCount();
        download.reset();
        return failure;
    }
};

PacketDump::PacketDump(LoadspringInterface& interface)
    : AbstractObject(interface, "PacketDump"),
      ClientObject(interface.getClient(), CreatePacketDump(interface)),
      fImpl(new Impl(interface)) {
    try {
        fImpl->filter = Send<Command::GetFilter>();
        fImpl->snapshotLength = Send<Command::GetSnapshotLength>();
    } catch (...) {
        SendNoWait<Command::Destroy>();
        throw;
    }
}

PacketDump::~PacketDump() {
    // Without Finalize a running download still ends here, before its file goes.
    if (fImpl) fImpl->EndDownload();
}

bool PacketDump::Initialize() {
    RegisterAttribute("SnapshotLength", &PacketDump::SnapshotLengthGet);
    RegisterAttribute("Filter", &PacketDump::FilterGet);
    RegisterAttribute("Status", [this] { return std::string(fImpl->download ? "Active" : "Inactive"); });
    RegisterAttribute("Size", [this] { return DataSize(fImpl->Size()).toString(); });
    RegisterAttribute("File", &PacketDump::FileNameGet);
    return AbstractObject::Initialize();
}

bool PacketDump::Finalize() {
    // The error was logged when it ended the download.
    fImpl->EndDownload();
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

void PacketDump::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    fImpl->filter = filter;
}

std::string PacketDump::FilterGet() const { return fImpl->filter; }

void PacketDump::SnapshotLengthSet(int32_t length) {
    Send<Command::SetSnapshotLength>(static_cast<int>(length));
    fImpl->snapshotLength = length;
}

int32_t PacketDump::SnapshotLengthGet() const { return fImpl->snapshotLength; }

void PacketDump::Start(const std::string& fileName) {
    if (fImpl->download) return;
    auto download = std::make_unique<DownloadHelper>(*this, fileName);
    Send<Command::Start>();
    download->Launch();
    fImpl->download = std::move(download);
    fImpl->fileName = fileName;
}

void PacketDump::Stop() {
    if (std::exception_ptr failure = fImpl->EndDownload()) std::rethrow_exception(failure);
}

std::string PacketDump::FileNameGet() const { return fImpl->fileName; }

int64_t PacketDump::FileSizeGet() const { return fImpl->Size(); }

LoadspringServer* PacketDump::ServerGet() { return &fImpl->interface.GetPhysicalInterface().GetLoadspringServer(); }

LoadspringInterface* PacketDump::GetLoadspringInterface() { return &fImpl->interface; }

// ---- packet dumps on the interface and the server -----------------------------------------

PacketDump* LoadspringInterface::PacketDumpCreate() {
    return Detail::InterfaceChildren<PacketDump>::Create(*this, Detail::InterfaceRow::PacketDumps, *this);
}
void LoadspringInterface::PacketDumpDestroy(PacketDump& dump) {
    Detail::InterfaceChildren<PacketDump>::Remove(*this, Detail::InterfaceRow::PacketDumps, dump);
}

PacketDump* LoadspringServer::PacketDumpCreate(LoadspringInterface& interface) { return interface.PacketDumpCreate(); }
PacketDump* LoadspringServer::PacketDumpCreate(const std::string& interfaceName) {
    return InterfaceGetByName(interfaceName)->PacketDumpCreate();
}
void LoadspringServer::PacketDumpDestroy(PacketDump& dump) { dump.GetLoadspringInterface()->PacketDumpDestroy(dump); }

}  // namespace API
