/*
 * Implements the cached service-information getters and the host resolution they sit beside. The
 * constructor resolves the host once, so reading the address attribute later never triggers a
 * lookup. Each getter hands its pure virtual fetch to a ServerValue, which decides when the server
 * is actually asked. Initialize registers the five text attributes only after the base succeeded,
 * while the connection attributes are registered only when a subclass calls
 * RegisterConnectionAttributes.
 */
#include "api/server/ServiceInfo.h"

#include <cerrno>
#include <vector>

#include <netdb.h>
#include <sys/socket.h>

#include "types/IPv4Address.h"

namespace API {

ServiceInfo::ServiceInfo(AbstractObject& parent, const std::string& type, const std::string& host, int port)
    : AbstractObject(parent, type), fHost(host), fAddress(ResolveHostname(host)), fPort(port) {}

ServiceInfo::~ServiceInfo() = default;

std::string ServiceInfo::TypeGet() const {
    return fType.Get([this] { return TypeGetImpl(); });
}
std::string ServiceInfo::SeriesGet() const {
    return fSeries.Get([this] { return SeriesGetImpl(); });
}
std::string ServiceInfo::VersionGet() const {
    return fVersion.Get([this] { return VersionGetImpl(); });
}
std::string ServiceInfo::MachineIDGet() const {
    return fMachineID.Get([this] { return MachineIDGetImpl(); });
}
std::string ServiceInfo::ServiceIDGet() const {
    return fServiceID.Get([this] { return ServiceIDGetImpl(); });
}

std::string ServiceInfo::ResolveHostname(const std::string& host) {
    // The reentrant form of the lookup: connections may be opened on several threads.
    hostent entry;
    hostent* result = nullptr;
    int error = 0;
    // Starts at 1024 bytes; each ERANGE doubles it (2048, 4096, … up to 1048576), and an ERANGE at
    // that size falls through and counts as a failed lookup.
    std::vector<char> buffer(1024);
    for (;;) {
        const int status = ::gethostbyname_r(host.c_str(), &entry, buffer.data(), buffer.size(), &result, &error);
        if (status == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // Clearing result makes any nonzero status take the fallback below, whatever the call left
        // in result.
        if (status != 0) result = nullptr;
        break;
    }
    // Only a 4-byte IPv4 entry is converted; failed lookups and non-IPv4 answers return the host
    // text as given.
    if (result == nullptr || result->h_addrtype != AF_INET || result->h_length != 4 || result->h_addr_list == nullptr ||
        result->h_addr_list[0] == nullptr) {
        return host;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(result->h_addr_list[0]);
    return Morvanta::IPv4Address(bytes[0], bytes[1], bytes[2], bytes[3]).toString();
}

bool ServiceInfo::Initialize() {
    // Attributes are registered only when the base initialized successfully.
    const bool initialized = AbstractObject::Initialize();
    if (initialized) {
        RegisterAttribute("Type", &ServiceInfo::TypeGet);
        RegisterAttribute("Series", &ServiceInfo::SeriesGet);
        RegisterAttribute("Version", &ServiceInfo::VersionGet);
        RegisterAttribute("MachineID", &ServiceInfo::MachineIDGet);
        RegisterAttribute("ServiceID", &ServiceInfo::ServiceIDGet);
    }
    return initialized;
}

void ServiceInfo::RegisterConnectionAttributes() {
    RegisterAttribute("Connection.Host", [this] { return fHost; });
    RegisterAttribute("Connection.IPAddress", [this] { return fAddress; });
    RegisterAttribute("Connection.PortNumber", [this] { return fPort; });
}

bool ServiceInfo::Finalize() { return AbstractObject::Finalize(); }

}  // namespace API
