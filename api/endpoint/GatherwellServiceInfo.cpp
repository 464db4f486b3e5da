/*
 * Answers the ServiceInfo texts for a meeting-server connection by sending commands over it. It
 * falls back to local values when the server lacks GetSeries or GetServiceID. The Impl holds only
 * a reference to the Gatherwell, which every getter sends through, plus the type parsing.
 * Initialize adds the management and connection attributes once the base succeeded, and Finalize
 * drops the Impl before the base finalizes.
 */
#include "api/endpoint/GatherwellServiceInfo.h"

#include "api/endpoint/Gatherwell.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "types/EndpointCommands.h"

namespace API {

namespace Command = Morvanta::Communication::GWDaemon;

class GatherwellServiceInfo::Impl {
public:
    explicit Impl(Gatherwell& connection) : connection(connection) {}

    // Without "GWDaemon.GetSeries" the type text is "<series> <type>": the
    // type is everything after the first run of blanks.
    std::string fetchType() const {
        const std::string text = connection.Send<Command::GetType>();
        // With GetSeries available the type text needs no splitting and is returned whole.
        if (connection.HasCommand<Command::GetSeries>()) return text;
        // For "ab  cd" the first blank is at 2 and the first non-blank after it at 4, so "cd" is
        // returned; "ab" and "ab  " come back whole with a warning.
        const std::string::size_type blank = text.find(' ');
        if (blank == std::string::npos) {
            LS_LOG(WARNING, "Unable to parse Server type and series '" << text << "'");
            return text;
        }
        const std::string::size_type rest = text.find_first_not_of(' ', blank);
        if (rest == std::string::npos) {
            LS_LOG(WARNING, "Gatherwell type unavailable in type string '" << text << "'");
            return text;
        }
        return text.substr(rest);
    }

    Gatherwell& connection;
};

GatherwellServiceInfo::GatherwellServiceInfo(Gatherwell& connection, const std::string& host, int port)
    : ServiceInfo(connection, "GatherwellServiceInfo", host, port), fImpl(new Impl(connection)) {}

GatherwellServiceInfo::~GatherwellServiceInfo() = default;

bool GatherwellServiceInfo::Initialize() {
    const bool initialized = ServiceInfo::Initialize();
    if (initialized) {
        // Registered only when the base initialized. The addresses are asked at each read and
        // joined with ", ", so [a, b] reads "a, b" and an empty list reads "".
        RegisterAttribute("Management.IPAddress", [this] {
            std::string joined;
            for (const std::string& address : ManagementIPAddressGet())
                joined += (joined.empty() ? "" : ", ") + address;
            return joined;
        });
        RegisterConnectionAttributes();
    }
    return initialized;
}

bool GatherwellServiceInfo::Finalize() {
    fImpl.reset();
    return ServiceInfo::Finalize();
}

std::string GatherwellServiceInfo::ConnectionHostGet() const { return ConnectionHost(); }
std::string GatherwellServiceInfo::ConnectionIPAddressGet() const { return ConnectionAddress(); }
int GatherwellServiceInfo::ConnectionPortNumberGet() const { return ConnectionPort(); }

std::vector<std::string> GatherwellServiceInfo::ManagementIPAddressGet() const {
    return fImpl->connection.Send<Command::GetManagementIPAddresses>();
}

std::string GatherwellServiceInfo::TypeGetImpl() const { return fImpl->fetchType(); }

std::string GatherwellServiceInfo::SeriesGetImpl() const {
    // Without the command no request is sent at all.
    if (!fImpl->connection.HasCommand<Command::GetSeries>()) return "1000";
    return fImpl->connection.Send<Command::GetSeries>();
}

std::string GatherwellServiceInfo::VersionGetImpl() const { return fImpl->connection.Send<Command::GetVersion>(); }

std::string GatherwellServiceInfo::MachineIDGetImpl() const { return fImpl->connection.Send<Command::GetMachineId>(); }

std::string GatherwellServiceInfo::ServiceIDGetImpl() const {
    // Without the command the service id is built locally from the type and the resolved
    // connection address, as "<type>:<address>".
    if (!fImpl->connection.HasCommand<Command::GetServiceID>()) return TypeGet() + ":" + ConnectionAddress();
    return fImpl->connection.Send<Command::GetServiceID>();
}

}  // namespace API
