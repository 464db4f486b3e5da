/*
 * Supplies a test server's service information through that server's connection: type, series,
 * version, machine id and service id, plus the connection attributes. Type and series are cached
 * in Impl after their first fetch and are always fetched together. Version is asked on every call.
 * Machine id and service id are also asked each time, but when the server lacks the command they
 * are built from the connection address without a request.
 */
#include "api/server/LoadspringServerServiceInfo.h"

#include "api/server/LoadspringServer.h"
#include "types/ServerCommands.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"

namespace API {

namespace Command = Morvanta::Communication::Server;

class LoadspringServerServiceInfo::Impl {
public:
    explicit Impl(LoadspringServer& connection) : connection(connection) {}

    // Type and series come together: from the two separate commands when the
    // server has both, else split from the older combined text. An empty
    // field means "not fetched yet".
    void fetchTypeAndSeries() {
        // Both commands must be offered; if only one is, the combined text is used for both
        // fields.
        if (connection.HasCommand<Command::GetServiceType>() && connection.HasCommand<Command::GetSeries>()) {
            type = connection.Send<Command::GetServiceType>();
            series = connection.Send<Command::GetSeries>();
        } else {
            fetchTypeAndSeriesCompat();
        }
    }

    void fetchTypeAndSeriesCompat() {
        const std::string text = connection.Send<Command::GetType>();
        // Splits at the first blank and skips any further blanks. For "X  Y", blank is 1 and rest
        // is 3, giving type "X" and series "Y".
        const std::string::size_type blank = text.find(' ');
        if (blank == std::string::npos) {
            LS_LOG(WARNING, "Unable to parse Server type and series '" << text << "'");
            // Both fields get the whole text. An empty reply leaves them empty, so they are
            // fetched again on the next call.
            type = text;
            series = text;
            return;
        }
        type = text.substr(0, blank);
        const std::string::size_type rest = text.find_first_not_of(' ', blank);
        if (rest == std::string::npos) {
            LS_LOG(WARNING, "Server series unavailable in type string '" << text << "'");
            // For "X " (a trailing blank only) the type is "X" and the series is the fixed text
            // "UNKNOWN".
            series = "UNKNOWN";
            return;
        }
        series = text.substr(rest);
    }

    LoadspringServer& connection;
    std::string type;
    std::string series;
};

LoadspringServerServiceInfo::LoadspringServerServiceInfo(LoadspringServer& connection, const std::string& host,
                                                         int port)
    : ServiceInfo(connection, "LoadspringServerServiceInfo", host, port), fImpl(new Impl(connection)) {}

LoadspringServerServiceInfo::~LoadspringServerServiceInfo() = default;

bool LoadspringServerServiceInfo::Initialize() {
    // The attributes are registered only when the base Initialize succeeds.
    const bool initialized = ServiceInfo::Initialize();
    if (initialized) {
        RegisterAttribute("Management.IPAddress", &LoadspringServerServiceInfo::ManagementIPAddressGet);
        RegisterConnectionAttributes();
    }
    return initialized;
}

bool LoadspringServerServiceInfo::Finalize() {
    fImpl.reset();
    return ServiceInfo::Finalize();
}

std::string LoadspringServerServiceInfo::ConnectionHostGet() const { return ConnectionHost(); }
std::string LoadspringServerServiceInfo::ConnectionIPAddressGet() const { return ConnectionAddress(); }
int LoadspringServerServiceInfo::ConnectionPortNumberGet() const { return ConnectionPort(); }

std::vector<std::string> LoadspringServerServiceInfo::ManagementIPAddressGet() const {
    return std::vector<std::string>{ConnectionIPAddressGet()};
}

std::string LoadspringServerServiceInfo::TypeGetImpl() const {
    // An empty type triggers a fetch of both fields, so reading the series afterwards sends
    // nothing.
    if (fImpl->type.empty()) fImpl->fetchTypeAndSeries();
    return fImpl->type;
}

std::string LoadspringServerServiceInfo::SeriesGetImpl() const {
    if (fImpl->series.empty()) fImpl->fetchTypeAndSeries();
    return fImpl->series;
}

std::string LoadspringServerServiceInfo::VersionGetImpl() const {
    return fImpl->connection.Send<Command::GetVersion>();
}

std::string LoadspringServerServiceInfo::MachineIDGetImpl() const {
    // Without the command, the connection address stands in and no request is sent.
    if (!fImpl->connection.HasCommand<Command::GetMachineId>()) return ConnectionAddress();
    return fImpl->connection.Send<Command::GetMachineId>();
}

std::string LoadspringServerServiceInfo::ServiceIDGetImpl() const {
    // The fallback is the type, ":" and the connection address, so it can itself trigger the type
    // and series fetch.
    if (!fImpl->connection.HasCommand<Command::GetServiceID>()) return TypeGet() + ":" + ConnectionAddress();
    return fImpl->connection.Send<Command::GetServiceID>();
}

}  // namespace API
