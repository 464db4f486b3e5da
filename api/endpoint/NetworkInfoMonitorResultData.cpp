/*
 * Holds one monitor sample as its wire record plus a list of NetworkInterface children built from
 * that record's interfaces. The constructor and update() both go through Impl::update, which
 * stores the newer record and then matches each reported interface by name, updating it or
 * creating a new child. The attributes registered in Initialize read through fImpl when queried,
 * so they show the latest update.
 */
#include "api/endpoint/NetworkInfoMonitorResultData.h"

#include <sstream>
#include <string>
#include <utility>

#include "api/core/ChildList.h"
#include "api/core/Duration.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/NetworkInterface.h"

namespace API {

namespace Wire = Morvanta::Communication::MobileDevice;

class NetworkInfoMonitorResultData::Impl {
public:
    // owner becomes the parent of every interface created here; dataType is fixed at construction
    // and never changed afterwards.
    Impl(NetworkInfoMonitorResultData& owner, Wire::NetworkInfoMonitorResultData record, ResultDataType dataType)
        : owner(owner), record(std::move(record)), dataType(dataType) {}

    void update(Wire::NetworkInfoMonitorResultData newer) {
        record = std::move(newer);
        // The record is stored before the loop, so the loop reads the stored copy. The name lookup
        // is linear in the interfaces held, and an interface missing from the record keeps its old
        // values.
        for (const Wire::InterfaceExt& one : record.networkInfo.interfaces) {
            NetworkInterface* known = nullptr;
            for (NetworkInterface* candidate : interfaces.Items()) {
                if (candidate->NameGet() == one.name) {
                    known = candidate;
                    break;
                }
            }
            if (known != nullptr) {
                known->Update(one);
            } else {
                // A name not seen before is appended, so InterfaceGet keeps the order in which
                // names first appeared.
                interfaces.Create(owner, one);
            }
        }
    }

    NetworkInfoMonitorResultData& owner;
    Wire::NetworkInfoMonitorResultData record;
    ResultDataType dataType;
    ChildList<NetworkInterface> interfaces;
};

NetworkInfoMonitorResultData::NetworkInfoMonitorResultData(NetworkInfoMonitorResultHistory& history,
                                                           Wire::NetworkInfoMonitorResultData record,
                                                           ResultDataType dataType)
    : AbstractObject(history, "NetworkInfoMonitorResultData") {
    // A data entry is no description child of its history.
    history.UnregisterChild(this);
    // The Impl starts from an empty record so that the first record takes the same path as later
    // updates and creates every interface.
    std::unique_ptr<Impl> impl(new Impl(*this, Wire::NetworkInfoMonitorResultData(), dataType));
    impl->update(std::move(record));
    fImpl = std::move(impl);
}

// The interfaces go while the sample is still whole.
NetworkInfoMonitorResultData::~NetworkInfoMonitorResultData() { fImpl.reset(); }

void NetworkInfoMonitorResultData::update(Wire::NetworkInfoMonitorResultData record) {
    fImpl->update(std::move(record));
}

bool NetworkInfoMonitorResultData::Initialize() {
    // Each lambda reads fImpl when the attribute is asked for, not when it is registered.
    RegisterAttribute("Snapshot.Type", [this] {
        std::ostringstream text;
        text << fImpl->dataType;
        return text.str();
    });
    RegisterAttribute("Timestamp", [this] { return Duration(TimestampGet()).toString(); });
    RegisterAttribute("Number of interfaces", [this] { return fImpl->interfaces.Size(); });
    return AbstractObject::Initialize();
}

bool NetworkInfoMonitorResultData::Finalize() {
    fImpl.reset();
    return AbstractObject::Finalize();
}

long long NetworkInfoMonitorResultData::TimestampGet() const { return fImpl->record.timestamp; }
long long NetworkInfoMonitorResultData::IntervalDurationGet() const { return fImpl->record.intervalDuration; }
std::vector<NetworkInterface*> NetworkInfoMonitorResultData::InterfaceGet() const { return fImpl->interfaces.Items(); }

}  // namespace API
