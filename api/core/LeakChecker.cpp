#include "api/core/LeakChecker.h"

#include <iostream>
#include <set>
#include <typeinfo>
#include <unordered_map>

#include "api/core/CountedInstance.h"
#include "api/core/Utilities.h"

namespace API {

namespace {

// The live set, built when the library is loaded and destroyed after the
// leak checker. Objects destroyed later still (statics of the host program)
// find it gone and are not counted.
struct Registry {
    std::set<const CountedInstance*> instances;
    std::unordered_map<const void*, std::uint32_t> objectIds;
    static bool gone;
    ~Registry() { gone = true; }
};
bool Registry::gone = false;

Registry& Instances() {
    static Registry registry;
    return registry;
}

// Build the registry at load time, before any object or the checker exists.
const bool gRegistryBuilt = (Instances(), true);

}  // namespace

LeakChecker::LeakChecker() {
    // The registry must outlive the checker: make sure it was built first.
    (void)gRegistryBuilt;
    Instances();
}

LeakChecker::~LeakChecker() {
    try {
        ReportLeaks();
    } catch (const std::exception&) {
        // a broken standard error stream is no reason to fail at exit
    }
}

LeakChecker& LeakChecker::Instance() {
    static LeakChecker checker;
    return checker;
}

void LeakChecker::Push(CountedInstance* object) {
    if (!Registry::gone) Instances().instances.insert(object);
}

void LeakChecker::Pop(CountedInstance* object) {
    if (!Registry::gone) Instances().instances.erase(object);
}

void LeakChecker::ReportLeaks() const { ReportLeaks(std::cerr); }

void LeakChecker::ReportLeaks(std::ostream& out) const { WriteReport(out, LiveInstances()); }

void LeakChecker::WriteReport(std::ostream& out, const std::vector<const CountedInstance*>& objects) {
    if (objects.empty()) return;
    out << std::endl;
    out << "*** Leaks detected! ***" << std::endl;
    for (const CountedInstance* object : objects) {
        out << static_cast<const void*>(object) << ' ' << Demangle(typeid(*object).name()) << std::endl;
    }
    out << std::endl;
    out.flush();
}

std::vector<const CountedInstance*> LeakChecker::LiveInstances() const {
    if (Registry::gone) return {};
    const auto& instances = Instances().instances;
    return std::vector<const CountedInstance*>(instances.begin(), instances.end());
}

std::size_t LeakChecker::LiveCount() const { return Registry::gone ? 0 : Instances().instances.size(); }

void LeakChecker::RegisterObjectId(const void* object, std::uint32_t objectId) {
    if (!Registry::gone) Instances().objectIds[object] = objectId;
}

void LeakChecker::UnregisterObjectId(const void* object) {
    if (!Registry::gone) Instances().objectIds.erase(object);
}

bool LeakChecker::IsAlive(const void* object, std::uint32_t objectId) const {
    if (Registry::gone) return false;
    const auto& ids = Instances().objectIds;
    const auto it = ids.find(object);
    return it != ids.end() && it->second == objectId;
}

}  // namespace API
