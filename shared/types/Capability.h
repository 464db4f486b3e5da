#pragma once
// Capabilities: named, versioned feature flags and limits that a server
// reports for a test port or an endpoint device. A capability is a type (one
// of the rows of the capability table, or a number a newer server invented),
// a description, the version that added it and a value: boolean, 64-bit
// integer or text.
//
// On the wire one capability is [INT32 type, value, STRING description,
// STRING version added]; the reader is lenient: missing or empty elements keep
// their defaults, extra ones are ignored. A CapabilityList is
// [booleans, integers, texts], and a missing trailing list stays empty.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/RecursiveAttribute.h"

namespace Morvanta {
namespace Communication {

enum class CapabilityType : std::int32_t {
    Unknown = 0,
    IPv4 = 1,
    IPv6 = 2,
    VlanStacking = 3,
    TxLatency = 100,
    RxLatencyBasic = 101,
    RxLatencyDistribution = 102,
    CombineL4ChecksumTxTimestamp = 103,
    RxLatencyDistributionOverTime = 104,
    TxOutOfSequence = 110,
    RxOutOfSequenceBasic = 111,
    TcpRestart = 120,
    HttpRequestDuration = 121,
    HttpRequestSize = 122,
    HttpRequestUri = 123,
    TcpL4S = 124,
    PacketDump = 130,
    MonitorNetworkInfo = 140,
    ScenarioStop = 150,
    ScenarioLiveResultUpdates = 160,
};

// The capability table, keyed by type: names ("IPv4", "Vlan.Stacking", ...)
// and descriptions. Built once, on first use; never changed.
const std::map<CapabilityType, std::string>& capability_name_mapping();
const std::map<CapabilityType, std::string>& capability_description_mapping();

// The name of a known type; "UNKNOWN" for any other number.
std::string CapabilityToName(CapabilityType type);
// The type of exactly this name (case-sensitive); CapabilityType::Unknown
// for any other text.
CapabilityType NameToCapability(const std::string& name);

class BaseCapability {
public:
    // Type Unknown, empty description, version added "0.0.0".
    BaseCapability();
    // The description comes from the table (the Unknown row for a type the
    // table lacks).
    BaseCapability(CapabilityType type, std::string versionAdded);
    virtual ~BaseCapability();

    BaseCapability(const BaseCapability&) = default;
    BaseCapability(BaseCapability&&) = default;
    BaseCapability& operator=(const BaseCapability&) = default;
    BaseCapability& operator=(BaseCapability&&) = default;

    CapabilityType getType() const { return fType; }
    const std::string& getDescription() const { return fDescription; }
    // The server version from which on the capability exists, e.g. "2.20.0".
    const std::string& getVersionAdded() const { return fVersionAdded; }

    void setType(CapabilityType type) { fType = type; }
    void setDescription(std::string description) { fDescription = std::move(description); }
    void setVersionAdded(std::string version) { fVersionAdded = std::move(version); }

private:
    CapabilityType fType;
    std::string fDescription;
    std::string fVersionAdded;
};

// T is bool, long long or std::string.
template <class T>
class Capability : public BaseCapability {
    static_assert(std::is_same<T, bool>::value || std::is_same<T, long long>::value ||
                      std::is_same<T, std::string>::value,
                  "a capability holds a bool, a long long or a std::string");

public:
    Capability() : fValue() {}
    Capability(CapabilityType type, T value, std::string versionAdded)
        : BaseCapability(type, std::move(versionAdded)), fValue(std::move(value)) {}

    const T& getValue() const { return fValue; }
    void setValue(T value) { fValue = std::move(value); }

    friend bool operator==(const Capability& a, const Capability& b) {
        return a.getType() == b.getType() && a.fValue == b.fValue && a.getDescription() == b.getDescription() &&
               a.getVersionAdded() == b.getVersionAdded();
    }
    friend bool operator!=(const Capability& a, const Capability& b) { return !(a == b); }

private:
    T fValue;
};

struct CapabilityList {
    std::vector<Capability<bool>> booleans;
    std::vector<Capability<long long>> integers;
    std::vector<Capability<std::string>> texts;

    CapabilityList() = default;
    CapabilityList(const std::vector<Capability<bool>>& booleanCapabilities,
                   const std::vector<Capability<long long>>& integerCapabilities,
                   const std::vector<Capability<std::string>>& textCapabilities)
        : booleans(booleanCapabilities), integers(integerCapabilities), texts(textCapabilities) {}

    friend bool operator==(const CapabilityList& a, const CapabilityList& b) {
        return a.booleans == b.booleans && a.integers == b.integers && a.texts == b.texts;
    }
    friend bool operator!=(const CapabilityList& a, const CapabilityList& b) { return !(a == b); }
};

// ---- wire form ----------------------------------------------------------------

RPC::RecursiveAttribute Pack(const Capability<bool>& capability);
RPC::RecursiveAttribute Pack(const Capability<long long>& capability);
RPC::RecursiveAttribute Pack(const Capability<std::string>& capability);
RPC::RecursiveAttribute Pack(const CapabilityList& list);

// Reads one entry over the target's current fields, element 3 down to 0. An
// element that is missing or an empty array is skipped; an element of the
// wrong kind throws std::bad_cast, an entry that is not a LIST std::bad_cast,
// an empty value std::runtime_error.
void Unpack(const RPC::RecursiveAttribute& entry, Capability<bool>& capability);
void Unpack(const RPC::RecursiveAttribute& entry, Capability<long long>& capability);
void Unpack(const RPC::RecursiveAttribute& entry, Capability<std::string>& capability);
// Replaces the list with the reply's three lists; a missing one stays empty.
void Unpack(const RPC::RecursiveAttribute& source, CapabilityList& list);

}  // namespace Communication

namespace RPC {
// Append one capability per entry of the LIST, each read from a default
// capability; what the output held stays in front.
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<bool>>& output);
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<long long>>& output);
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<std::string>>& output);
}  // namespace RPC

}  // namespace Morvanta
