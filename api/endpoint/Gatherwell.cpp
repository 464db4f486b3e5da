/*
 * Manages one RPC connection to a meeting server and the proxy objects that hang off it. The
 * constructor opens the client and builds the service information. Initialize then installs the
 * exception dispatcher. Finalize puts the default mapper back, releases devices, users and service
 * information, and drops the Impl. Device proxies live in a map keyed by identifier and are made
 * on demand by DeviceGet or DeviceListGet. DevicesStart sends all their remote ids in one command,
 * and UsersGet rebuilds the user list from scratch on every call.
 */
#include "api/endpoint/Gatherwell.h"

#include <map>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/ConnectionClient.h"
#include "api/core/ExceptionDispatcher.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/UserMobile.h"
#include "api/server/Loadspring.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "types/EndpointCommands.h"

namespace API {

namespace Command = Morvanta::Communication::GWDaemon;
using Morvanta::RPC::Client;
using Morvanta::RPC::RemoteId;

// Holds all per-connection state behind the public class, so that Finalize can drop it in one
// reset.
class Gatherwell::Impl {
public:
    Impl(Loadspring& root, const std::string& host, int port, std::int64_t timeout)
        : root(root),
          host(host),
          dispatcher(host, Detail::ExceptionDispatcher::Unreachable::Gatherwell),
          client(Detail::OpenConnectionClient(host, port, timeout)) {}

    // Devices and users are released before the client closes; the reverse
    // of this order when the implementation goes without Finalize.
    Loadspring& root;
    const std::string host;
    // Built with the host and an unreachable kind, but it takes effect only once Initialize
    // installs it on the client.
    Detail::ExceptionDispatcher dispatcher;
    // Opened in the initializer list, so a connection failure throws before the constructor body
    // runs and no service information is made.
    std::unique_ptr<Client> client;
    std::map<std::string, ChildObject<Roamlet>> devices;  // by identifier, byte-wise
    ChildList<UserMobile> users;
    ChildObject<GatherwellServiceInfo> serviceInfo;
};

Gatherwell::Gatherwell(Loadspring& root, const std::string& host, int port, std::int64_t timeout)
    : AbstractObject(root, "Gatherwell"), fImpl(new Impl(root, host, port, timeout)) {
    // Made only after the client is open, because the service information sends its commands over
    // this connection.
    fImpl->serviceInfo = ChildObject<GatherwellServiceInfo>(new GatherwellServiceInfo(*this, host, port));
    fImpl->serviceInfo->Initialize();
    LS_LOG(TRACE, "Created Gatherwell " << static_cast<const void*>(this));
}

Gatherwell::~Gatherwell() { LS_LOG(TRACE, "Destroyed Gatherwell " << static_cast<const void*>(this)); }

bool Gatherwell::Initialize() {
    if (!AbstractObject::Initialize()) return false;
    RegisterAttribute("Timestamp", &Gatherwell::TimestampGet);
    // Installed last: when the base fails, false is returned and the client keeps its default
    // mapping.
    fImpl->dispatcher.install(*fImpl->client);
    return true;
}

bool Gatherwell::Finalize() {
    if (fImpl) {
        fImpl->client->setDefaultExceptionMapper();
        // The map is emptied before any proxy is released, so a DeviceDestroy reached during the
        // release finds no entry and returns.
        std::map<std::string, ChildObject<Roamlet>> devices;
        devices.swap(fImpl->devices);
        devices.clear();
        fImpl->users.Clear();
        fImpl->serviceInfo.Reset();
        // Dropping the Impl closes the client, after every child released above has gone.
        fImpl.reset();
    }
    return AbstractObject::Finalize();
}

Roamlet* Gatherwell::DeviceGet(const std::string& identifier) {
    // A held proxy is returned as is, with no request to the server, so repeated calls with one
    // identifier yield one pointer.
    const auto held = fImpl->devices.find(identifier);
    if (held != fImpl->devices.end()) return held->second.Get();
    ChildObject<Roamlet> device(new Roamlet(*this, identifier));
    try {
        // Initialize contacts the server. On failure the proxy is released and the error rethrown
        // before anything enters the map, so a later call tries again.
        device->Initialize();
    } catch (...) {
        device.Reset();
        throw;
    }
    fImpl->devices.emplace(identifier, device);
    return device.Get();
}

void Gatherwell::DeviceDestroy(Roamlet& device) {
    // Only this connection's proxy: another connection's proxy of the same
    // device shares the identifier but is not ours to release.
    const auto held = fImpl->devices.find(device.DeviceIdentifierGet());
    // A missing entry means the device was already destroyed, and nothing is sent then.
    if (held == fImpl->devices.end() || held->second.get() != &device) return;
    // The proxy is copied out and erased from the map before its release, so the registry no
    // longer lists it while it goes.
    ChildObject<Roamlet> released = held->second;
    fImpl->devices.erase(held);
    released.Reset();
}

std::vector<Roamlet*> Gatherwell::DeviceListGet() {
    const std::vector<RemoteId> ids = Send<Command::GetDevices>(IdentifyUser());
    for (const RemoteId& id : ids) {
        bool known = false;
        for (const auto& entry : fImpl->devices) {
            // Held proxies are matched by remote id with a linear scan per listed id; three listed
            // ids against ten held proxies take up to thirty comparisons.
            if (entry.second->getRemoteId() == id) {
                known = true;
                break;
            }
        }
        if (known) continue;
        ChildObject<Roamlet> device(new Roamlet(*this, id));
        try {
            device->Initialize();
        } catch (...) {
            device.Reset();
            throw;
        }
        // A second proxy of an identifier already held is released again.
        fImpl->devices.emplace(device->DeviceIdentifierGet(), device);
    }
    std::vector<Roamlet*> devices;
    // Iterating the std::map yields proxies in ascending byte-wise identifier order, including
    // those the server did not list this time.
    for (const auto& entry : fImpl->devices) devices.push_back(entry.second.Get());
    return devices;
}

int Gatherwell::DeviceListLengthGet() const {
    // The answer is cut to its low 32 bits before it becomes an int.
    return static_cast<int>(static_cast<std::uint32_t>(Send<Command::GetDeviceListSize>()));
}

std::vector<std::string> Gatherwell::DeviceIdentifiersGet() const {
    return Send<Command::GetRegisteredDeviceIdentifiers>();
}

namespace {

// Checks the whole list before any device is touched, so a null in last place stops the call with
// nothing prepared or started.
void RequireDevices(const std::vector<Roamlet*>& devices) {
    for (Roamlet* device : devices) {
        if (device == nullptr) throw PrivateExceptions::NullPointerException("Roamlet");
    }
}

}  // namespace

void Gatherwell::DevicesPrepareAsync(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    for (Roamlet* device : devices) device->PrepareAsync();
}

void Gatherwell::DevicesPrepare(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    for (Roamlet* device : devices) device->Prepare();
}

long long Gatherwell::DevicesStart(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    std::vector<RemoteId> ids;
    ids.reserve(devices.size());
    // All ownership checks finish before the send, so one foreign device means no device starts.
    for (Roamlet* device : devices) {
        // Another connection's remote id means nothing here, or another device.
        if (device->GatherwellGet() != this) {
            throw PrivateExceptions::InvalidArgumentException("Roamlet " + device->DeviceIdentifierGet() +
                                                              " belongs to another Gatherwell");
        }
        ids.push_back(device->getRemoteId());
    }
    // One command carries every id, and it is sent for an empty list too.
    return Send<Command::StartMobileDevices>(ids);
}

// Takes the proxies from the object tree under this connection, not from the device map.
long long Gatherwell::DevicesStartAll() { return DevicesStart(GetChildrenByType<Roamlet>()); }

long long Gatherwell::TimestampGet() const { return Send<Command::GetCurrentTimestamp>(); }

// Hands every refreshable result under this connection to the root in a single call.
void Gatherwell::ResultsRefreshAll() { fImpl->root.ResultsRefresh(GetChildrenByType<AbstractRefreshableResult>()); }

GatherwellServiceInfo* Gatherwell::ServiceInfoGet() { return fImpl->serviceInfo.Get(); }

std::vector<UserMobile*> Gatherwell::UsersGet() {
    // Cleared first, so the previous call's users are released even when GetUsers then fails.
    fImpl->users.Clear();
    const Command::UserMap listed = Send<Command::GetUsers>();
    for (const auto& entry : listed) {
        // The try covers one server entry: a failure is logged and the loop goes on. Users already
        // made for that entry stay listed, so for names a, b where b fails, a is kept.
        try {
            for (const std::string& name : entry.second) fImpl->users.Create(this, entry.first, name);
        } catch (const std::exception& e) {
            LS_LOG(ERROR, "Failed to get users for " << entry.first << ". Reason: " << e.what());
        }
    }
    return fImpl->users.Items();
}

Client& Gatherwell::getClient() { return *fImpl->client; }
const Client& Gatherwell::getClient() const { return *fImpl->client; }
Loadspring& Gatherwell::RootGet() { return fImpl->root; }

}  // namespace API
