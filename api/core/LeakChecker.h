#pragma once
// The process-wide set of live API objects and the leak report written to the
// standard error stream at process exit when objects are still alive:
//
//     (empty line)
//     *** Leaks detected! ***
//     0x5581c2a0 API::Stream          one line per object, ascending address
//     (empty line)
//
// It also answers whether an object is still alive, by the address of its
// API::AbstractObject part and its object id (an address can be reused by a
// later object; the pair cannot, short of 2^32 objects in between).
//
// No lock: API objects are created and destroyed on one thread at a time.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace API {

class CountedInstance;

class LeakChecker {
public:
    // Created on the first call; destroyed at process exit, reporting leaks.
    static LeakChecker& Instance();

    // Adds an object to the live set (a present one stays once).
    void Push(CountedInstance* object);
    // Removes an object from the live set; an absent one is ignored.
    void Pop(CountedInstance* object);

    // Writes the report to the standard error stream when the set is not empty.
    void ReportLeaks() const;
    // The same to `out`.
    void ReportLeaks(std::ostream& out) const;
    // The report for the given objects (nothing for none), in the given order.
    static void WriteReport(std::ostream& out, const std::vector<const CountedInstance*>& objects);

    // The live objects in ascending address order.
    std::vector<const CountedInstance*> LiveInstances() const;
    std::size_t LiveCount() const;

    // Object ids, entered by API::AbstractObject for its own address.
    void RegisterObjectId(const void* object, std::uint32_t objectId);
    void UnregisterObjectId(const void* object);
    // True while the object whose AbstractObject part is at `object` and whose
    // id is `objectId` exists. Never dereferences `object`.
    bool IsAlive(const void* object, std::uint32_t objectId) const;

    ~LeakChecker();
    LeakChecker(const LeakChecker&) = delete;
    LeakChecker& operator=(const LeakChecker&) = delete;

private:
    LeakChecker();
};

}  // namespace API
