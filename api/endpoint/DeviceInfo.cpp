/*
 * Implements an endpoint device's self-description and holds its network children. Each getter
 * sends one command through the Roamlet and returns the reply without keeping it. The OS type is
 * translated twice: kOsWire maps the wire code to DeviceOsType, and kOsTypes maps that to text for
 * streams and the "DeviceOsType" attribute. The Impl owns the NetworkInfo child, created and
 * initialized in the constructor, and the monitor list, filled on request. Finalize releases the
 * monitors, then the network information, then the Impl itself.
 */
#include "api/endpoint/DeviceInfo.h"

#include <ostream>
#include <sstream>

#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/EnumTexts.h"
#include "api/endpoint/NetworkInfo.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/Roamlet.h"
#include "types/EndpointCommands.h"

namespace API {

namespace Command = Morvanta::Communication::MobileDevice;

namespace {

// Find returns null for a value missing here, which operator<< turns into the "(Invalid: <n>)"
// form.
const EnumTexts<DeviceOsType> kOsTypes{{{DeviceOsType::Android, "Android"},
                                        {DeviceOsType::iOS, "iOS"},
                                        {DeviceOsType::OSx, "OSx"},
                                        {DeviceOsType::Linux, "Linux"},
                                        {DeviceOsType::Windows, "Windows"},
                                        {DeviceOsType::Unknown, "Unknown"}},
                                       ""};

const EnumWire<DeviceOsType, Command::OsType> kOsWire{{{DeviceOsType::iOS, Command::OsType::iOS},
                                                       {DeviceOsType::Android, Command::OsType::Android},
                                                       {DeviceOsType::OSx, Command::OsType::OSx},
                                                       {DeviceOsType::Linux, Command::OsType::Linux},
                                                       {DeviceOsType::Windows, Command::OsType::Windows},
                                                       {DeviceOsType::Unknown, Command::OsType::Unknown}}};

}  // namespace

// A value outside the table prints its number, e.g. static_cast<DeviceOsType>(7) writes "(Invalid:
// 7)".
std::ostream& operator<<(std::ostream& os, DeviceOsType type) {
    if (const char* text = kOsTypes.Find(type)) return os << text;
    return os << "(Invalid: " << static_cast<int>(type) << ")";
}

class DeviceInfo::Impl {
public:
    explicit Impl(Roamlet& device) : device(device) {}

    Roamlet& device;
    // Declared before the monitors, so that they are released first.
    ChildObject<NetworkInfo> networkInfo;
    ChildList<NetworkInfoMonitor> monitors;
};

// NetworkInfo gets the device and this object as parent and is initialized at once, so an
// exception from its load leaves this constructor.
DeviceInfo::DeviceInfo(Roamlet& device) : AbstractObject(device, "DeviceInfo"), fImpl(new Impl(device)) {
    fImpl->networkInfo = ChildObject<NetworkInfo>(new NetworkInfo(device, *this));
    fImpl->networkInfo->Initialize();
}

// After Finalize fImpl is already null, so this reset does nothing.
DeviceInfo::~DeviceInfo() { fImpl.reset(); }

bool DeviceInfo::Initialize() {
    RegisterAttribute("DeviceBatteryLevel", &DeviceInfo::BatteryLevelGet);
    // OsTypeGet returns an enum, so it is streamed to text for the attribute, e.g.
    // DeviceOsType::iOS gives "iOS".
    RegisterAttribute("DeviceOsType", [this] {
        std::ostringstream text;
        text << OsTypeGet();
        return text.str();
    });
    RegisterAttribute("DeviceOsVersion", &DeviceInfo::OsVersionGet);
    RegisterAttribute("DeviceType", &DeviceInfo::TypeGet);
    RegisterAttribute("DeviceGivenName", &DeviceInfo::GivenNameGet);
    return AbstractObject::Initialize();
}

// The release order is spelled out here: monitors first, then network information, then the Impl,
// all before the base class finalizes.
bool DeviceInfo::Finalize() {
    fImpl->monitors.Clear();
    fImpl->networkInfo.Reset();
    fImpl.reset();
    return AbstractObject::Finalize();
}

std::string DeviceInfo::TypeGet() const { return fImpl->device.Send<Command::DeviceTypeGet>(); }

// The reply is a Command::OsType; kOsWire maps it back to the API enum.
DeviceOsType DeviceInfo::OsTypeGet() const { return kOsWire.FromWire(fImpl->device.Send<Command::DeviceOsTypeGet>()); }

std::string DeviceInfo::OsVersionGet() const { return fImpl->device.Send<Command::DeviceOsVersionGet>(); }

long long DeviceInfo::BatteryLevelGet() const { return fImpl->device.Send<Command::DeviceBatteryLevelGet>(); }

std::string DeviceInfo::GivenNameGet() const { return fImpl->device.Send<Command::DeviceGivenNameGet>(); }

NetworkInfo* DeviceInfo::NetworkInfoGet() const { return fImpl->networkInfo.Get(); }

// The list creates the monitor with the device and this object as arguments and keeps ownership of
// it.
NetworkInfoMonitor* DeviceInfo::NetworkInfoMonitorAdd() { return fImpl->monitors.Create(fImpl->device, *this); }

std::vector<NetworkInfoMonitor*> DeviceInfo::NetworkInfoMonitorGet() const { return fImpl->monitors.Items(); }

void DeviceInfo::NetworkInfoMonitorRemove(NetworkInfoMonitor& monitor) { fImpl->monitors.Remove(&monitor); }

}  // namespace API
