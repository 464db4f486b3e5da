#pragma once
// The service information of a meeting-server connection: the texts of
// ServiceInfo fetched with "GWDaemon" commands, the management addresses
// (asked every time), and the host, address and port through which the
// connection was made (answered locally). Built by the connection right after
// its client connected; sends nothing until a text is asked for.
//
// Commands, each without arguments:
//   "GWDaemon.GetVersion", "GWDaemon.GetMachineId"   always
//   "GWDaemon.GetSeries"     when listed; else "1000"
//   "GWDaemon.GetType"       as it is when "GWDaemon.GetSeries" is listed;
//                            else everything after the first run of blanks
//   "GWDaemon.GetServiceID"  when listed; else "<type>:<address>"
//   "GWDaemon.GetManagementIPAddresses"   the address list

#include <memory>
#include <string>
#include <vector>

#include "api/core/Proxy.h"
#include "api/server/ServiceInfo.h"

namespace API {

class Gatherwell;

class GatherwellServiceInfo : public ServiceInfo, public proxy::Proxiable<GatherwellServiceInfo> {
public:
    /// Resolves the host to its address text now.
    GatherwellServiceInfo(Gatherwell& connection, const std::string& host, int port);
    ~GatherwellServiceInfo() override;

    /// Adds "Management.IPAddress", "Connection.Host", "Connection.IPAddress"
    /// and "Connection.PortNumber" to the base's attributes.
    bool Initialize() override;
    bool Finalize() override;

    /// The host text the connection was made with, unchanged.
    std::string ConnectionHostGet() const;
    /// The host's IPv4 address as dotted text (the host text when it names none).
    std::string ConnectionIPAddressGet() const;
    /// The TCP port of the connection (9101 by default).
    int ConnectionPortNumberGet() const;
    /// The meeting server's management addresses, asked on every call.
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
