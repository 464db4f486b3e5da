#pragma once
// What a connection knows about the server process behind it: its type, its
// hardware series, its software version, the id of its machine and of the
// service. Each text is fetched at most once, on the first call of its getter
// (a description of the object calls them all); a fetch that fails is tried
// again on the next call.
//
// It also keeps the host text and port the connection was made with and the
// host's address (resolved at construction), which a subclass offers with
// getters of its own and registers with RegisterConnectionAttributes().
//
// A subclass passes its parent, type text, host and port to the constructor,
// implements the five fetch operations, registers its own attributes in
// Initialize() after the base's, and releases its state in Finalize() before
// calling the base's.

#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/ServerValue.h"

namespace API {

class ServiceInfo : public AbstractObject {
public:
    ~ServiceInfo() override;

    /// The service type text, asked of the server once and kept.
    std::string TypeGet() const;
    /// The hardware series text, asked of the server once and kept.
    std::string SeriesGet() const;
    /// The server's version text, asked once and kept.
    std::string VersionGet() const;
    /// The machine id text, asked once and kept; a server without the
    /// command gives the connection's IP address.
    std::string MachineIDGet() const;
    /// The service id text, asked once and kept; a server without the
    /// command gives the type, ":" and the connection's IP address.
    std::string ServiceIDGet() const;

    /// The first IPv4 address of the host as dotted text; the host text
    /// unchanged when it names no IPv4 address. Never fails.
    static std::string ResolveHostname(const std::string& host);

    /// Registers "Type", "Series", "Version", "MachineID" and "ServiceID".
    bool Initialize() override;
    bool Finalize() override;

protected:
    ServiceInfo(AbstractObject& parent, const std::string& type, const std::string& host, int port);

    // The connection's host text as given, its address and its TCP port.
    const std::string& ConnectionHost() const { return fHost; }
    const std::string& ConnectionAddress() const { return fAddress; }
    int ConnectionPort() const { return fPort; }
    // Registers "Connection.Host", "Connection.IPAddress" and "Connection.PortNumber".
    void RegisterConnectionAttributes();

    virtual std::string TypeGetImpl() const = 0;
    virtual std::string SeriesGetImpl() const = 0;
    virtual std::string VersionGetImpl() const = 0;
    virtual std::string MachineIDGetImpl() const = 0;
    virtual std::string ServiceIDGetImpl() const = 0;

private:
    const std::string fHost;
    const std::string fAddress;
    const int fPort;
    mutable ServerValue<std::string> fType;
    mutable ServerValue<std::string> fSeries;
    mutable ServerValue<std::string> fVersion;
    mutable ServerValue<std::string> fMachineID;
    mutable ServerValue<std::string> fServiceID;
};

}  // namespace API
