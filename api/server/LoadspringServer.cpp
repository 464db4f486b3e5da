/*
 * Connects to one test server and mirrors its physical interfaces, users and service information
 * as child objects. The constructor opens the client and builds the service information.
 * Initialize then runs Update, which fetches the interface descriptors, matches them to known
 * interfaces by MAC address and names new ones from per-type counters, and only after that
 * installs the exception dispatcher on the client. UsersGet rebuilds the users from scratch on
 * each call by matching the server's remote ids to the test interfaces below this connection.
 * Finalize restores the client's default mapper and releases the children before the
 * implementation, and with it the client, is destroyed.
 */
#include "api/server/LoadspringServer.h"

#include <algorithm>
#include <exception>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ConnectionClient.h"
#include "api/core/ExceptionDispatcher.h"
#include "api/core/Exceptions.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "api/server/Schedule.h"
#include "types/ServerCommands.h"
#include "api/server/User.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "rpc/MessageClient.h"

namespace API {

namespace Command = Morvanta::Communication::Server;
using Morvanta::RPC::Client;

class LoadspringServer::Impl {
public:
    Impl(Loadspring& root, const std::string& host, int port, std::int64_t timeout)
        : root(root),
          host(host),
          dispatcher(host, Detail::ExceptionDispatcher::Unreachable::LoadspringServer),
          client(Detail::OpenConnectionClient(host, port, timeout)) {}

    // "<type>-<n>" with the type's next number, for the type texts "trunk",
    // "nontrunk" and "usb" (exact); empty for any other text.
    std::string NextName(const std::string& typeText) {
        // Pairs each accepted type text with the counter it advances, through a pointer to member,
        // so one loop serves all three types.
        struct TypeEntry {
            const char* text;
            std::uint32_t Impl::*counter;
        };
        static const TypeEntry kTypes[] = {
            {"trunk", &Impl::trunkCount},
            {"nontrunk", &Impl::nonTrunkCount},
            {"usb", &Impl::usbCount},
        };
        for (const TypeEntry& entry : kTypes) {
            // Pre-increment makes numbering start at 1: the first "trunk" gives "trunk-1", the
            // next "trunk-2". A counter moves only on a match and never goes back, so unknown
            // types use up no number and names are never reused.
            if (typeText == entry.text) return typeText + "-" + std::to_string(++(this->*entry.counter));
        }
        return std::string();
    }

    Loadspring& root;
    const std::string host;
    // Built with the host here but installed on the client only at the end of Initialize.
    Detail::ExceptionDispatcher dispatcher;
    std::uint32_t nonTrunkCount = 0;
    std::uint32_t trunkCount = 0;
    std::uint32_t usbCount = 0;
    // Released in the reverse order: service information, users, physical
    // interfaces, then the client is closed.
    std::unique_ptr<Client> client;
    ChildList<PhysicalInterface> physicalInterfaces;
    ChildList<User> users;
    ChildObject<LoadspringServerServiceInfo> serviceInfo;
};

LoadspringServer::LoadspringServer(Loadspring& root, const std::string& host, int port, std::int64_t timeout)
    : AbstractObject(root, "LoadspringServer"), fImpl(new Impl(root, host, port, timeout)) {
    // Created in the body rather than the initializer list because it takes this server, whose
    // fImpl must already hold the client.
    fImpl->serviceInfo = ChildObject<LoadspringServerServiceInfo>(new LoadspringServerServiceInfo(*this, host, port));
    fImpl->serviceInfo->Initialize();
    LS_LOG(TRACE, "Created LoadspringServer " << static_cast<const void*>(this));
}

LoadspringServer::~LoadspringServer() {
    LS_LOG(TRACE, "Destroyed LoadspringServer " << static_cast<const void*>(this));
}

bool LoadspringServer::Initialize() {
    if (!AbstractObject::Initialize()) return false;
    // A throw here ends Initialize before "Timestamp" is registered and before the dispatcher is
    // installed, so the error is not mapped.
    Update();
    RegisterAttribute("Timestamp", &LoadspringServer::TimestampGet);
    fImpl->dispatcher.install(*fImpl->client);
    return true;
}

bool LoadspringServer::Finalize() {
    // After the first Finalize fImpl is null, so a second call only reaches the base Finalize.
    if (fImpl) {
        // Set back before the dispatcher, which lives in fImpl, is destroyed.
        fImpl->client->setDefaultExceptionMapper();
        // Users go first because each one was created on a test interface that belongs to a
        // physical interface.
        fImpl->users.Clear();
        fImpl->physicalInterfaces.Clear();
        fImpl->serviceInfo.Reset();
        // Destroys the client last, after every child that sends through it.
        fImpl.reset();
    }
    return AbstractObject::Finalize();
}

void LoadspringServer::Update() {
    const std::vector<PhysicalInterface::Descriptor> descriptors = Send<Command::GetInterfaces>();
    for (const PhysicalInterface::Descriptor& descriptor : descriptors) {
        const std::string& mac = descriptor.getMACAddress();
        // A linear search of the known interfaces for each descriptor; the MAC address is the only
        // identity used to match them.
        const auto known =
            std::find_if(fImpl->physicalInterfaces.begin(), fImpl->physicalInterfaces.end(),
                         [&mac](const ChildObject<PhysicalInterface>& p) { return p->MacAddressGet() == mac; });
        if (known != fImpl->physicalInterfaces.end()) {
            (*known)->updateDescriptor(descriptor);
            continue;
        }
        const std::string name = fImpl->NextName(descriptor.getInterfaceType());
        if (name.empty()) {
            LS_LOG(ERROR, "Failed to generate name for interface of type " << descriptor.getInterfaceType() << ". "
                                                                           << "Interface address: " << mac);
            LS_LOG(ERROR, "Please update your client to use this interface.");
            continue;
        }
        // The current count, taken before Create, so ids run 0, 1, 2 in creation order. Skipped
        // descriptors take no id.
        const int id = static_cast<int>(fImpl->physicalInterfaces.Size());
        // Passes this server twice: once as the parent object and once as the server the interface
        // belongs to.
        fImpl->physicalInterfaces.Create(static_cast<AbstractObject&>(*this), *this, getClient(), id, descriptor, name);
    }
}

std::vector<PhysicalInterface*> LoadspringServer::PhysicalInterfacesGet() { return fImpl->physicalInterfaces.Items(); }

std::vector<PhysicalInterface*> LoadspringServer::PhysicalInterfacesGetByType(PhysicalInterfaceType type) {
    std::vector<PhysicalInterface*> found;
    for (PhysicalInterface* physical : fImpl->physicalInterfaces.Items()) {
        if (physical->TypeGet() == type) found.push_back(physical);
    }
    return found;
}

std::vector<std::string> LoadspringServer::InterfaceNamesGet() {
    std::vector<std::string> names;
    for (PhysicalInterface* physical : fImpl->physicalInterfaces.Items()) {
        for (LoadspringInterface* interface : physical->LoadspringInterfaceGet()) names.push_back(interface->NameGet());
    }
    return names;
}

LoadspringInterface* LoadspringServer::InterfaceGetByName(const std::string& name) {
    std::vector<LoadspringInterface*> found;
    // Collects every test interface below this server, across all physical interfaces.
    GetChildrenByType<LoadspringInterface>(found, [&name](LoadspringInterface* i) { return i->NameGet() == name; });
    // The duplicate check runs first, so several matches raise TechnicalError rather than
    // returning one of them.
    if (found.size() > 1) throw TechnicalError("Detected interfaces with identical ids");
    if (found.empty()) throw PrivateExceptions::UnknownLoadspringInterface(name);
    return found.front();
}

std::vector<User*> LoadspringServer::UsersGet() {
    // Pointers returned by the previous call are invalid after this.
    fImpl->users.Clear();
    const Command::GetUsers::result_type listed = Send<Command::GetUsers>();
    const std::vector<LoadspringInterface*> interfaces = GetChildrenByType<LoadspringInterface>();
    for (const auto& entry : listed) {
        // Each entry is handled on its own: a failure is logged and the loop moves on, and users
        // already created for that entry stay.
        try {
            const auto interface = std::find_if(interfaces.begin(), interfaces.end(), [&entry](LoadspringInterface* i) {
                return i->getRemoteId() == entry.first;
            });
            // An entry whose remote id matches none of this server's test interfaces is skipped
            // without a log.
            if (interface == interfaces.end()) continue;
            for (const std::string& name : entry.second) fImpl->users.Create(*interface, name);
        } catch (const std::exception& e) {
            LS_LOG(ERROR, "Failed to get users for " << entry.first.toString() << ". Reason: " << e.what());
        }
    }
    return fImpl->users.Items();
}

std::int64_t LoadspringServer::TimestampGet() const { return Send<Command::GetCurrentTimestamp>(); }

void LoadspringServer::ResultsRefreshAll() {
    // Gathers every refreshable result below this server and lets the root refresh them.
    fImpl->root.ResultsRefresh(GetChildrenByType<AbstractRefreshableResult>());
}

LoadspringServerServiceInfo* LoadspringServer::ServiceInfoGet() { return fImpl->serviceInfo.Get(); }

namespace {

void RequireSchedules(const std::vector<Schedule*>& schedules) {
    for (Schedule* schedule : schedules) {
        // The whole list is checked before any schedule is touched, so a null entry means none is
        // started or stopped.
        if (schedule == nullptr) throw PrivateExceptions::NullPointerException("Schedule");
    }
}

}  // namespace

void LoadspringServer::SchedulesStart(const std::vector<Schedule*>& schedules) {
    RequireSchedules(schedules);
    // No catch here: the first Start that throws ends the loop, and the schedules before it stay
    // started.
    for (Schedule* schedule : schedules) schedule->Start();
}

void LoadspringServer::SchedulesStop(const std::vector<Schedule*>& schedules) {
    RequireSchedules(schedules);
    for (Schedule* schedule : schedules) schedule->Stop();
}

Client& LoadspringServer::getClient() { return *fImpl->client; }
const Client& LoadspringServer::getClient() const { return *fImpl->client; }
const std::string& LoadspringServer::HostGet() const { return fImpl->host; }
Loadspring& LoadspringServer::RootGet() { return fImpl->root; }

void LoadspringServer::HandleError(const Morvanta::RPC::Exception& error) const {
    // The dispatcher always throws, which is why this method is declared noreturn.
    fImpl->dispatcher.translate_and_rethrow_rpc_exception(error);
}

}  // namespace API
