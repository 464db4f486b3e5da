// The meeting-server half of the root (API::Loadspring, declared in
// api/server/Loadspring.h): its meeting-server connections and the start of
// their devices. It is defined here, beside the meeting-server types, so that
// the root's own folder needs none of them; the root holds the connections
// through the opaque holder of api/server/LoadspringImpl.h.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringImpl.h"
#include "rpc/Client.h"
#include "rpc/Interrupt.h"

namespace API {

namespace Detail {

class MeetingConnections {
public:
    // Released first to last when the holder is deleted.
    ChildList<Gatherwell> gatherwells;  // in order of addition
};

}  // namespace Detail

namespace {

// The holder's deleter.
void Release(Detail::MeetingConnections* connections) { delete connections; }

}  // namespace

Gatherwell* Loadspring::GatherwellAdd(const std::string& host, int port, std::int64_t timeout) {
    if (!fImpl->meeting) fImpl->meeting = Loadspring::Impl::MeetingHolder(new Detail::MeetingConnections(), &Release);
    try {
        return fImpl->meeting->gatherwells.Create(*this, host, port, timeout);
    } catch (const Morvanta::RPC::Client::ConnectionError& e) {
        throw GatherwellUnreachable(e.getMessage());
    }
}

void Loadspring::GatherwellRemove(Gatherwell& gatherwell) {
    if (fImpl->meeting) fImpl->meeting->gatherwells.Remove(&gatherwell);
}

void Loadspring::GatherwellRemoveAll() {
    if (fImpl->meeting) fImpl->meeting->gatherwells.Clear();
}

std::vector<Gatherwell*> Loadspring::GatherwellGet() {
    return fImpl->meeting ? fImpl->meeting->gatherwells.Items() : std::vector<Gatherwell*>();
}

namespace {

void RequireDevices(const std::vector<Roamlet*>& devices) {
    for (Roamlet* device : devices) {
        if (device == nullptr) throw PrivateExceptions::NullPointerException("Roamlet");
    }
}

std::int64_t LocalNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Loadspring::RoamletsPrepare(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    for (Roamlet* device : devices) device->Prepare();
}

void Loadspring::RoamletsPrepareAsync(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    for (Roamlet* device : devices) device->PrepareAsync();
}

long long Loadspring::RoamletsStart(const std::vector<Roamlet*>& devices) {
    RequireDevices(devices);
    Gatherwell* gatherwell = nullptr;
    for (Roamlet* device : devices) {
        if (gatherwell != nullptr && device->GatherwellGet() != gatherwell) {
            throw PrivateExceptions::NotImplemented("Unable to start Roamlets across multiple Gatherwells");
        }
        gatherwell = device->GatherwellGet();
    }
    if (gatherwell == nullptr) return LocalNow();
    const std::int64_t start = gatherwell->DevicesStart(devices);
    const std::int64_t serverNow = gatherwell->TimestampGet();
    // Unsigned, so that no server value makes the arithmetic undefined.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(LocalNow()) + static_cast<std::uint64_t>(start) -
                                     static_cast<std::uint64_t>(serverNow));
}

void Loadspring::RoamletsStartAndWait(const std::vector<Roamlet*>& devices) {
    const std::int64_t start = RoamletsStart(devices);
    const std::int64_t wait =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(start) - static_cast<std::uint64_t>(LocalNow()));
    if (wait <= 0) return;
    // Resumed after a signal; Ctrl-C (the interrupt check) ends it with Interrupted.
    Morvanta::RPC::SleepInterruptibly(std::chrono::nanoseconds(wait));
}

}  // namespace API
