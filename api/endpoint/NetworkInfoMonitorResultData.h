#pragma once
// One sample of a network information monitor's history: when the device took
// it, the length of its sampling interval, and the device's interfaces at
// that time (with their Wi-Fi links). Only the history makes samples; it
// updates its latest sample in place when a later reply carries that
// sample's timestamp again. A sample sends nothing.
//
// Interfaces are found by name: an update takes the records' values into
// the interface of the same name and appends new names; an interface no
// longer reported stays as it was. The history checks a reply's link records
// before it hands them on, so an update does not fail part way.

#include <memory>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/ResultDataType.h"
#include "types/NetworkInfoRecords.h"

namespace API {

class NetworkInfoMonitorResultHistory;
class NetworkInterface;

class NetworkInfoMonitorResultData : public AbstractObject, public proxy::Proxiable<NetworkInfoMonitorResultData> {
public:
    NetworkInfoMonitorResultData(NetworkInfoMonitorResultHistory& history,
                                 Morvanta::Communication::MobileDevice::NetworkInfoMonitorResultData record,
                                 ResultDataType dataType);
    ~NetworkInfoMonitorResultData() override;

    /// Takes a newer record of the same sample.
    void update(Morvanta::Communication::MobileDevice::NetworkInfoMonitorResultData record);

    /// Registers "Snapshot.Type", "Timestamp" and "Number of interfaces".
    bool Initialize() override;
    bool Finalize() override;

    /// When the device took the sample, nanoseconds since the epoch.
    long long TimestampGet() const;
    /// The duration of the sampling interval, in nanoseconds.
    long long IntervalDurationGet() const;
    /// The device's interfaces in the sample, in the order their names first appeared.
    std::vector<NetworkInterface*> InterfaceGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
