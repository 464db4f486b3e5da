#pragma once
// One connection to one meeting server: the server that endpoint devices
// (phones, tablets, computers running the endpoint application) register
// with. It owns its own client, its service information, the proxies of the
// devices the script asked for (a registry keyed by device identifier, byte
// for byte) and the list of users of the shared server.
//
// Created only by Loadspring::GatherwellAdd, which turns every connection
// error into API::GatherwellUnreachable; released by GatherwellRemove,
// GatherwellRemoveAll or the root's end. The server's errors are translated
// into API exceptions from the end of Initialize on; Finalize puts the
// client's default mapper back first, so that releasing the devices raises
// nothing translated.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ClientHolder.h"
#include "api/core/Proxy.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class GatherwellServiceInfo;
class Loadspring;
class Roamlet;
class UserMobile;

class Gatherwell : public AbstractObject, public ClientHolder, public proxy::Proxiable<Gatherwell> {
public:
    /// Connects to `host`:`port` within `timeout` nanoseconds (whole seconds;
    /// below one second means 10 seconds), the command list included. A port
    /// outside 0..65535 or a timeout whose whole seconds do not fit an int
    /// raises ConfigError "Value outside of allowed range: ..." before
    /// anything is opened; a failure to connect (a time-out included) reaches
    /// GatherwellAdd, which raises GatherwellUnreachable for it.
    Gatherwell(Loadspring& root, const std::string& host, int port, std::int64_t timeout);
    ~Gatherwell() override;

    /// Registers "Timestamp" and starts translating the server's errors.
    bool Initialize() override;
    /// Default exception mapper back, then devices, users and the service
    /// information are released, then the connection is closed.
    bool Finalize() override;

    /// The device with that identifier (exact, letter case included): the
    /// proxy held already, else a new one, created on the meeting server. An
    /// identifier the server does not know raises ConfigError
    /// "No mobile device known by the identifier <identifier>".
    Roamlet* DeviceGet(const std::string& identifier);
    /// Releases this connection's proxy of that device: its scenario replies
    /// still pending are dropped and the device's proxy is released on the
    /// meeting server without waiting for the answer. A device of another connection, or one already destroyed, is
    /// ignored. The script's handle of the device is stale afterwards.
    void DeviceDestroy(Roamlet& device);
    /// Asks the meeting server for its devices, adds a proxy
    /// for each new one and returns every proxy held, in ascending identifier
    /// order (also those the server no longer lists).
    std::vector<Roamlet*> DeviceListGet();
    /// The number of devices registered with the server.
    int DeviceListLengthGet() const;
    /// The identifiers of the devices registered with the server, in its order.
    std::vector<std::string> DeviceIdentifiersGet() const;

    /// PrepareAsync() of each device in list order.
    void DevicesPrepareAsync(const std::vector<Roamlet*>& devices);
    /// Prepare() of each device in list order, each waiting up to its own
    /// deadline; the first error ends the run.
    void DevicesPrepare(const std::vector<Roamlet*>& devices);
    /// Starts the devices together (one request to the meeting server, sent
    /// for an empty list too) and returns the start time in nanoseconds since
    /// the epoch on the meeting server's clock. A None entry raises ConfigError
    /// "NullPointerException: Roamlet" and a device of another connection
    /// ConfigError
    /// "Invalid argument: Roamlet <identifier> belongs to another Gatherwell",
    /// both before anything is sent.
    long long DevicesStart(const std::vector<Roamlet*>& devices);
    /// DevicesStart with every device proxy of this connection.
    long long DevicesStartAll();
    /// The meeting server's clock, nanoseconds since the epoch.
    long long TimestampGet() const;
    /// Every result object below this connection, refreshed in batches by the root.
    void ResultsRefreshAll();
    /// The service information of the meeting server.
    GatherwellServiceInfo* ServiceInfoGet();
    /// Which clients use which devices, as the meeting server tells now; one user per
    /// device and client, in ascending identifier order. The users of the
    /// previous call are released first (their handles are stale).
    std::vector<UserMobile*> UsersGet();

    /// For the objects on this connection.
    Morvanta::RPC::Client& getClient();
    const Morvanta::RPC::Client& getClient() const override;
    Loadspring& RootGet();

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
