/*
 * Client-side test port: construction creates the port on the server through its interface and
 * keeps the remote id, and Finalize sends Destroy. The Impl holds everything the port owns
 * locally: one layer 2 and one layer 3 configuration, the row slots filled by other areas, adopted
 * children, and a capability list built lazily from the server's answer plus version-dependent
 * defaults. ReleaseChildren tears these down in a fixed order while the Impl still exists, so
 * children can still reach the interface and server through the port. The interface, server and
 * root functions at the end create, list and destroy ports and send bulk start and stop commands
 * once per server.
 */
#include "api/port/LoadspringPort.h"

#include <boost/lexical_cast.hpp>
#include <climits>
#include <map>
#include <stdexcept>
#include <utility>

#include "api/core/Capability.h"
#include "api/core/CapabilityLookup.h"
#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/port/AttachedChildren.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/PortAttachment.h"
#include "api/server/InterfaceChildren.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "api/server/PhysicalInterface.h"
#include "types/PortCommands.h"
#include "types/ServerCommands.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "types/Capability.h"

namespace API {

namespace Command = Morvanta::Communication::Port;
namespace Wire = Morvanta::Communication;

namespace {

// Runs in the base initializer, before the Impl exists; the user identity is the only argument,
// and the returned id becomes the port's remote id.
Morvanta::RPC::RemoteId CreateOnServer(LoadspringInterface& interface) {
    const std::string user = IdentifyUser();
    return interface.Send<Command::Create>(user);
}

// Builds T, wraps it in a handle of the slot's class and initializes it; only
// then is the slot filled. A failing Initialize releases the new object.
template <class T, class Base, class... Args>
T* FillSlot(ChildObject<Base>& slot, Args&&... args) {
    // A local handle owns the object while Initialize runs, so a throw leaves the slot empty and a
    // later Set can try again.
    ChildObject<Base> handle(new T(std::forward<Args>(args)...));
    handle->Initialize();
    slot = handle;
    // slot.get() yields the Base pointer of the object built as T, and the static_cast turns it
    // back into T.
    return static_cast<T*>(slot.get());
}

// ---- capabilities --------------------------------------------------------------

struct Version {
    // These defaults remain when the version text cannot be parsed, so such a server counts as
    // 2.0.
    long long major = 2;
    long long minor = 0;
    // Major is compared first, then minor: 2.9 is at least 2.3 but not 2.20, and 3.0 is at least
    // 2.22 whatever its minor.
    bool AtLeast(long long x, long long y) const { return major > x || (major == x && minor >= y); }
};

// Major and minor of "<major>.<minor>.<rest>"; each part must be a whole
// decimal number (boost::bad_lexical_cast otherwise). Fewer than two dots:
// logged, and 2.0 is assumed.
Version ParseVersion(const std::string& text) {
    // For "2.22.1", first is 1 and second is 4, so major comes from "2", minor from "22" and the
    // rest is "1".
    const std::size_t first = text.find('.');
    const std::size_t second = first == std::string::npos ? std::string::npos : text.find('.', first + 1);
    Version version;
    if (second == std::string::npos) {
        LS_LOG(WARNING, "LoadspringPort: Unable to parse server version string '" << text << "': "
                                                                                  << "Unknown version format");
        return version;
    }
    version.major = boost::lexical_cast<long long>(text.substr(0, first));
    version.minor = boost::lexical_cast<long long>(text.substr(first + 1, second - first - 1));
    (void)boost::lexical_cast<long long>(text.substr(second + 1));
    return version;
}

template <class T>
void AddDefault(std::vector<Wire::Capability<T>>& list, Wire::CapabilityType type, T value, const char* version) {
    // A type the server already reported keeps the server's value; a default is appended only when
    // its type is absent from the list.
    for (const auto& capability : list)
        if (capability.getType() == type) return;
    list.emplace_back(type, std::move(value), version);
}

}  // namespace

class LoadspringPort::Impl {
public:
    // The three callables in capabilityInputs run only when capabilities are first built; the
    // slots are sized to PortRow::Count.
    Impl(LoadspringPort& port, LoadspringInterface& interface, PortCapabilityInputs capabilityInputs)
        : port(port),
          interface(interface),
          capabilityInputs(std::move(capabilityInputs)),
          slots(static_cast<std::size_t>(Detail::PortRow::Count)) {}
    // This covers destruction without Finalize; after Finalize it is reached through fImpl.reset()
    // and runs the release a second time.
    ~Impl() { ReleaseChildren(); }

    void RequireLayer2() const {
        // Layer 3, and every area that calls PortAccess::RequireLayer2, needs the layer 2
        // configuration to be set first.
        if (!layer2) throw PrivateExceptions::Layer2NotSet();
    }

    template <class T>
    T* SetLayer3() {
        RequireLayer2();
        // A port takes one layer 3 configuration of either family: Layer3IPv6Set after
        // Layer3IPv4Set throws Layer3AlreadySet.
        if (layer3) throw PrivateExceptions::Layer3AlreadySet();
        // The configuration gets the port by reference; its constructor may already send commands,
        // as the IPv6 one does, and a throw leaves layer3 empty.
        return FillSlot<T>(layer3, port);
    }

    template <class T>
    T* GetLayer3() const {
        if (!layer3) throw PrivateExceptions::Layer3NotSet();
        // When the stored configuration is of the other family, dynamic_cast yields nullptr, and
        // that is returned rather than an exception thrown.
        return dynamic_cast<T*>(layer3.get());
    }

    void InitializeCapabilities();

    // Releases what the port holds, in the order of Finalize, while the
    // implementation stays in place: a child may ask the port for its
    // interface, server or client while it is released.
    void ReleaseChildren() noexcept {
        using Detail::PortRow;
        // Capabilities and adopted children go first, then the rows from kFirstPortChildRow up to
        // Result, then layer 3, the rows below kFirstPortChildRow and layer 2; the result rows go
        // last, the ResultHistory range before the Result range, with false as the third argument
        // instead of true.
        capabilities.Clear();
        attached.Clear();
        slots.Release(Detail::kFirstPortChildRow, PortRow::Result, true);
        layer3.Reset();
        slots.Release(PortRow(0), Detail::kFirstPortChildRow, true);
        layer2.Reset();
        slots.Release(PortRow::ResultHistory, PortRow::Count, false);
        slots.Release(PortRow::Result, PortRow::ResultHistory, false);
    }

    LoadspringPort& port;
    LoadspringInterface& interface;
    const PortCapabilityInputs capabilityInputs;

    ChildObject<Layer2Configuration> layer2;
    ChildObject<Layer3Configuration> layer3;
    // The rows of the areas (layer 2.5 and child lists, results), filled by
    // the operations each area defines (api/port/AttachedChildren.h).
    Detail::AttachedSlots slots;
    ChildList<AbstractObject> attached;
    Wire::CapabilityList wireCapabilities;
    ChildList<Capability> capabilities;
};

void LoadspringPort::Impl::InitializeCapabilities() {
    // A non-empty list means the work is already done, so the server is not asked again.
    if (!capabilities.Empty()) return;

    const Version version = ParseVersion(capabilityInputs.serverVersion());

    // The server is asked only when the port's client knows the command; otherwise the list holds
    // the defaults alone.
    if (port.HasCommand<Command::CapabilitiesGet>()) wireCapabilities = port.Send<Command::CapabilitiesGet>();

    const std::string series = capabilityInputs.serverSeries();
    // The version sets the stacking depth and three time-gated booleans; at 2.1, stacking is 1,
    // and distribution over time, packet dump and L4S are false.
    const bool below23 = !version.AtLeast(2, 3);
    bool combineChecksumTimestamp = true;
    long long stacking = below23 ? 1 : 4;
    // For these three series the checksum and timestamp combination defaults to false, and from
    // 2.3 on the interface type sets stacking: trunk 2, nontrunk 3, usb 0, and any other type
    // keeps 4. Series "9300" at 2.5 on "usb" therefore gets 0.
    if (series == "7300" || series == "7400" || series == "9300") {
        combineChecksumTimestamp = false;
        if (!below23) {
            const std::string type = capabilityInputs.interfaceType();
            if (type == "trunk")
                stacking = 2;
            else if (type == "nontrunk")
                stacking = 3;
            else if (type == "usb")
                stacking = 0;
        }
    }

    using T = Wire::CapabilityType;
    auto& b = wireCapabilities.booleans;
    AddDefault(b, T::IPv4, true, "2.0.0");
    AddDefault(b, T::IPv6, true, "2.0.0");
    AddDefault(wireCapabilities.integers, T::VlanStacking, stacking, "2.0.0");
    AddDefault(b, T::TxLatency, true, "2.0.0");
    AddDefault(b, T::RxLatencyBasic, true, "2.0.0");
    AddDefault(b, T::RxLatencyDistribution, true, "2.0.0");
    AddDefault(b, T::RxLatencyDistributionOverTime, version.AtLeast(2, 20), "2.20.0");
    AddDefault(b, T::CombineL4ChecksumTxTimestamp, combineChecksumTimestamp, "2.0.0");
    AddDefault(b, T::TxOutOfSequence, true, "2.0.0");
    AddDefault(b, T::RxOutOfSequenceBasic, true, "2.0.0");
    AddDefault(b, T::PacketDump, version.AtLeast(2, 9), "2.9.0");
    AddDefault(b, T::ScenarioStop, true, "2.0.0");
    AddDefault(b, T::ScenarioLiveResultUpdates, true, "2.0.0");
    AddDefault(b, T::HttpRequestDuration, true, "2.0.0");
    AddDefault(b, T::HttpRequestSize, true, "2.0.0");
    AddDefault(b, T::HttpRequestUri, true, "2.0.0");
    AddDefault(b, T::TcpL4S, version.AtLeast(2, 22), "2.22.0");

    AbstractObject* parent = &port;
    // Capability objects are created as children of the port in the order booleans, integers,
    // texts, and the list keeps that order.
    for (const auto& capability : wireCapabilities.booleans) capabilities.Create(parent, capability);
    for (const auto& capability : wireCapabilities.integers) capabilities.Create(parent, capability);
    for (const auto& capability : wireCapabilities.texts) capabilities.Create(parent, capability);
}

// ---- construction ----------------------------------------------------------------

LoadspringPort::LoadspringPort(LoadspringInterface& interface, PortCapabilityInputs capabilityInputs)
    : AbstractObject(interface, "LoadspringPort"), ClientObject(interface.getClient(), CreateOnServer(interface)) {
    // The try covers only the Impl allocation; if CreateOnServer throws, no server object exists
    // and nothing needs to be destroyed.
    try {
        fImpl.reset(new Impl(*this, interface, std::move(capabilityInputs)));
    } catch (...) {
        // The server object exists already: leave nothing behind.
        SendNoWait<Command::Destroy>();
        throw;
    }
}

LoadspringPort::~LoadspringPort() = default;

bool LoadspringPort::Initialize() {
    // MDL and Maximum MDL send a query each time the attribute is read.
    RegisterAttribute("Name", &LoadspringPort::InterfaceNameGet);
    RegisterAttribute("MDL", &LoadspringPort::MDLGet);
    RegisterAttribute("Maximum MDL", &LoadspringPort::MDLMaximumGet);
    return AbstractObject::Initialize();
}

bool LoadspringPort::Finalize() {
    // The fImpl guard makes Finalize repeatable: a second call releases nothing and sends no
    // second Destroy.
    if (fImpl) {
        // Children are released before the Impl is reset, while the port can still hand out its
        // interface, server and client; Destroy is sent last and its reply is not awaited.
        fImpl->ReleaseChildren();
        fImpl.reset();
        SendNoWait<Command::Destroy>();
    }
    return AbstractObject::Finalize();
}

// ---- interface information ----------------------------------------------------------

std::string LoadspringPort::InterfaceNameGet() const { return fImpl->interface.NameGet(); }
std::int64_t LoadspringPort::InterfaceSpeedGet() const { return fImpl->interface.SpeedGet(); }
std::int64_t LoadspringPort::InterfaceSwitchIdGet() const { return fImpl->interface.SwitchIdGet(); }
LoadspringInterface* LoadspringPort::GetLoadspringInterface() { return &fImpl->interface; }
LoadspringServer* LoadspringPort::ServerGet() { return &fImpl->interface.GetLoadspringServer(); }

// ---- run and MDL ------------------------------------------------------------------------

void LoadspringPort::Start() { Send<Command::Start>(); }
void LoadspringPort::Stop() { Send<Command::Stop>(); }

void LoadspringPort::MDLSet(unsigned int mdl) {
    // The wire value is an int, so 2147483648 is refused with OutOfRange "MDL 2147483648" before
    // anything is sent.
    if (mdl > static_cast<unsigned int>(INT_MAX)) throw PrivateExceptions::OutOfRange("MDL " + std::to_string(mdl));
    Send<Command::SetMDL>(static_cast<int>(mdl));
}

unsigned int LoadspringPort::MDLGet() const { return static_cast<unsigned int>(Send<Command::GetMDL>()); }

unsigned int LoadspringPort::MDLMaximumGet() const { return static_cast<unsigned int>(Send<Command::GetMaximumMDL>()); }

// ---- layers ------------------------------------------------------------------------------

EthernetConfiguration* LoadspringPort::Layer2EthIISet() {
    // A port takes only one layer 2 configuration; it receives the port as a pointer, and a
    // throwing Initialize leaves the slot empty.
    if (fImpl->layer2) throw PrivateExceptions::Layer2AlreadySet();
    return FillSlot<EthernetConfiguration>(fImpl->layer2, this);
}

EthernetConfiguration* LoadspringPort::Layer2EthIIGet() {
    if (!fImpl->layer2) throw PrivateExceptions::Layer2NotSet();
    // This separates a missing layer 2 from a layer 2 of another kind, which throws
    // Layer2EthIINotSet instead.
    auto* ethernet = dynamic_cast<EthernetConfiguration*>(fImpl->layer2.get());
    if (ethernet == nullptr) throw PrivateExceptions::Layer2EthIINotSet();
    return ethernet;
}

// The Get variants do not check layer 2, and GetLayer3 returns nullptr when the set configuration
// is of the other family.
IPv4Configuration* LoadspringPort::Layer3IPv4Set() { return fImpl->SetLayer3<IPv4Configuration>(); }
IPv4Configuration* LoadspringPort::Layer3IPv4Get() { return fImpl->GetLayer3<IPv4Configuration>(); }
IPv6Configuration* LoadspringPort::Layer3IPv6Set() { return fImpl->SetLayer3<IPv6Configuration>(); }
IPv6Configuration* LoadspringPort::Layer3IPv6Get() { return fImpl->GetLayer3<IPv6Configuration>(); }

// ---- what the areas reach ---------------------------------------------------------------------

namespace Detail {

AttachedSlots& PortAccess::Slots(LoadspringPort& port) {
    // This throws rather than dereferencing a null Impl; SlotsIfAny is the variant that reports a
    // finalized port as nullptr.
    if (!port.fImpl) throw std::logic_error("LoadspringPort used after it was finalized");
    return port.fImpl->slots;
}

AttachedSlots* PortAccess::SlotsIfAny(const LoadspringPort& port) { return port.fImpl ? &port.fImpl->slots : nullptr; }

void PortAccess::RequireLayer2(const LoadspringPort& port) { port.fImpl->RequireLayer2(); }

AbstractObject* PortAccess::Attach(LoadspringPort& port, ChildObject<AbstractObject> child) {
    // Adopted children are released early in ReleaseChildren, right after the capabilities.
    return port.fImpl->attached.Adopt(std::move(child));
}

AbstractObject* AttachToPort(LoadspringPort& port, ChildObject<AbstractObject> child) {
    return PortAccess::Attach(port, std::move(child));
}

}  // namespace Detail

// ---- capabilities ----------------------------------------------------------------------------

std::vector<Capability*> LoadspringPort::CapabilityListGet() const {
    // These const methods can still build the list because the Impl is reached through a pointer;
    // the first call may send CapabilitiesGet.
    fImpl->InitializeCapabilities();
    return fImpl->capabilities.Items();
}

Capability* LoadspringPort::CapabilityGetByName(const std::string& name) const {
    fImpl->InitializeCapabilities();
    return Detail::CapabilityByName(fImpl->capabilities.Items(), name);
}

bool LoadspringPort::CapabilityIsSupported(const std::string& name) const {
    try {
        // An UnsupportedConfig from either the lookup or the support check counts as not
        // supported; other exceptions propagate.
        return Detail::CapabilitySupported(*CapabilityGetByName(name));
    } catch (const PrivateExceptions::UnsupportedConfig&) {
        return false;
    }
}

// ---- ports on the interface, the server and the root --------------------------------------

LoadspringPort* LoadspringInterface::PortCreate() {
    PhysicalInterface& physical = GetPhysicalInterface();
    LoadspringServer& server = physical.GetLoadspringServer();
    // The callables capture the server and the physical interface by reference and run only when
    // the port's capabilities are first built, so they read the version, series and type at that
    // time.
    PortCapabilityInputs inputs{[&server] { return server.ServiceInfoGet()->VersionGet(); },
                                [&server] { return server.ServiceInfoGet()->SeriesGet(); },
                                [&physical] { return ConvertPhysicalInterfaceTypeToString(physical.TypeGet()); }};
    return Detail::InterfaceChildren<LoadspringPort>::Create(*this, Detail::InterfaceRow::Ports, *this,
                                                             std::move(inputs));
}
std::vector<LoadspringPort*> LoadspringInterface::PortGet() {
    return Detail::InterfaceChildren<LoadspringPort>::Items(*this, Detail::InterfaceRow::Ports);
}
unsigned int LoadspringInterface::PortCountGet() const {
    return static_cast<unsigned int>(
        Detail::InterfaceChildren<LoadspringPort>::Items(*this, Detail::InterfaceRow::Ports).size());
}
void LoadspringInterface::PortDestroy(LoadspringPort& port) {
    Detail::InterfaceChildren<LoadspringPort>::Remove(*this, Detail::InterfaceRow::Ports, port);
}

LoadspringPort* LoadspringServer::PortCreate(LoadspringInterface& interface) { return interface.PortCreate(); }

LoadspringPort* LoadspringServer::PortCreate(const std::string& interfaceName) {
    return InterfaceGetByName(interfaceName)->PortCreate();
}

LoadspringPort* LoadspringServer::PortCreate(PhysicalInterface& physical, int number) {
    std::string name = physical.NameGet();
    // Only trunk interfaces use the number: a trunk named "p0" with number 3 gives "p0-3", and
    // other types use the plain name.
    if (physical.TypeGet() == PhysicalInterfaceType::Trunk) name += "-" + std::to_string(number);
    return PortCreate(name);
}

// The port knows its own interface, so the server forwards to it without searching.
void LoadspringServer::PortDestroy(LoadspringPort& port) { port.GetLoadspringInterface()->PortDestroy(port); }

std::vector<LoadspringPort*> LoadspringServer::PortGet() { return GetChildrenByType<LoadspringPort>(); }

namespace {

// The remote ids of the ports, in list order; a null entry refuses the whole list.
std::vector<Morvanta::RPC::RemoteId> PortIds(const std::vector<LoadspringPort*>& ports) {
    std::vector<Morvanta::RPC::RemoteId> ids;
    ids.reserve(ports.size());
    for (LoadspringPort* port : ports) {
        // A null anywhere throws before any id is sent.
        if (port == nullptr) throw PrivateExceptions::NullPointerException("LoadspringPort");
        ids.push_back(port->getRemoteId());
    }
    return ids;
}

// The ports per test-server connection, each group in list order.
std::map<LoadspringServer*, std::vector<LoadspringPort*>> PortsByServer(const std::vector<LoadspringPort*>& ports) {
    std::map<LoadspringServer*, std::vector<LoadspringPort*>> groups;
    for (LoadspringPort* port : ports) {
        // Every entry is checked before grouping, so a null anywhere throws before any server gets
        // a command.
        if (port == nullptr) throw PrivateExceptions::NullPointerException("LoadspringPort");
    }
    // The map is keyed by server pointer, so groups are visited in pointer order rather than in
    // order of first appearance; within a group, ports keep their list order.
    for (LoadspringPort* port : ports) groups[port->ServerGet()].push_back(port);
    return groups;
}

}  // namespace

void LoadspringServer::PortsStart(const std::vector<LoadspringPort*>& ports) {
    // A single StartPorts command carries every id in list order.
    Send<Morvanta::Communication::Server::StartPorts>(PortIds(ports));
}

void LoadspringServer::PortsStop(const std::vector<LoadspringPort*>& ports) {
    Send<Morvanta::Communication::Server::StopPorts>(PortIds(ports));
}

// Uses the children of type LoadspringPort and the same single-command path.
void LoadspringServer::PortsStartAll() { PortsStart(PortGet()); }
void LoadspringServer::PortsStopAll() { PortsStop(PortGet()); }

void Loadspring::PortsStart(const std::vector<LoadspringPort*>& ports) {
    // One command is sent per server; if a later server's command throws, the ports of servers
    // already handled stay started.
    for (const auto& group : PortsByServer(ports)) group.first->PortsStart(group.second);
}

void Loadspring::PortsStop(const std::vector<LoadspringPort*>& ports) {
    for (const auto& group : PortsByServer(ports)) group.first->PortsStop(group.second);
}

}  // namespace API
