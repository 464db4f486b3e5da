/*
 * Maps capability kinds to names and descriptions from one static table, and converts capabilities
 * and capability lists to and from the RPC attribute tree. The name and description maps are built
 * lazily from kCapabilityRows, and BaseCapability's constructor takes its description from them.
 * On the wire a capability is [type, value, description, versionAdded] and a CapabilityList is
 * [booleans, integers, texts]. Unpacking keeps a field's prior value when its element is absent.
 */
#include "types/Capability.h"

#include "rpc/Pack.h"

namespace Morvanta {
namespace Communication {

namespace {

// One table row: the kind, its wire name and its description. The name map, the description map
// and the reverse name lookup are all derived from these rows.
struct CapabilityRow {
    CapabilityType type;
    const char* name;
    const char* description;
};

// The capability table, in its customary order. Rows whose description
// starts with "True when" are boolean capabilities; Vlan.Stacking is a count.
constexpr CapabilityRow kCapabilityRows[] = {
    {CapabilityType::Unknown, "Unknown", "Unknown capability"},
    {CapabilityType::IPv4, "IPv4", "True when IPv4 traffic is supported"},
    {CapabilityType::IPv6, "IPv6", "True when IPv6 traffic is supported"},
    {CapabilityType::VlanStacking, "Vlan.Stacking",
     "Maximum number of stacked VLANs supported on this Loadspring interface"},
    {CapabilityType::TxLatency, "Tx.Latency", "True when Latency tagging in streams is supported"},
    {CapabilityType::RxLatencyBasic, "Rx.Latency.Basic", "True when basic Latency processing is supported"},
    {CapabilityType::RxLatencyDistribution, "Rx.Latency.Distribution",
     "True when LatencyDistribution measurement is supported"},
    {CapabilityType::RxLatencyDistributionOverTime, "Rx.Latency.Distribution.OverTime",
     "True when LatencyDistribution measurement over time is supported"},
    {CapabilityType::CombineL4ChecksumTxTimestamp, "Combine.L4Checksum.TxTimestamp",
     "True when UDP/TCP checksum auto-correction can be combined with TX timestamp insertion"},
    {CapabilityType::TxOutOfSequence, "Tx.OutOfSequence", "True when sequence number tagging in streams is supported"},
    {CapabilityType::RxOutOfSequenceBasic, "Rx.OutOfSequence.Basic",
     "True when basic sequence number processing is supported"},
    {CapabilityType::TcpL4S, "Tcp.L4S", "True when the device supports L4S flows"},
    {CapabilityType::TcpRestart, "Tcp.Restart", "True when basic TCP restart is supported"},
    {CapabilityType::HttpRequestDuration, "Http.Request.Duration",
     "True when the HTTP Client supports duration based requests"},
    {CapabilityType::HttpRequestSize, "Http.Request.Size", "True when the HTTP Client supports size based requests"},
    {CapabilityType::HttpRequestUri, "Http.Request.Uri", "True when the HTTP Client supports trivial URI requests"},
    {CapabilityType::PacketDump, "PacketDump", "True when bidirectional capturing on the interface is supported"},
    {CapabilityType::MonitorNetworkInfo, "Monitor.NetworkInfo",
     "True when the Endpoint is able to monitor network information like IP, link speed, SSID, BSSID."},
    {CapabilityType::ScenarioStop, "Scenario.Stop", "True when the Endpoint is able to stop a running scenario."},
    {CapabilityType::ScenarioLiveResultUpdates, "Scenario.LiveResultUpdates",
     "True when the Endpoint is able to provide live result updates."},
};

// Applies column to each row in table order. Because emplace keeps the first entry for a key, a
// kind listed twice would keep its first row's text.
template <class Column>
std::map<CapabilityType, std::string> BuildMapping(Column column) {
    std::map<CapabilityType, std::string> mapping;
    for (const CapabilityRow& row : kCapabilityRows) mapping.emplace(row.type, column(row));
    return mapping;
}

}  // namespace

// Function-local statics: built once, thread-safely, whenever first needed
// (also from other libraries' static initialisers).
const std::map<CapabilityType, std::string>& capability_name_mapping() {
    // The lambda yields const char*, which becomes a std::string as it is stored in the map.
    static const auto mapping = BuildMapping([](const CapabilityRow& row) { return row.name; });
    return mapping;
}

const std::map<CapabilityType, std::string>& capability_description_mapping() {
    static const auto mapping = BuildMapping([](const CapabilityRow& row) { return row.description; });
    return mapping;
}

// A kind missing from the table gives "UNKNOWN", not "Unknown", so such a name maps back to
// CapabilityType::Unknown only because no row has it.
std::string CapabilityToName(CapabilityType type) {
    const auto& names = capability_name_mapping();
    const auto it = names.find(type);
    return it == names.end() ? "UNKNOWN" : it->second;
}

CapabilityType NameToCapability(const std::string& name) {
    // Built once from the name map. Lookup is exact and case-sensitive, so "ipv4" or any unlisted
    // name gives CapabilityType::Unknown.
    static const std::map<std::string, CapabilityType> reverse = [] {
        std::map<std::string, CapabilityType> byName;
        for (const auto& entry : capability_name_mapping()) byName.emplace(entry.second, entry.first);
        return byName;
    }();
    const auto it = reverse.find(name);
    return it == reverse.end() ? CapabilityType::Unknown : it->second;
}

// ---- values -------------------------------------------------------------------

BaseCapability::BaseCapability() : fType(CapabilityType::Unknown), fVersionAdded("0.0.0") {}

// The description is looked up here rather than stored in the capability's wire form. An unlisted
// kind, such as an int cast to CapabilityType that has no row, falls back to "Unknown capability".
BaseCapability::BaseCapability(CapabilityType type, std::string versionAdded)
    : fType(type), fVersionAdded(std::move(versionAdded)) {
    const auto& descriptions = capability_description_mapping();
    auto it = descriptions.find(type);
    if (it == descriptions.end()) it = descriptions.find(CapabilityType::Unknown);
    fDescription = it->second;
}

BaseCapability::~BaseCapability() = default;

// ---- wire form ----------------------------------------------------------------

namespace {

// Element order is kind as int, typed value, description, version; UnpackCapability reads by these
// same indices.
template <class T>
RPC::RecursiveAttribute PackCapability(const Capability<T>& capability) {
    return RPC::Pack(std::make_tuple(static_cast<int>(capability.getType()), capability.getValue(),
                                     capability.getDescription(), capability.getVersionAdded()));
}

template <class T>
void UnpackCapability(const RPC::RecursiveAttribute& entry, Capability<T>& capability) {
    const std::vector<RPC::RecursiveAttribute>& elements = entry.require<RPC::RecursiveAttribute>();
    // Every field is copied to a local and written back only after all four reads succeed, so a
    // throw from TryUnpack leaves capability unchanged.
    std::string versionAdded = capability.getVersionAdded();
    std::string description = capability.getDescription();
    T value = capability.getValue();
    int type = static_cast<int>(capability.getType());
    // Last to first, each on its own: a missing element or an empty array
    // keeps the field; a wrong kind throws.
    RPC::Detail::TryUnpack<3>(elements, versionAdded);
    RPC::Detail::TryUnpack<2>(elements, description);
    RPC::Detail::TryUnpack<1>(elements, value);
    RPC::Detail::TryUnpack<0>(elements, type);
    capability.setVersionAdded(std::move(versionAdded));
    capability.setDescription(std::move(description));
    capability.setValue(std::move(value));
    // The int is cast back without a table check, so a kind this table lacks survives a round
    // trip, with its name reading "UNKNOWN".
    capability.setType(static_cast<CapabilityType>(type));
}

// Appends without clearing output. Each source element starts from a default-constructed
// Capability<T>, so fields the entry lacks take that object's defaults.
template <class T>
void AppendCapabilities(const RPC::RecursiveAttribute& source, std::vector<Capability<T>>& output) {
    const std::vector<RPC::RecursiveAttribute>& entries = source.require<RPC::RecursiveAttribute>();
    // Reserving the combined size avoids reallocations in the loop. If an entry throws midway, the
    // entries already pushed stay in output.
    output.reserve(output.size() + entries.size());
    for (const RPC::RecursiveAttribute& entry : entries) {
        Capability<T> capability;
        UnpackCapability(entry, capability);
        output.push_back(std::move(capability));
    }
}

}  // namespace

// One overload per supported value type: bool, long long and string; each forwards to the shared
// template.
RPC::RecursiveAttribute Pack(const Capability<bool>& capability) { return PackCapability(capability); }
RPC::RecursiveAttribute Pack(const Capability<long long>& capability) { return PackCapability(capability); }
RPC::RecursiveAttribute Pack(const Capability<std::string>& capability) { return PackCapability(capability); }

// std::tie packs the three vectors without copying them, in the index order that Unpack below
// reads.
RPC::RecursiveAttribute Pack(const CapabilityList& list) {
    return RPC::Pack(std::tie(list.booleans, list.integers, list.texts));
}

void Unpack(const RPC::RecursiveAttribute& entry, Capability<bool>& capability) { UnpackCapability(entry, capability); }
void Unpack(const RPC::RecursiveAttribute& entry, Capability<long long>& capability) {
    UnpackCapability(entry, capability);
}
void Unpack(const RPC::RecursiveAttribute& entry, Capability<std::string>& capability) {
    UnpackCapability(entry, capability);
}

void Unpack(const RPC::RecursiveAttribute& source, CapabilityList& list) {
    const std::vector<RPC::RecursiveAttribute>& lists = source.require<RPC::RecursiveAttribute>();
    CapabilityList read;
    // Reads into a fresh list and assigns only at the end, so a throw leaves list as it was. A
    // missing inner list leaves that vector empty, so it replaces what list held before.
    if (lists.size() > 2) AppendCapabilities(lists[2], read.texts);
    if (lists.size() > 1) AppendCapabilities(lists[1], read.integers);
    if (lists.size() > 0) AppendCapabilities(lists[0], read.booleans);
    list = std::move(read);
}

}  // namespace Communication

namespace RPC {

// Unlike the CapabilityList overload, these append to output rather than replace it, so a reused
// vector keeps its earlier entries.
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<bool>>& output) {
    Communication::AppendCapabilities(source, output);
}
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<long long>>& output) {
    Communication::AppendCapabilities(source, output);
}
void Unpack(const RecursiveAttribute& source, std::vector<Communication::Capability<std::string>>& output) {
    Communication::AppendCapabilities(source, output);
}

}  // namespace RPC
}  // namespace Morvanta
