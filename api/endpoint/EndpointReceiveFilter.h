#pragma once
// The receive filter settings that the receive objects of an endpoint device
// share (the basic trigger, the basic latency receiver and the latency
// distribution receiver): no filter text, but the UDP frames' source
// address, UDP source port and UDP destination port, and the listening
// duration, each a command pair of the receiver's family
// (types/EndpointReceiverCommands.h). One implementation over the family:
//
//   class TriggerBasicMobile : public Trigger, ... {
//   public:
//       LS_ENDPOINT_RECEIVE_FILTER_MEMBERS
//   };
//   LS_ENDPOINT_RECEIVE_FILTER(TriggerBasicMobile)      // in the .cpp; impl().filter is
//                                                       // a Detail::EndpointReceiveFilter
//
// The rules, the same for every family:
//   - Local copies: none at first (an empty address, ports -1, duration 0).
//   - Setters: a port or duration below 1 raises
//     Morvanta::Communication::InvalidConfig with the value in decimal (the
//     wire-side error itself, not mapped) and sends nothing; otherwise the
//     command is sent, and after its success the value is the local copy. The
//     address is sent unchanged; an empty address stored is still no copy.
//   - Getters: the local copy when there is one; otherwise the server is
//     asked and a valid reply kept. A port or duration reply below 1 raises
//     InvalidConfig with the reply and keeps nothing, so the next call asks again.
//   - FilterGet: " ip src <address> && udp src <port> && udp dst <port>" from
//     the three getters in this order (up to three requests). Since scripts
//     may hand that text to a port's filter, the address enters it as parsed
//     (dotted decimal, whatever spelling the parser accepted: " 1.2.3.4",
//     "1..2.3.4" give "1.2.3.4"); an address that is neither empty nor an
//     IPv4 address as a whole raises PrivateExceptions::BadIPv4Address.
//   - FilterSet: accepts any text and does nothing, so creating a receiver
//     sends no filter command.

#ifndef SWIG

#include <string>
#include <type_traits>

#include "rpc/ClientObject.h"
#include "types/RangedValue.h"

namespace API {
namespace Detail {

// A port and a duration of an endpoint receiver: at least 1, no upper bound.
using EndpointPort = Morvanta::Communication::RangedValue<int, 1, 2147483647>;
using EndpointDuration = Morvanta::Communication::RangedValue<long long, 1ll, 9223372036854775807ll>;

// " ip src <address> && udp src <source> && udp dst <destination>", the
// address in its dotted decimal form; an address that is not empty and does
// not parse as an IPv4 address raises PrivateExceptions::BadIPv4Address.
std::string EndpointFilterText(const std::string& address, int sourcePort, int destinationPort);

// The local copies and the commands of one receiver; `Commands` is its
// family's EndpointFilterCommandTable.
template <class Commands>
class EndpointReceiveFilter {
public:
    explicit EndpointReceiveFilter(const Morvanta::RPC::AbstractClientObject& receiver) : fReceiver(receiver) {}

    void SourceAddressSet(const std::string& address) {
        fReceiver.Send<typename Commands::SetFilterSourceAddress>(address);
        fSourceAddress = address;
    }
    std::string SourceAddressGet() {
        if (fSourceAddress.empty()) fSourceAddress = fReceiver.Send<typename Commands::GetFilterSourceAddress>();
        return fSourceAddress;
    }

    void SourcePortSet(int port) {
        fSourcePort = SetChecked<typename Commands::SetFilterSourceUdpPort>(EndpointPort(port));
    }
    int SourcePortGet() { return GetChecked<typename Commands::GetFilterSourceUdpPort, EndpointPort>(fSourcePort, -1); }

    void DestinationPortSet(int port) {
        fDestinationPort = SetChecked<typename Commands::SetFilterDestinationUdpPort>(EndpointPort(port));
    }
    int DestinationPortGet() {
        return GetChecked<typename Commands::GetFilterDestinationUdpPort, EndpointPort>(fDestinationPort, -1);
    }

    void DurationSet(long long duration) {
        fDuration = SetChecked<typename Commands::SetDuration>(EndpointDuration(duration));
    }
    long long DurationGet() { return GetChecked<typename Commands::GetDuration, EndpointDuration>(fDuration, 0); }

    std::string FilterText() {
        const std::string address = SourceAddressGet();
        const int source = SourcePortGet();
        const int destination = DestinationPortGet();
        return EndpointFilterText(address, source, destination);
    }

private:
    template <class Cmd, class Checked>
    auto SetChecked(const Checked& value) {
        fReceiver.Send<Cmd>(value.get());
        return value.get();
    }
    template <class Cmd, class Checked, class T>
    T GetChecked(T& copy, std::common_type_t<T> none) {
        if (copy == none) copy = Checked(fReceiver.Send<Cmd>()).get();
        return copy;
    }

    const Morvanta::RPC::AbstractClientObject& fReceiver;
    std::string fSourceAddress;
    int fSourcePort = -1;
    int fDestinationPort = -1;
    long long fDuration = 0;
};

}  // namespace Detail
}  // namespace API

#endif  // SWIG

// In the receiver's class body, public section.
#define LS_ENDPOINT_RECEIVE_FILTER_MEMBERS                                                           \
    /** Selects UDP frames from this source address (dotted IPv4 text, sent unchanged). */           \
    void FilterSourceAddressSet(const std::string& address);                                         \
    /** The source address selected; asked of the server until a non-empty one is known. */          \
    std::string FilterSourceAddressGet() const;                                                      \
    /** Selects UDP frames from this source port (at least 1). */                                    \
    void FilterUdpSourcePortSet(int port);                                                           \
    /** The UDP source port selected; asked of the server until known. */                            \
    int FilterUdpSourcePortGet() const;                                                              \
    /** Selects UDP frames to this destination port (at least 1). */                                 \
    void FilterUdpDestinationPortSet(int port);                                                      \
    /** The UDP destination port selected; asked of the server until known. */                       \
    int FilterUdpDestinationPortGet() const;                                                         \
    /** Sets how long the receiver listens, in nanoseconds (at least 1). */                          \
    void DurationSet(long long duration);                                                            \
    /** How long the receiver listens, in nanoseconds; never set: the device's scenario duration. */ \
    long long DurationGet() const;                                                                   \
    /** Does nothing: the receiver filters by its address, port and duration settings. */            \
    void FilterSet(const std::string& filter) override;                                              \
    /** " ip src <address> && udp src <port> && udp dst <port>" from the three filter settings. */   \
    std::string FilterGet() const override;                                                          \
                                                                                                     \
protected:                                                                                           \
    void RegisterFilterAttributes();                                                                 \
                                                                                                     \
public:

// In the receiver's source file, at namespace API scope; impl() gives the
// receiver's record, whose `filter` is its Detail::EndpointReceiveFilter.
// Also defines RegisterFilterAttributes(), which the receiver's Initialize calls.
#define LS_ENDPOINT_RECEIVE_FILTER(Class)                                                                       \
    void Class::FilterSourceAddressSet(const std::string& address) { impl().filter.SourceAddressSet(address); } \
    std::string Class::FilterSourceAddressGet() const { return impl().filter.SourceAddressGet(); }              \
    void Class::FilterUdpSourcePortSet(int port) { impl().filter.SourcePortSet(port); }                         \
    int Class::FilterUdpSourcePortGet() const { return impl().filter.SourcePortGet(); }                         \
    void Class::FilterUdpDestinationPortSet(int port) { impl().filter.DestinationPortSet(port); }               \
    int Class::FilterUdpDestinationPortGet() const { return impl().filter.DestinationPortGet(); }               \
    void Class::DurationSet(long long duration) { impl().filter.DurationSet(duration); }                        \
    long long Class::DurationGet() const { return impl().filter.DurationGet(); }                                \
    void Class::FilterSet(const std::string&) {}                                                                \
    std::string Class::FilterGet() const { return impl().filter.FilterText(); }                                 \
    void Class::RegisterFilterAttributes() {                                                                    \
        RegisterAttribute("Duration", &Class::DurationGet);                                                     \
        RegisterAttribute("Filter.SourceAddress", &Class::FilterSourceAddressGet);                              \
        RegisterAttribute("Filter.Udp.SourcePort", &Class::FilterUdpSourcePortGet);                             \
        RegisterAttribute("Filter.Udp.DestinationPort", &Class::FilterUdpDestinationPortGet);                   \
    }
