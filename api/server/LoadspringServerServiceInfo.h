#pragma once
// The service information of a test-server connection: the texts of
// ServiceInfo fetched from the server, and the host, address and port through
// which the connection was made (answered locally). Built by the connection
// right after its client connected; sends nothing until a text is asked for.
//
// Commands, each without arguments and answered with one text:
//   "Server.GetVersion"                      always
//   "Server.GetMachineId"                    when listed; else the connection address
//   "Server.GetServiceID"                    when listed; else "<type>:<address>"
//   "Server.GetServiceType", "Server.GetSeries"   when both are listed, fetched together
//   "Server.GetType"                         otherwise, split at the first blank

#include <memory>
#include <string>
#include <vector>

#include "api/core/Proxy.h"
#include "api/server/ServiceInfo.h"

namespace API {

class LoadspringServer;

class LoadspringServerServiceInfo : public ServiceInfo, public proxy::Proxiable<LoadspringServerServiceInfo> {
public:
    /// Resolves the host to its address text now.
    LoadspringServerServiceInfo(LoadspringServer& connection, const std::string& host, int port);
    ~LoadspringServerServiceInfo() override;

    /// Adds "Management.IPAddress", "Connection.Host", "Connection.IPAddress"
    /// and "Connection.PortNumber" to the base's attributes.
    bool Initialize() override;
    bool Finalize() override;

    /// The host text the connection was made with, unchanged.
    std::string ConnectionHostGet() const;
    /// The host's IPv4 address as dotted text (the host text when it names none).
    std::string ConnectionIPAddressGet() const;
    /// The TCP port of the connection (9002 by default).
    int ConnectionPortNumberGet() const;
    /// One entry: ConnectionIPAddressGet().
    std::vector<std::string> ManagementIPAddressGet() const;

protected:
    std::string TypeGetImpl() const override;
    std::string SeriesGetImpl() const override;
    std::string VersionGetImpl() const override;
    std::string MachineIDGetImpl() const override;
    std::string ServiceIDGetImpl() const override;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
