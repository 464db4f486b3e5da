#pragma once
// What the IGMP and MLD classes share, kept out of their public headers'
// way: the single-child slot of a parent, the source filter and source list
// of the listens and listen schedules, and the schedule factory of sessions.

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "api/multicast/MulticastSourceFilter.h"

namespace API {

class Schedule;

namespace Detail {

// A parent's one child of class T (a statistics object, a protocol object),
// made on first use.
template <class T>
class ChildSlot {
public:
    // The child; made from `args` (constructor, then Initialize()) when there
    // is none. A failing constructor keeps nothing, so the next call tries
    // again; a failing Initialize() releases the new child first.
    template <class... Args>
    T* GetOrCreate(Args&&... args) {
        if (!fHandle) {
            ChildObject<T> made(new T(std::forward<Args>(args)...));
            try {
                made->Initialize();
            } catch (...) {
                made.Reset();
                throw;
            }
            fHandle = std::move(made);
        }
        return fHandle.get();
    }

    // Releases the held child when it is `child`. None held: the handle's
    // "<handle type>: value not set."; another object: std::runtime_error
    // `notRegistered`, and the held child stays.
    void Destroy(const T& child, const char* notRegistered) {
        if (fHandle.Get() != &child) throw std::runtime_error(notRegistered);
        Reset();
    }

    // Releases the child (finalized, then deleted), if any.
    void Reset() noexcept {
        ChildObject<T> released = std::move(fHandle);
        released.Reset();
    }

    T* get() const noexcept { return fHandle.get(); }

private:
    ChildObject<T> fHandle;
};

// The addresses of `texts`, parsed in order; the first text that is no
// address raises Address::ParseError.
template <class Address>
std::vector<Address> ParseAddresses(const std::vector<std::string>& texts) {
    std::vector<Address> addresses;
    addresses.reserve(texts.size());
    for (const std::string& text : texts) addresses.push_back(Address::FromString(text));
    return addresses;
}

// The texts joined by ", " (the "SourceList" attribute).
std::string JoinTexts(const std::vector<std::string>& texts);

// The filter mode and source list that a listen (or listen schedule) last
// had accepted by the server, as the caller gave them.
template <class Address, class WireMode>
class SourceFilter {
public:
    explicit SourceFilter(MulticastSourceFilter initial) : fFilter(initial) {}

    // Checks the filter, then parses the sources (nothing is sent on either
    // error), calls send(mode, addresses) and keeps both on success.
    template <class Send>
    void Listen(MulticastSourceFilter filter, const std::vector<std::string>& sources, Send&& send) {
        const WireMode mode = MulticastFilterToWire<WireMode>(filter);
        std::forward<Send>(send)(mode, ParseAddresses<Address>(sources));
        fFilter = filter;
        fSources = sources;
    }
    // The filter alone: send(mode), kept on success.
    template <class Send>
    void SetFilter(MulticastSourceFilter filter, Send&& send) {
        std::forward<Send>(send)(MulticastFilterToWire<WireMode>(filter));
        fFilter = filter;
    }
    // The sources alone: send(addresses), kept on success.
    template <class Send>
    void SetSources(const std::vector<std::string>& sources, Send&& send) {
        std::forward<Send>(send)(ParseAddresses<Address>(sources));
        fSources = sources;
    }

    MulticastSourceFilter Filter() const { return fFilter; }
    const std::vector<std::string>& Sources() const { return fSources; }

private:
    MulticastSourceFilter fFilter;
    std::vector<std::string> fSources;
};

// createSchedule of a session: a new schedule of the first of `Schedules`
// whose type is `type`, made on `session`; API::TechnicalError
// "<className>::createSchedule did not implement: <type>" for any other.
template <class... Schedules, class Session>
Schedule* MakeSchedule(Session& session, const std::type_info& type, const char* className) {
    Schedule* made = nullptr;
    (void)((type == typeid(Schedules) && (made = new Schedules(session)) != nullptr) || ...);
    if (made == nullptr) {
        throw TechnicalError(std::string(className) + "::createSchedule did not implement: " + Demangle(type.name()));
    }
    return made;
}

}  // namespace Detail
}  // namespace API
