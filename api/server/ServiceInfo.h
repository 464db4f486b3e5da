#pragma once
// What a connection knows about the server process behind it: its type, its
// hardware series, its software version, the id of its machine and of the
// service. Each text is fetched at most once, on the first call of its getter
// (a description of the object calls them all); a fetch that fails is tried
// again on the next call.
//
// A subclass passes its parent and type text to the constructor, implements
// the five fetch operations, registers its own attributes in Initialize()
// after the base's, and releases its state in Finalize() before calling the
// base's.

#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/ServerValue.h"

namespace API {

class ServiceInfo : public AbstractObject {
public:
    ServiceInfo(AbstractObject& parent, const std::string& type);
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
    virtual std::string TypeGetImpl() const = 0;
    virtual std::string SeriesGetImpl() const = 0;
    virtual std::string VersionGetImpl() const = 0;
    virtual std::string MachineIDGetImpl() const = 0;
    virtual std::string ServiceIDGetImpl() const = 0;

private:
    mutable ServerValue<std::string> fType;
    mutable ServerValue<std::string> fSeries;
    mutable ServerValue<std::string> fVersion;
    mutable ServerValue<std::string> fMachineID;
    mutable ServerValue<std::string> fServiceID;
};

}  // namespace API
